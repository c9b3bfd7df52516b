#ifndef ZELVANO_CHART_CALENDARSTRIP_H
#define ZELVANO_CHART_CALENDARSTRIP_H

#include "chart/DateSerial.h"

#include <array>
#include <string_view>

namespace zelvano {

class ChartCanvas;

/// Russian month names, nominative, lower case; MonthNames[0] is January.
inline constexpr std::array<std::string_view, 12> MonthNames{
    "январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь",
};

/// The top row of the day cells on a chart @p height pixels high.
int dayCellsTop(int height);

/**
 * @brief Draws the calendar under the curves: one cell per day with its day of month, then
 * the month separators and the month names centred on their whole months.
 *
 * Expects the chart's font name and white brush to be set already.
 */
void drawCalendarStrip(ChartCanvas& canvas, int width, int height, int days, DateSerial startDate);

} // namespace zelvano

#endif
