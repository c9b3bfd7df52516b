/*
 * Turns a chart's inputs into all-day calendar events for its critical days. criticalEvents builds
 * a Biorhythm from the inputs, then walks findCriticalDay forward one single critical day at a
 * time within the chart's days. Each day found gets a UID from uidOf, an end on the following day
 * and a summary from summaryOf. calendarDate writes a date number in the eight-digit form the
 * iCalendar writer uses for DTSTART and DTEND.
 */
#include "chart/CriticalEvents.h"

#include "chart/ChartRenderer.h"
#include "chart/CriticalDays.h"
#include "chart/CrossingList.h"
#include "chart/Readout.h"

#include <algorithm>
#include <cstdio>

namespace zelvano {

namespace {

std::string summaryOf(const DayReadout& day, Language language)
{
    // The localized heading goes before crossingList's text, which names each crossing cycle with
    // its direction and clock time.
    return std::string(inLanguage(language, "Критический день: ", "Critical day: "))
           + crossingList(day.crossings, language);
}

std::string uidOf(const ChartInputs& inputs, std::int64_t dayNumber)
{
    const CalendarDate day = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    const CalendarDate birth = inputs.birthDate.calendarDate();
    const int second = inputs.birthTime.secondOfDay();
    char uid[160];
    // Each field is zero-padded. Birth second 30600 reads T083000, since 30600 / 3600 = 8, 30600 /
    // 60 % 60 = 30 and 30600 % 60 = 0.
    std::snprintf(uid, sizeof uid,
                  "critical-%04d%02d%02d-born-%04d%02d%02dT%02d%02d%02d-periods-%u-%u-%u@zelvano-chart", day.year,
                  day.month, day.day, birth.year, birth.month, birth.day, second / 3600, second / 60 % 60, second % 60,
                  inputs.periods[CycleKind::Physical], inputs.periods[CycleKind::Emotional],
                  inputs.periods[CycleKind::Intellectual]);
    return uid;
}

} // namespace

std::vector<CriticalEvent> criticalEvents(const ChartInputs& inputs)
{
    const Biorhythm model(inputs.birthDate, inputs.birthTime, inputs.startDate, inputs.periods);
    // Clamps the count so that no event falls after LastCalendarDay: with startDay LastCalendarDay
    // − 9, at most 10 days are searched, whatever inputs.days asks for.
    const std::int64_t days = std::min<std::int64_t>(inputs.days, LastCalendarDay - model.startDay() + 1);
    std::vector<CriticalEvent> events;
    // Day offsets count from the start day. The first search passes -1 and each later one passes
    // the day just found; the loop stops when no day comes back or the day reaches the clamped
    // count.
    for (auto day = findCriticalDay(model, -1, SearchDirection::Forward, CriticalKind::Single); day && *day < days;
         day = findCriticalDay(model, *day, SearchDirection::Forward, CriticalKind::Single)) {
        const std::int64_t dayNumber = model.startDay() + *day;
        events.push_back({uidOf(inputs, dayNumber), dayNumber,
                          dayNumber < LastCalendarDay ? std::optional<std::int64_t>(dayNumber + 1) : std::nullopt,
                          summaryOf(dayReadout(model, *day), inputs.language)});
    }
    return events;
}

std::string calendarDate(std::int64_t day)
{
    const CalendarDate d = DateSerial(static_cast<double>(day)).calendarDate();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

} // namespace zelvano
