#include "cli/CriticalCalendar.h"

#include "chart/ChartRenderer.h"
#include "chart/CriticalDays.h"
#include "chart/CrossingList.h"
#include "chart/Readout.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace zelvano {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

/// The last day an iCalendar DATE can name: its year has four digits.
constexpr std::int64_t LastWritableDay = 2958465; // 9999-12-31

/// A DATE property read from its text: libical's date setters turn a year after 3000 into
/// the null time, while its text reader takes every year to 9999.
icalproperty* dateProperty(icalproperty_kind kind, std::int64_t dayNumber)
{
    const CalendarDate d = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    icalproperty* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_from_string(ICAL_DATE_VALUE, text));
    return property;
}

std::string summaryOf(const DayReadout& day, Language language)
{
    const char* const title = language == Language::English ? "Critical day: " : "Критический день: ";
    return title + crossingList(day.crossings, language);
}

/// The same for every run with the same inputs; different for another person or other periods.
std::string uidOf(const ChartInputs& inputs, std::int64_t dayNumber)
{
    const CalendarDate day = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    const CalendarDate birth = inputs.birthDate.calendarDate();
    const int second = inputs.birthTime.secondOfDay();
    char uid[160];
    std::snprintf(uid, sizeof uid,
                  "critical-%04d%02d%02d-born-%04d%02d%02dT%02d%02d%02d-periods-%u-%u-%u@zelvano-chart", day.year,
                  day.month, day.day, birth.year, birth.month, birth.day, second / 3600, second / 60 % 60, second % 60,
                  inputs.periods[CycleKind::Physical], inputs.periods[CycleKind::Emotional],
                  inputs.periods[CycleKind::Intellectual]);
    return uid;
}

} // namespace

std::string criticalCalendar(const ChartInputs& inputs, std::time_t stamp)
{
    const Biorhythm model(inputs.birthDate, inputs.birthTime, inputs.startDate, inputs.periods);
    const Component calendar(icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                                 icalproperty_new_prodid("-//Zelvano//zelvano-chart//EN"),
                                                 icalproperty_new_calscale("GREGORIAN"), nullptr));
    const icaltimetype dtstamp = icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    const std::int64_t days = std::min<std::int64_t>(inputs.days, LastWritableDay - model.startDay() + 1);
    for (auto day = findCriticalDay(model, -1, SearchDirection::Forward, CriticalKind::Single); day && *day < days;
         day = findCriticalDay(model, *day, SearchDirection::Forward, CriticalKind::Single)) {
        const std::int64_t dayNumber = model.startDay() + *day;
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(uidOf(inputs, dayNumber).c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(event, dateProperty(ICAL_DTSTART_PROPERTY, dayNumber));
        // Without an end an all-day event lasts its one day (RFC 5545, 3.6.1): the day after
        // the last writable one has no DATE.
        if (dayNumber < LastWritableDay)
            icalcomponent_add_property(event, dateProperty(ICAL_DTEND_PROPERTY, dayNumber + 1));
        icalcomponent_add_property(
            event, icalproperty_new_summary(summaryOf(dayReadout(model, *day), inputs.language).c_str()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string result(text);
    icalmemory_free_buffer(text);
    return result;
}

} // namespace zelvano
