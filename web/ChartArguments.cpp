/*
 * Checks the page's plain-number chart arguments and turns them into ChartInputs: dates become
 * DateSerial values, periods PeriodUnits and the language code a Language.
 */
#include "web/ChartArguments.h"

namespace zelvano::web {
namespace {

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool validPeriods(int physical, int emotional, int intellectual)
{
    const int low = static_cast<int>(MinPeriod);
    const int high = static_cast<int>(MaxPeriod);
    // One period outside MinPeriod..MaxPeriod rejects the whole set.
    return inRange(physical, low, high) && inRange(emotional, low, high) && inRange(intellectual, low, high);
}

Periods periodsOf(int physical, int emotional, int intellectual)
{
    return {{static_cast<PeriodUnits>(physical), static_cast<PeriodUnits>(emotional),
             static_cast<PeriodUnits>(intellectual)}};
}

} // namespace

Language languageOf(int language)
{
    // 0, 2 or -1 all give Russian.
    return language == 1 ? Language::English : Language::Russian;
}

std::optional<ChartInputs> chartInputsOf(const ChartArguments& a)
{
    // Days of 0 or 367 return nullopt; the comparison's periods are checked only when compare is
    // nonzero, so any values may fill them otherwise.
    if (!inRange(a.days, 1, 366) || !validPeriods(a.physical, a.emotional, a.intellectual)
        || (a.compare && !validPeriods(a.comparePhysical, a.compareEmotional, a.compareIntellectual)))
        return std::nullopt;
    ChartInputs in;
    in.days = a.days;
    in.birthDate = DateSerial(a.birthDate);
    in.birthTime = DateSerial(a.birthTime);
    in.startDate = DateSerial(a.startDate);
    in.periods = periodsOf(a.physical, a.emotional, a.intellectual);
    in.language = languageOf(a.language);
    // Any nonzero flag counts as set, not only 1.
    in.marks = {a.markCritical != 0, a.markToday != 0, DateSerial(a.now)};
    // Without compare, comparison keeps its default and the names are not read.
    if (a.compare)
        in.comparison = Comparison{DateSerial(a.compareBirthDate), DateSerial(a.compareBirthTime),
                                   periodsOf(a.comparePhysical, a.compareEmotional, a.compareIntellectual), a.firstName,
                                   a.secondName};
    return in;
}

} // namespace zelvano::web
