#include "web/ChartApi.h"

#include "chart/ChartRenderer.h"
#include "web/CallTextCanvas.h"

#include <string>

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
    return inRange(physical, low, high) && inRange(emotional, low, high) && inRange(intellectual, low, high);
}

Periods periodsOf(int physical, int emotional, int intellectual)
{
    return {{static_cast<PeriodUnits>(physical), static_cast<PeriodUnits>(emotional),
             static_cast<PeriodUnits>(intellectual)}};
}

} // namespace
} // namespace zelvano::web

extern "C" const char* zelvano_chart_calls(int width, int height, int days, double birthDate, double birthTime,
                                           double startDate, int physical, int emotional, int intellectual,
                                           int language, int markCritical, int markToday, double now, int compare,
                                           double compareBirthDate, double compareBirthTime, int comparePhysical,
                                           int compareEmotional, int compareIntellectual, const char* firstName,
                                           const char* secondName)
{
    using namespace zelvano;
    using namespace zelvano::web;
    if (!inRange(days, 1, 366) || !validPeriods(physical, emotional, intellectual)
        || (compare && !validPeriods(comparePhysical, compareEmotional, compareIntellectual)))
        return nullptr;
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

    const auto measuring = newMeasuringCanvas();
    CallTextCanvas canvas(*measuring);
    renderChart(canvas, width, height, in);
    // Kept for the caller, which reads it out of the module's memory after the call returns.
    static std::string calls;
    calls = canvas.text();
    return calls.c_str();
}
