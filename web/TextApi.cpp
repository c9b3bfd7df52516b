// The window's texts for the page, in the inputs' language, as the desktop writes them. Each
// function takes its own arguments, then the chart's inputs as zelvano_chart_calls takes them
// (ZELVANO_CHART_INPUT_PARAMETERS); a text is UTF-8, null where an input lies outside what the
// chart takes, and stays valid until the next call. English dates read in British English's
// long form, which the desktop also gives a reader whose system locale is not English.
#include "chart/ChartDescription.h"
#include "chart/CompatibilityLines.h"
#include "chart/CriticalDays.h"
#include "chart/CriticalEvents.h"
#include "chart/ICalendarText.h"
#include "chart/ReadoutText.h"
#include "chart/ValuesCsv.h"
#include "web/ChartInputsArgs.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

/// Kept for the caller, which reads it out of the module's memory after the call returns.
const char* kept(std::string text)
{
    static std::string last;
    last = std::move(text);
    return last.c_str();
}

} // namespace

extern "C" {

/// The chart's accessible name, a line feed, then its accessible description.
const char* zelvano_description(ZELVANO_CHART_INPUT_PARAMETERS)
{
    const auto in = zelvano::web::chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
    return in ? kept(std::string(zelvano::chartName(in->language)) + '\n' + zelvano::describeChart(*in)) : nullptr;
}

/// What a step of the start date announces: the chart's description at the new start date.
const char* zelvano_step_reading(ZELVANO_CHART_INPUT_PARAMETERS)
{
    const auto in = zelvano::web::chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
    return in ? kept(zelvano::describeChart(*in)) : nullptr;
}

/// The readout of the day under point (x, y) of a width × height chart as plain lines, each
/// ending in a line feed, the cycle names in front (the desktop's tooltip and copied readout);
/// empty for a point off the chart.
const char* zelvano_readout(int x, int y, int width, int height, ZELVANO_CHART_INPUT_PARAMETERS)
{
    const auto in = zelvano::web::chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
    if (!in)
        return nullptr;
    if (x < 0 || y < 0 || x >= width || y >= height)
        return kept({});
    return kept(zelvano::readoutPlainText(*in, zelvano::momentAtColumn(*in, width, x)));
}

/// The chart's days as the command line's CSV (--values).
const char* zelvano_values_csv(ZELVANO_CHART_INPUT_PARAMETERS)
{
    const auto in = zelvano::web::chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
    return in ? kept(zelvano::valuesCsv(*in)) : nullptr;
}

/// The chart's critical days as an iCalendar file, each event stamped @p stamp (seconds since
/// 1970-01-01 UTC): the command line's events (--ics) with the same UIDs, dates and summaries.
const char* zelvano_ics(double stamp, ZELVANO_CHART_INPUT_PARAMETERS)
{
    const auto in = zelvano::web::chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
    if (!in || !std::isfinite(stamp))
        return nullptr;
    return kept(zelvano::iCalendarText(zelvano::criticalEvents(*in), static_cast<std::time_t>(std::floor(stamp))));
}

/// The compared people's compatibility as the command line prints it (--compat); empty without
/// a comparison.
const char* zelvano_compatibility_text(ZELVANO_CHART_INPUT_PARAMETERS)
{
    const auto in = zelvano::web::chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
    if (!in)
        return nullptr;
    return kept(in->comparison ? zelvano::compatibilityLines(*in) : std::string());
}

/// The start date that F3 (forward 1) or Shift+F3 (forward 0) moves to: the nearest critical day
/// of @p kind (1 single, 2 double, 3 triple) after or before the start date, as a date serial
/// with the start date's time of day; NaN when there is none within the search's years or an
/// input is out of range.
double zelvano_critical_start(int forward, int kind, ZELVANO_CHART_INPUT_PARAMETERS)
{
    using namespace zelvano;
    const auto in = web::chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
    if (!in || kind < 1 || kind > 3)
        return std::numeric_limits<double>::quiet_NaN();
    const Biorhythm model(in->birthDate, in->birthTime, in->startDate, in->periods);
    const std::optional<std::int64_t> day = findCriticalDay(
        model, 0, forward ? SearchDirection::Forward : SearchDirection::Backward, static_cast<CriticalKind>(kind));
    return day ? in->startDate.addDays(*day).value() : std::numeric_limits<double>::quiet_NaN();
}

} // extern "C"
