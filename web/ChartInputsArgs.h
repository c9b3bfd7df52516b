#ifndef ZELVANO_WEB_CHARTINPUTSARGS_H
#define ZELVANO_WEB_CHARTINPUTSARGS_H

#include "chart/ChartRenderer.h"

#include <optional>

/// The chart's inputs as every function of the page's C API takes them, after its own arguments:
/// dates and times as date serials, periods in the core's units, language 0 Russian and 1
/// English, flags 0 or 1, the comparison's values counting only when compare is 1, names UTF-8.
#define ZELVANO_CHART_INPUT_PARAMETERS                                                                                 \
    int days, double birthDate, double birthTime, double startDate, int physical, int emotional, int intellectual,     \
        int language, int markCritical, int markToday, double now, int compare, double compareBirthDate,               \
        double compareBirthTime, int comparePhysical, int compareEmotional, int compareIntellectual,                   \
        const char *firstName, const char *secondName
/// The same arguments passed on.
#define ZELVANO_CHART_INPUT_ARGUMENTS                                                                                  \
    days, birthDate, birthTime, startDate, physical, emotional, intellectual, language, markCritical, markToday, now,  \
        compare, compareBirthDate, compareBirthTime, comparePhysical, compareEmotional, compareIntellectual,           \
        firstName, secondName

namespace zelvano::web {

/**
 * @brief The chart's inputs from the C API's arguments; nullopt where one lies outside what the
 * chart takes (days 1..366, periods MinPeriod..MaxPeriod).
 *
 * Header-only, so that every program compiling the C API's sources has it.
 */
inline std::optional<ChartInputs> chartInputs(ZELVANO_CHART_INPUT_PARAMETERS)
{
    const auto inRange = [](int value, int low, int high) { return value >= low && value <= high; };
    const auto validPeriods = [&inRange](int p, int e, int i) {
        const int low = static_cast<int>(MinPeriod);
        const int high = static_cast<int>(MaxPeriod);
        return inRange(p, low, high) && inRange(e, low, high) && inRange(i, low, high);
    };
    const auto periodsOf = [](int p, int e, int i) {
        return Periods{{static_cast<PeriodUnits>(p), static_cast<PeriodUnits>(e), static_cast<PeriodUnits>(i)}};
    };
    if (!inRange(days, 1, 366) || !validPeriods(physical, emotional, intellectual)
        || (compare && !validPeriods(comparePhysical, compareEmotional, compareIntellectual)))
        return std::nullopt;
    ChartInputs in;
    in.days = days;
    in.birthDate = DateSerial(birthDate);
    in.birthTime = DateSerial(birthTime);
    in.startDate = DateSerial(startDate);
    in.periods = periodsOf(physical, emotional, intellectual);
    in.language = language == 1 ? Language::English : Language::Russian;
    in.marks = {markCritical != 0, markToday != 0, DateSerial(now)};
    if (compare)
        in.comparison =
            Comparison{DateSerial(compareBirthDate), DateSerial(compareBirthTime),
                       periodsOf(comparePhysical, compareEmotional, compareIntellectual), firstName, secondName};
    return in;
}

} // namespace zelvano::web

#endif
