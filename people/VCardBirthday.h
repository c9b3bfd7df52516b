#ifndef ZELVANO_PEOPLE_VCARDBIRTHDAY_H
#define ZELVANO_PEOPLE_VCARDBIRTHDAY_H

#include "chart/DateSerial.h"
#include "people/SkipReason.h"
#include "people/VCardLines.h"

#include <optional>
#include <variant>

namespace zelvano {

struct BirthMoment {
    DateSerial date; ///< The day, no time of day.
    DateSerial time; ///< The time of day as a fraction of a day; 0 when none is written.
    /// The zone written with the time, in minutes east of UTC (Z is 0); none for a local time.
    std::optional<int> utcOffsetMinutes{};
    friend bool operator==(const BirthMoment&, const BirthMoment&) = default;
};

/// The birth-date field's years; a birthday outside them cannot be entered either.
inline constexpr int EarliestBirthYear = 1753;
inline constexpr int LatestBirthYear = 9999;

/**
 * @brief The birth moment a BDAY property gives, or why it gives none.
 *
 * A date is YYYYMMDD or YYYY-MM-DD; a date-time adds "T" and hh, hhmm, hhmmss or hh:mm[:ss],
 * seconds with a fraction (to the millisecond), and maybe a zone (Z, ±hh, ±hhmm, ±hh:mm).
 * The date and time are kept as written, with the zone's offset beside them: a card that
 * names a zone gives a moment on the time line, which the caller places in its own zone.
 *
 * NoBirthday for an empty value; NoBirthYear for the forms without a year, all of which
 * start with "--" ("--0315", "--03-15", "---15"), and for a year that X-APPLE-OMIT-YEAR
 * marks as made up; IncompleteBirthday for a year alone or a year and month ("1990",
 * "1990-03"); BadBirthday for VALUE=text, a time alone, a date that is not in the calendar
 * or outside EarliestBirthYear..LatestBirthYear, and anything else.
 */
std::variant<BirthMoment, SkipReason> readBirthday(const ContentLine& bday);

} // namespace zelvano

#endif
