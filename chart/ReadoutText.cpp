/*
 * Builds the readout lines for a moment. The first line is the date. Each cycle then gets a line
 * with its value, trend, phase and period, followed by the day's crossings and a double or triple
 * note. With a comparison, each person's lines sit under their name, and a compatibility line ends
 * the list. readoutPlainText joins the lines, putting the cycle names in front.
 */
#include "chart/ReadoutText.h"

#include "chart/CalendarStrip.h"
#include "chart/ChartRenderer.h"
#include "chart/Compatibility.h"
#include "chart/Readout.h"

#include <cmath>

namespace zelvano {

namespace {

char decimalSeparator(Language language)
{
    return language == Language::English ? '.' : ',';
}

std::string percent(Extended value)
{
    // Example: 0.456 gives "+46%". A value that rounds to 0 gets no sign, and negative values take
    // their minus from to_string.
    const long long p = std::llround(static_cast<double>(value) * 100);
    return (p > 0 ? "+" : "") + std::to_string(p) + '%';
}

/// Days with one decimal, cut rather than rounded, so that a phase never reads as its period.
std::string phaseDays(Extended phase, Language language)
{
    // Example: a phase of 22.97 gives 229 tenths and reads "22.9", never "23.0", for a 23-day
    // period.
    const auto tenths = static_cast<long long>(floor(phase * 10));
    return std::to_string(tenths / 10) + decimalSeparator(language) + std::to_string(tenths % 10);
}

std::string periodDays(PeriodUnits period, Language language)
{
    // The last four digits become four zero-padded decimals: 230500 reads "23.0500" in English and
    // "23,0500" otherwise.
    const std::string fraction = std::to_string(period % 10000);
    return std::to_string(period / 10000) + decimalSeparator(language) + std::string(4 - fraction.size(), '0')
           + fraction;
}

/// One person's cycles at t and the crossings of t's day.
void appendPersonLines(std::vector<ReadoutLine>& lines, const Biorhythm& model, Extended t, Language language)
{
    // One line per cycle, in the order readAt returns them.
    for (const CycleReading& r : readAt(model, t).cycles)
        lines.push_back({r.cycle, ": " + percent(r.value) + (r.rising ? " ↑ " : " ↓ ")
                                      + std::string(inLanguage(language, "день ", "day "))
                                      + phaseDays(r.phase, language) + std::string(inLanguage(language, " из ", " of "))
                                      + periodDays(model.periods()[r.cycle], language)});
    // The crossings of the whole day that contains t, not only those near t, each with its clock
    // time.
    const DayReadout readout = dayReadout(model, dayOf(t));
    for (const Crossing& c : readout.crossings)
        lines.push_back(
            {c.cycle, std::string(inLanguage(language, " — критический, ", " — critical, ")) + clockTime(c.minute)});
    // Only days on which two or three different cycles cross get this note.
    if (readout.criticalCycles >= 2)
        lines.push_back(
            {std::nullopt, std::string(readout.criticalCycles == 3
                                           ? inLanguage(language, "тройной критический день", "triple critical day")
                                           : inLanguage(language, "двойной критический день", "double critical day"))});
}

ReadoutLine headingOf(std::string_view name, DateSerial birthDate)
{
    return {std::nullopt, shownName(name, birthDate) + ':'};
}

std::string compatibilityLine(const Compatibility& c, Language language)
{
    const auto share = [](int value) { return std::to_string(value) + '%'; };
    if (language == Language::English)
        return "Compatibility (by the first person's periods): physical " + share(c[CycleKind::Physical])
               + ", emotional " + share(c[CycleKind::Emotional]) + ", intellectual " + share(c[CycleKind::Intellectual])
               + ", overall " + share(c.overall);
    return "Совместимость (по периодам первого человека): физическая " + share(c[CycleKind::Physical])
           + ", эмоциональная " + share(c[CycleKind::Emotional]) + ", интеллектуальная "
           + share(c[CycleKind::Intellectual]) + ", общая " + share(c.overall);
}

} // namespace

Extended momentAtColumn(const ChartInputs& inputs, int width, int x)
{
    // A linear map with a division first: 30 days over 600 pixels puts column 150 at t = 7.5.
    return static_cast<Extended>(inputs.days) / width * x;
}

std::vector<ReadoutLine> readoutLines(const ChartInputs& in, Extended t, std::string_view englishLongDate)
{
    const Biorhythm first(in.birthDate, in.birthTime, in.startDate, in.periods);
    // Moment t counts days from the start date, so the shown date is the start day plus t's whole
    // days.
    const DateSerial day(static_cast<double>(first.startDay() + dayOf(t)));
    std::vector<ReadoutLine> lines{
        {std::nullopt, dayText(day, DateWording{in.language, std::string(englishLongDate)})}};
    const auto& compared = in.comparison;
    // A single person gets no heading and no compatibility line.
    if (!compared) {
        appendPersonLines(lines, first, t, in.language);
        return lines;
    }
    lines.push_back(headingOf(compared->firstName, in.birthDate));
    appendPersonLines(lines, first, t, in.language);
    lines.push_back(headingOf(compared->secondName, compared->birthDate));
    // This uses the second person's birth and periods but the shared start date, so t names the
    // same day for both people.
    appendPersonLines(lines, Biorhythm(compared->birthDate, compared->birthTime, in.startDate, compared->periods), t,
                      in.language);
    lines.push_back({std::nullopt, compatibilityLine(compatibility(in.birthDate, in.birthTime, compared->birthDate,
                                                                   compared->birthTime, in.periods),
                                                     in.language)});
    return lines;
}

std::string readoutPlainText(const ChartInputs& inputs, Extended t, std::string_view englishLongDate)
{
    std::string plain;
    for (const ReadoutLine& line : readoutLines(inputs, t, englishLongDate))
        plain.append(line.cycle ? cycleName(*line.cycle, inputs.language) : "").append(line.text).append("\n");
    return plain;
}

} // namespace zelvano
