#ifndef ZELVANO_UI_CHARTCONTEXTMENU_H
#define ZELVANO_UI_CHARTCONTEXTMENU_H

#include <QObject>

class QContextMenuEvent;
class QWidget;

namespace zelvano {

class ChartCommands;

/**
 * @brief The chart box's context menu: "Сегодня", the next and previous critical day of a
 * chosen kind, copying the picture or the values under the pointer, "Печать…", and the check
 * items that switch the today and critical-day marks and the reminder of critical days.
 */
class ChartContextMenu final : public QObject {
    Q_OBJECT
public:
    ChartContextMenu(QWidget* box, ChartCommands& commands);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Shows the menu for @p event and runs the item chosen.
    void showMenu(const QContextMenuEvent& event);

    QWidget* m_box;
    ChartCommands& m_commands;
};

} // namespace zelvano

#endif
