/*
 * Holds a filtered copy of the list for the people dialog's view. show() copies the id, name and
 * birth date of each matching person, and the current id, inside one model reset. The view then
 * asks data() for each cell's text and font. idAt() and rowOf() translate between view rows and
 * person ids for the dialog.
 */
#include "ui/PeopleTable.h"

#include "people/PeopleList.h"
#include "ui/DateTimePicker.h"

#include <QFont>

#include <algorithm>

namespace zelvano {

namespace {

const char* const NameHeader = QT_TRANSLATE_NOOP("zelvano::PeopleTable", "Имя");
const char* const BirthDateHeader = QT_TRANSLATE_NOOP("zelvano::PeopleTable", "Дата рождения");

} // namespace

PeopleTable::PeopleTable(QObject* parent) : QAbstractTableModel(parent) {}

void PeopleTable::show(const PeopleList& list, const QString& filter)
{
    beginResetModel();
    m_rows.clear();
    m_currentId = list.currentId();
    for (const Person& person : list.people()) {
        QString name = QString::fromStdString(person.name);
        // An empty filter is contained in every name, so it keeps everyone.
        if (name.contains(filter, Qt::CaseInsensitive))
            m_rows.push_back({person.id, std::move(name), person.birthDate});
    }
    endResetModel();
}

std::uint32_t PeopleTable::idAt(int row) const
{
    // at() throws for a row outside the table instead of reading past it.
    return m_rows.at(static_cast<std::size_t>(row)).id;
}

int PeopleTable::rowOf(std::uint32_t id) const noexcept
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [id](const Row& row) { return row.id == id; });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

int PeopleTable::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and no index has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PeopleTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PeopleTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    // The date is formatted only when the view asks for the cell, using the date field's locale.
    case Qt::DisplayRole: return index.column() == Name ? row.name : fieldDateText(row.birthDate, m_locale);
    case Qt::FontRole:
        if (row.id == m_currentId) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default: return {};
    }
}

QVariant PeopleTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Only horizontal display headers exist; vertical ones and other roles get an empty value.
    return section == Name ? tr(NameHeader) : tr(BirthDateHeader);
}

} // namespace zelvano
