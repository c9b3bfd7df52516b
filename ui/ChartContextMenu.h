#ifndef ZELVANO_UI_CHARTCONTEXTMENU_H
#define ZELVANO_UI_CHARTCONTEXTMENU_H

#include <QObject>
#include <QPoint>

class QContextMenuEvent;
class QWidget;

namespace zelvano {

class ChartCommands;

/**
 * @brief The chart box's context menu: "Сегодня", the next and previous critical day of a
 * chosen kind, copying the picture or the values under the pointer, "Печать…", and the check
 * items that switch the today and critical-day marks and the reminder of critical days; then the
 * window's own items, and last "Клавиши и возможности".
 *
 * The box never takes the focus, so the Menu key, Shift+F10 and any other context-menu request
 * from the keyboard open the menu from anywhere in its window, for the start day (the box's
 * first column); a mouse request over a control keeps that control's own menu.
 */
class ChartContextMenu final : public QObject {
    Q_OBJECT
public:
    ChartContextMenu(QWidget* box, ChartCommands& commands);

    /// The menu at the box's top-left corner, its values those of the start day.
    void showForStartDay();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Shows the menu at @p globalPos for the day under @p at (in the box) and runs the item chosen.
    void showMenu(QPoint at, QPoint globalPos);

    QWidget* m_box;
    ChartCommands& m_commands;
};

} // namespace zelvano

#endif
