#ifndef ZELVANO_CHART_CHARTDESCRIPTION_H
#define ZELVANO_CHART_CHARTDESCRIPTION_H

#include "chart/DateTexts.h"

#include <string>
#include <string_view>

namespace zelvano {

struct ChartInputs;

/// @brief What the chart is, as its accessible name: "Диаграмма биоритмов", "Biorhythm chart".
std::string_view chartName(Language language) noexcept;

/**
 * @brief The chart of @p inputs read in words, in their language, for a screen reader: the start
 * date, each cycle's value there with its trend, the start day's zero crossings with their times
 * when it is critical, and the next critical day after it. It is the chart's accessible
 * description and what a step of the start date announces.
 *
 * English dates take the long form @p englishLongDate (see DateWording).
 */
std::string describeChart(const ChartInputs& inputs, std::string_view englishLongDate = BritishLongDate);

} // namespace zelvano

#endif
