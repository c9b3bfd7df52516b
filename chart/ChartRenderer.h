#ifndef ZELVANO_CHART_CHARTRENDERER_H
#define ZELVANO_CHART_CHARTRENDERER_H

#include "chart/ChartMarks.h"
#include "chart/Comparison.h"
#include "chart/CycleModel.h"
#include "chart/DateSerial.h"
#include "chart/Language.h"

#include <optional>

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
    Language language = Language::Russian;  ///< of the legend and of the calendar strip's names
    std::optional<Comparison> comparison{}; ///< none: the chart of one person
};

/**
 * @brief Draws the whole chart on a width × height surface: frame, legend, top rule,
 * zero axis, the today line, the three curves, the critical-day circles and the calendar strip.
 *
 * With a comparison the second person's three curves follow the first one's, in the same
 * colours, dashed (dash and gap markUnit(height)), each person with their own periods; the
 * legend's line then names both, right of the cycle names: a short solid sample and the first
 * name, a dashed sample and the second name, in black, the whole line shrunk as the legend is.
 *
 * A surface narrower or lower than 1 pixel gets nothing. The bottom row y = height - 1
 * is never painted. Leaves the canvas with a white brush, a black pen and the black
 * month-label font.
 */
void renderChart(ChartCanvas& canvas, int width, int height, const ChartInputs& inputs);

} // namespace zelvano

#endif
