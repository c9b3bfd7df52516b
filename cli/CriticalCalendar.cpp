/*
 * Builds the iCalendar text of a chart's critical days with libical. A VCALENDAR held by a
 * unique_ptr gets one all-day VEVENT per CriticalEvent, and libical serialises the whole tree at
 * the end. Dates pass through their text form, so years up to 9999 are kept.
 */
#include "cli/CriticalCalendar.h"

#include "chart/CriticalEvents.h"
#include "chart/ICalendarText.h"

#include <libical/ical.h>

#include <memory>

namespace zelvano {

namespace {

// Frees the calendar when the Component goes out of scope, and the events added to it go with it.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

/// A DATE property read from its text: libical's date setters turn a year after 3000 into
/// the null time, while its text reader takes every year to 9999.
icalproperty* dateProperty(icalproperty_kind kind, std::int64_t dayNumber)
{
    icalproperty* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_from_string(ICAL_DATE_VALUE, calendarDate(dayNumber).c_str()));
    return property;
}

} // namespace

std::string criticalCalendar(const ChartInputs& inputs, std::time_t stamp)
{
    const Component calendar(icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                                 icalproperty_new_prodid(CalendarProductId),
                                                 icalproperty_new_calscale("GREGORIAN"), nullptr));
    // All events get one DTSTAMP, taken in UTC from the caller's stamp, so every event of a run
    // carries the same time.
    const icaltimetype dtstamp = icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    for (const CriticalEvent& critical : criticalEvents(inputs)) {
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(critical.uid.c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(event, dateProperty(ICAL_DTSTART_PROPERTY, critical.day));
        // Without an end, the event has no DTEND and lasts its one day.
        if (critical.end)
            icalcomponent_add_property(event, dateProperty(ICAL_DTEND_PROPERTY, *critical.end));
        icalcomponent_add_property(event, icalproperty_new_summary(critical.summary.c_str()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    // The _r variant hands back a buffer that the caller owns, so it is freed only after it has
    // been copied into the string.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string result(text);
    icalmemory_free_buffer(text);
    return result;
}

} // namespace zelvano
