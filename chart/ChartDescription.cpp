/*
 * Builds a one-paragraph text description of a chart in the inputs' language. It creates a
 * Biorhythm from the inputs, reads each cycle's value and direction at 00:00 of the start date,
 * and lists the crossings that fall on the start date. It then appends the next critical day found
 * by searching forward. Dates are written through dateText with a DateWording built from the
 * language and the given English date text.
 */
#include "chart/ChartDescription.h"

#include "chart/ChartRenderer.h"
#include "chart/CriticalDays.h"
#include "chart/Readout.h"

#include <cmath>

namespace zelvano {

namespace {

std::string joined(const std::vector<std::string>& parts)
{
    // An empty list gives an empty string; the separator goes only between parts.
    std::string text;
    for (const std::string& part : parts)
        text.append(text.empty() ? "" : "; ").append(part);
    return text;
}

std::string signedPercent(Extended value)
{
    // Values are rounded to whole percent: 0.456 gives "+46", −0.3 gives "-30" (the minus comes
    // from to_string), and anything that rounds to 0 gives "0" with no sign.
    const long long percent = std::llround(static_cast<double>(value) * 100);
    return (percent > 0 ? "+" : "") + std::to_string(percent);
}

} // namespace

std::string_view chartName(Language language) noexcept
{
    return inLanguage(language, "Диаграмма биоритмов", "Biorhythm chart");
}

std::string describeChart(const ChartInputs& inputs, std::string_view englishLongDate)
{
    const Language language = inputs.language;
    const DateWording wording{language, std::string(englishLongDate)};
    const Biorhythm model(inputs.birthDate, inputs.birthTime, inputs.startDate, inputs.periods);
    const auto dayText = [&](std::int64_t day) {
        return dateText(DateSerial(static_cast<double>(model.startDay() + day)), wording);
    };
    std::vector<std::string> values;
    for (const CycleReading& r : readAt(model, 0).cycles)
        values.push_back(std::string(cycleName(r.cycle, language)) + ' ' + signedPercent(r.value) + "%, "
                         + std::string(r.rising ? inLanguage(language, "растёт", "rising")
                                                : inLanguage(language, "падает", "falling")));
    std::string text =
        std::string(inLanguage(language, "Расчетная дата ", "Start date ")) + dayText(0) + ": " + joined(values) + '.';
    std::vector<std::string> crossings;
    for (const Crossing& c : dayReadout(model, 0).crossings)
        crossings.push_back(std::string(cycleName(c.cycle, language)) + std::string(inLanguage(language, " в ", " at "))
                            + clockTime(c.minute));
    // The critical-day sentence is left out when no crossing falls on the start date.
    if (!crossings.empty())
        text.append(" ")
            .append(inLanguage(language, "Критический день: ", "Critical day: "))
            .append(joined(crossings))
            .append(".");
    // When the forward search finds no single critical day, the sentence about the next one is
    // omitted.
    const std::optional<std::int64_t> next = findCriticalDay(model, 0, SearchDirection::Forward, CriticalKind::Single);
    if (next)
        text.append(" ")
            .append(inLanguage(language, "Следующий критический день: ", "Next critical day: "))
            .append(dayText(*next))
            .append(".");
    return text;
}

} // namespace zelvano
