#ifndef ZELVANO_UI_CHARTHOST_H
#define ZELVANO_UI_CHARTHOST_H

#include "chart/ChartRenderer.h"

#include <functional>

class QWidget;

namespace zelvano {

class Clock;
class PaintBox;

/**
 * @brief What the chart's reading commands need of the main window: the window, its chart
 * box, the inputs as the next redraw reads them from the controls, the handler that moves
 * the start date (the navigation buttons' own) and today's date.
 */
struct ChartHost {
    QWidget* window = nullptr;
    PaintBox* box = nullptr;
    std::function<ChartInputs()> inputs;
    /// Moves the start date by whole days and redraws; throws as the navigation buttons do.
    std::function<void(long long days)> moveStartDate;
    const Clock* clock = nullptr;
};

} // namespace zelvano

#endif
