#ifndef ZELVANO_CHART_CHARTMARKS_H
#define ZELVANO_CHART_CHARTMARKS_H

#include "chart/DateSerial.h"

namespace zelvano {

class ChartCanvas;
struct ChartInputs;

/// Marks drawn over the chart when switched on; both off, the chart is the plain one.
struct ChartMarks {
    bool criticalDays = false; ///< a circle on the zero axis at each zero crossing
    bool today = false;        ///< a grey line at the moment `now`
    DateSerial now;
};

/// Rows of the chart the marks are placed by.
struct MarkRows {
    int topRule;  ///< the rule under the legend
    int zeroAxis; ///< the curves' zero line
    int dayCells; ///< the top row of the calendar's day cells
};

/// max(2, round(H / 100)) pixels: the critical-day circles' radius, and a comparison's dash and gap.
int markUnit(int height);

/**
 * @brief The today line: one pixel wide, grey, at x = round(W · (now − start) / days), from the
 * row below the top rule down to the day cells (that row left out, as LineTo does). Nothing
 * when now lies outside the chart's days.
 */
void drawTodayLine(ChartCanvas& canvas, int width, const MarkRows& rows, const ChartInputs& inputs);

/**
 * @brief A filled circle in the cycle's colour on the zero axis at every zero crossing within
 * the chart, radius r = max(2, round(H / 100)), centred at x = round(W · crossing / days).
 * A circle within 2r of the last one drawn for its cycle is left out, so that fast cycles over
 * long spans do not merge into a bar. With a comparison the second person's crossings get the
 * same circles with a clear brush. Leaves the brush white and solid.
 */
void drawCriticalDayMarks(ChartCanvas& canvas, int width, int height, const MarkRows& rows, const ChartInputs& inputs);

} // namespace zelvano

#endif
