#ifndef ZELVANO_CLI_CRITICALCALENDAR_H
#define ZELVANO_CLI_CRITICALCALENDAR_H

#include <ctime>
#include <string>

namespace zelvano {

struct ChartInputs;

/**
 * @brief The critical days of the chart for @p inputs as an iCalendar file (RFC 5545), CRLF
 * line ends and long lines folded, as libical writes them.
 *
 * One all-day event a critical day (a day on which at least one cycle crosses zero), its
 * summary naming the crossing cycles with the direction and local clock time of each
 * crossing, in the inputs' language. The events are marked free time. A UID is made of the day, the birth moment and
 * the periods, so the same day of the same chart keeps its UID from run to run and a calendar
 * that imports the file again updates the events instead of doubling them. @p stamp is the
 * DTSTAMP of every event. iCalendar's dates end at 9999-12-31: the days of a chart after it
 * are left out, and an event on that day has no DTEND (an all-day event then lasts one day).
 */
std::string criticalCalendar(const ChartInputs& inputs, std::time_t stamp);

} // namespace zelvano

#endif
