#include "cli/ValuesCsv.h"

#include "chart/ChartRenderer.h"
#include "chart/Readout.h"
#include "cli/CycleNames.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace zelvano {

namespace {

constexpr std::string_view LineEnd = "\r\n";

std::string isoDate(std::int64_t dayNumber)
{
    const CalendarDate d = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

/// Six decimals after a point, whatever the locale's decimal separator (printf would take it).
std::string decimal(Extended value)
{
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 6);
    const std::string_view digits(text, written.ptr);
    // A value just below zero would otherwise print as "-0.000000".
    if (digits == "-0.000000")
        return "0.000000";
    return std::string(digits);
}

void appendRow(std::string& csv, std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            csv += ',';
        csv += csvField(field);
        first = false;
    }
    csv += LineEnd;
}

} // namespace

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string valuesCsv(const ChartInputs& inputs)
{
    const Biorhythm model(inputs.birthDate, inputs.birthTime, inputs.startDate, inputs.periods);
    std::string csv;
    appendRow(csv, {"date", std::string(englishName(CycleKind::Physical)),
                    std::string(englishName(CycleKind::Emotional)), std::string(englishName(CycleKind::Intellectual)),
                    std::string(englishName(CycleKind::Physical)) + " critical",
                    std::string(englishName(CycleKind::Emotional)) + " critical",
                    std::string(englishName(CycleKind::Intellectual)) + " critical"});
    for (int day = 0; day < inputs.days; ++day) {
        const DayReadout readout = dayReadout(model, day);
        const auto& cycles = readout.atStart.cycles;
        const auto flag = [&](CycleKind k) { return std::string(readout.isCritical(k) ? "1" : "0"); };
        appendRow(csv, {isoDate(model.startDay() + day), decimal(cycles[0].value), decimal(cycles[1].value),
                        decimal(cycles[2].value), flag(CycleKind::Physical), flag(CycleKind::Emotional),
                        flag(CycleKind::Intellectual)});
    }
    return csv;
}

} // namespace zelvano
