/*
 * Writes a chart's daily values as CSV with CRLF line ends. The header is "date", then a value
 * column and a critical column for each cycle. Each of the chart's days gives one row with its ISO
 * date, the values to six decimals, and 1 or 0 flags. A comparison person adds the same columns
 * with the suffix " 2".
 */
#include "cli/ValuesCsv.h"

#include "chart/ChartRenderer.h"
#include "chart/Readout.h"
#include "cli/CycleNames.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <vector>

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
    // to_chars never consults the locale, so the decimal separator is always a point.
    char text[32];
    const auto written =
        std::to_chars(std::begin(text), std::end(text), static_cast<long double>(value), std::chars_format::fixed, 6);
    const std::string_view digits(text, written.ptr);
    // A value just below zero would otherwise print as "-0.000000".
    if (digits == "-0.000000")
        return "0.000000";
    return std::string(digits);
}

void appendRow(std::string& csv, const std::vector<std::string>& fields)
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

/// One person's six column names: the values, then the critical flags, each with @p suffix.
void appendColumns(std::vector<std::string>& header, std::string_view suffix)
{
    for (const CycleKind k : AllCycles)
        header.push_back(std::string(englishName(k)).append(suffix));
    for (const CycleKind k : AllCycles)
        header.push_back(std::string(englishName(k)).append(" critical").append(suffix));
}

/// One person's six fields for the chart's day @p day, in the order of appendColumns().
void appendFields(std::vector<std::string>& row, const Biorhythm& model, int day)
{
    const DayReadout readout = dayReadout(model, day);
    for (const CycleReading& cycle : readout.atStart.cycles)
        row.push_back(decimal(cycle.value));
    for (const CycleKind k : AllCycles)
        row.emplace_back(readout.isCritical(k) ? "1" : "0");
}

} // namespace

std::string csvField(std::string_view text)
{
    // Plain fields come back unchanged. A comma, double quote, CR or LF forces quoting, with each
    // quote doubled: a"b,c becomes "a""b,c".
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
    const std::optional<Comparison>& other = inputs.comparison;
    // The second model shares the first one's start date, so row day d is the same calendar day
    // for both persons.
    const std::optional<Biorhythm> otherModel =
        other ? std::optional<Biorhythm>(std::in_place, other->birthDate, other->birthTime, inputs.startDate,
                                         other->periods)
              : std::nullopt;
    std::string csv;
    std::vector<std::string> header{"date"};
    appendColumns(header, "");
    if (otherModel)
        appendColumns(header, " 2");
    appendRow(csv, header);
    std::vector<std::string> row;
    // One row follows the header for each of inputs.days days, and a count of zero or less gives
    // the header alone.
    for (int day = 0; day < inputs.days; ++day) {
        // assign refills the row and keeps its capacity. The date is the model's first day plus
        // the offset: start day N and day 2 give day N+2.
        row.assign({isoDate(model.startDay() + day)});
        appendFields(row, model, day);
        if (otherModel)
            appendFields(row, *otherModel, day);
        appendRow(csv, row);
    }
    return csv;
}

} // namespace zelvano
