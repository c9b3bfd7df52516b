#ifndef ZELVANO_UI_CHARTHOST_H
#define ZELVANO_UI_CHARTHOST_H

#include "chart/ChartRenderer.h"
#include "settings/SettingsStore.h"

#include <functional>

class QMenu;
class QWidget;

namespace zelvano {

class Clock;
class PaintBox;

/**
 * @brief What the chart's reading commands need of the main window: the window, its chart
 * box, the inputs as the next redraw reads them from the controls, the handler that moves
 * the start date (the navigation buttons' own), today's date and the marks switched on.
 */
struct ChartHost {
    QWidget* window = nullptr;
    PaintBox* box = nullptr;
    std::function<ChartInputs()> inputs;
    /// Moves the start date by whole days and redraws; throws as the navigation buttons do.
    std::function<void(long long days)> moveStartDate;
    const Clock* clock = nullptr;
    std::function<MarkOptions()> marks;
    /// Switches the marks, redraws and stores them; throws when they cannot be stored.
    std::function<void(const MarkOptions& marks)> switchMarks;
    /// Whether the inputs shown are reminded of their critical days.
    std::function<bool()> reminder;
    /// Switches that reminder and stores it; throws when it cannot be stored.
    std::function<void(bool remind)> switchReminder;
    /// Adds the window's own items at the end of the chart's context menu.
    std::function<void(QMenu& menu)> addMenuItems;
};

} // namespace zelvano

#endif
