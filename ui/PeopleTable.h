#ifndef ZELVANO_UI_PEOPLETABLE_H
#define ZELVANO_UI_PEOPLETABLE_H

#include "chart/DateSerial.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

namespace zelvano {

class PeopleList;

/**
 * @brief The people of a list as the people dialog shows them: a row per person with the name
 * and the birth date as the window's date field shows it, the current person in bold; only
 * the people whose name holds the filter text.
 *
 * Every show() replaces the rows in one reset, so that a view lays them out once, however many
 * there are.
 */
class PeopleTable final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, BirthDate, ColumnCount };

    explicit PeopleTable(QObject* parent);

    /// Shows the people of @p list whose name contains @p filter, case aside; all for an empty one.
    void show(const PeopleList& list, const QString& filter);
    /// The id of the person in @p row.
    std::uint32_t idAt(int row) const;
    /// The row of the person @p id; -1 when they are not shown.
    int rowOf(std::uint32_t id) const noexcept;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        std::uint32_t id;
        QString name;
        DateSerial birthDate;
    };

    std::vector<Row> m_rows;
    std::uint32_t m_currentId = 0;
    // The date field's locale; the dates are written only for the rows the view asks for.
    QLocale m_locale;
};

} // namespace zelvano

#endif
