#ifndef ZELVANO_CHART_CHARTRENDERER_H
#define ZELVANO_CHART_CHARTRENDERER_H

#include "chart/ChartMarks.h"
#include "chart/CycleModel.h"
#include "chart/DateSerial.h"
#include "chart/Language.h"

namespace zelvano {

class ChartCanvas;

/// Everything one chart needs besides the surface.
struct ChartInputs {
    int days = 31; ///< 1..366
    DateSerial birthDate;
    DateSerial birthTime;
    DateSerial startDate;
    Periods periods = StandardPeriods; ///< each within MinPeriod..MaxPeriod
    ChartMarks marks{};
    Language language = Language::Russian; ///< of the month names under the curves
};

/**
 * @brief Draws the whole chart on a width × height surface: frame, legend, top rule,
 * zero axis, the today line, the three curves, the critical-day circles and the calendar strip.
 *
 * A surface narrower or lower than 1 pixel gets nothing. The bottom row y = height - 1
 * is never painted. Leaves the canvas with a white brush, a black pen and the black
 * month-label font.
 */
void renderChart(ChartCanvas& canvas, int width, int height, const ChartInputs& inputs);

} // namespace zelvano

#endif
