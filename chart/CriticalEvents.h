#ifndef ZELVANO_CHART_CRITICALEVENTS_H
#define ZELVANO_CHART_CRITICALEVENTS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelvano {

struct ChartInputs;

/// The last day an iCalendar DATE can name: its year has four digits.
inline constexpr std::int64_t LastCalendarDay = 2958465; // 9999-12-31

/// One critical day as a calendar's all-day event.
struct CriticalEvent {
    /// The same for every run with the same inputs; different for another person or other periods.
    std::string uid;
    std::int64_t day = 0;              ///< the date number of the critical day (DTSTART)
    std::optional<std::int64_t> end{}; ///< the day after it (DTEND); none after LastCalendarDay
    std::string summary;               ///< UTF-8, in the inputs' language
};

/**
 * @brief The critical days of the chart for @p inputs (days on which at least one cycle crosses
 * zero), each with a summary naming the crossing cycles with the direction and local clock time
 * of each crossing, in the inputs' language.
 *
 * A UID is made of the day, the birth moment and the periods, so a calendar that imports the
 * events again updates them instead of doubling them. iCalendar's dates end at 9999-12-31: the
 * days of a chart after it are left out, and an event on that day has no end (an all-day event
 * then lasts one day, RFC 5545, 3.6.1).
 */
std::vector<CriticalEvent> criticalEvents(const ChartInputs& inputs);

/// @brief Date number @p day as an iCalendar DATE: "20260101".
std::string calendarDate(std::int64_t day);

} // namespace zelvano

#endif
