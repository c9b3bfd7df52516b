#ifndef ZELVANO_WEB_CHARTARGUMENTS_H
#define ZELVANO_WEB_CHARTARGUMENTS_H

#include "chart/ChartRenderer.h"

#include <optional>

namespace zelvano::web {

/// A chart's inputs as the page's C calls take them: plain numbers and UTF-8 names.
struct ChartArguments {
    int days;
    double birthDate, birthTime, startDate;
    int physical, emotional, intellectual;
    int language, markCritical, markToday;
    double now;
    int compare;
    double compareBirthDate, compareBirthTime;
    int comparePhysical, compareEmotional, compareIntellectual;
    const char* firstName;
    const char* secondName;
};

/// The language a call names: 1 English, anything else Russian.
Language languageOf(int language);

/**
 * @brief The chart's inputs, or none when one lies outside what the chart takes (days 1..366,
 * periods MinPeriod..MaxPeriod).
 *
 * Dates and times are date serials, periods in the core's units, language 0 Russian and
 * 1 English, flags 0 or 1; the comparison's values count only when compare is 1.
 */
std::optional<ChartInputs> chartInputsOf(const ChartArguments& arguments);

} // namespace zelvano::web

#endif
