#include "cli/CriticalCalendar.h"

#include "chart/ChartRenderer.h"
#include "chart/CriticalDays.h"
#include "chart/Readout.h"
#include "cli/CycleNames.h"

#include <libical/ical.h>

#include <cstdio>
#include <memory>

namespace zelvano {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype icalDate(std::int64_t dayNumber)
{
    const CalendarDate d = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    icaltimetype date = icaltime_null_date();
    date.year = d.year;
    date.month = d.month;
    date.day = d.day;
    return date;
}

std::string summaryOf(const DayReadout& day)
{
    std::string summary = "Critical day:";
    bool first = true;
    for (const Crossing& crossing : day.crossings) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", crossing.minute / 60, crossing.minute % 60);
        summary += first ? " " : ", ";
        summary += englishName(crossing.cycle);
        summary += crossing.upward ? " rising " : " falling ";
        summary += time;
        first = false;
    }
    return summary;
}

/// The same for every run with the same inputs; different for another person or other periods.
std::string uidOf(const ChartInputs& inputs, std::int64_t dayNumber)
{
    const CalendarDate day = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    const CalendarDate birth = inputs.birthDate.calendarDate();
    const int second = inputs.birthTime.secondOfDay();
    char uid[160];
    std::snprintf(uid, sizeof uid, "critical-%04d%02d%02d-born-%04d%02d%02dT%02d%02d%02d-periods-%u-%u-%u@zelvano-chart",
                  day.year, day.month, day.day, birth.year, birth.month, birth.day, second / 3600, second / 60 % 60,
                  second % 60, inputs.periods[CycleKind::Physical], inputs.periods[CycleKind::Emotional],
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
    for (auto day = findCriticalDay(model, -1, SearchDirection::Forward, CriticalKind::Single);
         day && *day < inputs.days; day = findCriticalDay(model, *day, SearchDirection::Forward, CriticalKind::Single)) {
        const std::int64_t dayNumber = model.startDay() + *day;
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(uidOf(inputs, dayNumber).c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(icalDate(dayNumber)));
        icalcomponent_add_property(event, icalproperty_new_dtend(icalDate(dayNumber + 1)));
        icalcomponent_add_property(event, icalproperty_new_summary(summaryOf(dayReadout(model, *day)).c_str()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string result(text);
    icalmemory_free_buffer(text);
    return result;
}

} // namespace zelvano
