#include "chart/ValuesCsv.h"

#include "chart/ChartRenderer.h"
#include "chart/CycleNames.h"
#include "chart/Readout.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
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

/**
 * Six decimals after a point, whatever the locale's decimal separator (printf would take it),
 * rounded exactly, halves to even. A value's 64-bit significand times 10^6 fits in 128 bits, so
 * the millionths come out of integers alike for the hardware and the software extended type.
 * The values are the cycles', within -1..+1.
 */
std::string decimal(Extended value)
{
    const auto v = static_cast<long double>(value);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(v), &exponent); // |v| = fraction * 2^exponent
    const int shift = 64 - exponent;
    if (fraction == 0 || shift >= 127)
        return "0.000000";
    using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(static_cast<std::uint64_t>(std::ldexp(fraction, 64))) * 1'000'000U;
    Wide millionths = product >> shift;
    const Wide rest = product - (millionths << shift);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && millionths % 2 == 1))
        ++millionths;
    const auto whole = static_cast<unsigned long long>(millionths / 1'000'000U);
    const auto part = static_cast<unsigned long long>(millionths % 1'000'000U);
    char text[48];
    // A value just below zero that rounds to nothing reads as zero, not "-0.000000".
    std::snprintf(text, sizeof text, "%s%llu.%06llu", v < 0 && millionths != 0 ? "-" : "", whole, part);
    return text;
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
    for (int day = 0; day < inputs.days; ++day) {
        row.assign({isoDate(model.startDay() + day)});
        appendFields(row, model, day);
        if (otherModel)
            appendFields(row, *otherModel, day);
        appendRow(csv, row);
    }
    return csv;
}

} // namespace zelvano
