#ifndef ZELVANO_CHART_ICALENDARTEXT_H
#define ZELVANO_CHART_ICALENDARTEXT_H

#include "chart/CriticalEvents.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

/// The PRODID of the calendars written for critical days.
inline constexpr const char* CalendarProductId = "-//Zelvano//zelvano-chart//EN";

/**
 * @brief @p events as an iCalendar file (RFC 5545) where no iCalendar library is at hand: one
 * VCALENDAR of all-day VEVENTs marked free time, each with the DTSTAMP @p stamp (UTC).
 *
 * Lines end in CRLF; a line longer than 75 octets is folded before a whole UTF-8 character, the
 * continuation starting with a space. Summaries are TEXT values: backslash, semicolon, comma and
 * line feed escaped.
 */
std::string iCalendarText(const std::vector<CriticalEvent>& events, std::time_t stamp);

} // namespace zelvano

#endif
