#ifndef ZELVANO_CHART_CALENDARSTRIP_H
#define ZELVANO_CHART_CALENDARSTRIP_H

#include "chart/DateSerial.h"
#include "chart/Language.h"

#include <array>
#include <string_view>

namespace zelvano {

class ChartCanvas;

/// The month names in @p language (Russian: nominative, lower case); element 0 is January.
const std::array<std::string_view, 12>& monthNames(Language language);

/// The weekday names in @p language (Russian: lower case); element 0 is Monday.
const std::array<std::string_view, 7>& weekdayNames(Language language);

/// The top row of the day cells on a chart @p height pixels high.
int dayCellsTop(int height);

/**
 * @brief Draws the calendar under the curves: one cell per day with its day of month, then
 * the month separators and the month names centred on their whole months.
 *
 * The month names are @p language's; the fitting and placement rules are the same for both.
 * Expects the chart's font name and white brush to be set already.
 */
void drawCalendarStrip(ChartCanvas& canvas, int width, int height, int days, DateSerial startDate, Language language);

} // namespace zelvano

#endif
