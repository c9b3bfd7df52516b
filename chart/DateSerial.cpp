/*
 * Converts between day serials counted from 1899-12-30 and proleptic Gregorian dates, using
 * March-based 400-year era arithmetic. decode splits a value into a whole day and a time of day
 * rounded to the millisecond, and carries 24:00 into the next day. encode rebuilds a value,
 * subtracting the fraction for negative days so a time of day always counts forward from midnight.
 * calendarDate and msOfDay use decode's rounding, while dateNumber, addDays and wholeDaysBetween
 * split by plain truncation. Near midnight, dateNumber and calendarDate can therefore name
 * different days.
 */
#include "chart/DateSerial.h"

#include "chart/Extended.h"

#include <cmath>

namespace zelvano {

namespace {

// Day number 0 is 1899-12-30; days_from_civil counts from 1970-01-01.
constexpr std::int64_t EpochOffset = 25569;

// January and February count as months 11 and 12 of the previous year, so the leap day ends a
// year. era counts 400-year blocks of 146097 days, floored for negative years, and the result
// counts days from 1970-01-01.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) noexcept
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // doy is the day within the March-based year. 1 March (m = 3) gives (153·0 + 2) / 5 + 0 = 0; 1
    // January (m = 1) gives (153·10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reverses daysFromCivil. It finds the era and the year within the era, allowing for leap days,
// then the March-based month and day. January and February move into the following calendar year.
constexpr CalendarDate civilFromDays(std::int64_t z) noexcept
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Ties the two epochs together, so a changed EpochOffset fails to compile.
static_assert(daysFromCivil(1899, 12, 30) == -EpochOffset);

/// A value split into its day number and its time of day, rounded to the millisecond.
struct Decoded {
    std::int64_t day;
    std::int64_t ms;
};

Decoded decode(double value) noexcept
{
    const double whole = std::trunc(value);
    auto day = static_cast<std::int64_t>(whole);
    // The absolute value is taken because a negative value's fraction is also a time of day: -1.25
    // gives day -1 and 0.25, that is 21600000 ms.
    const Extended fraction = fabs(static_cast<Extended>(value) - whole);
    auto ms = static_cast<std::int64_t>(roundEven(fraction * DateSerial::MsPerDay));
    // For example, 5.9999999999 rounds to 86400000 ms and becomes day 6 with 0 ms.
    if (ms == DateSerial::MsPerDay) {
        // 24:00 is the next day's midnight, on either side of day 0.
        ms = 0;
        ++day;
    }
    return {day, ms};
}

/// The day number's value with a time-of-day fraction, negative before day 0.
double encode(std::int64_t day, Extended fraction) noexcept
{
    const auto d = static_cast<Extended>(day);
    // Day -1 at 06:00 encodes as -1 − 0.25 = -1.25, which matches decode. The value is formed in
    // Extended before narrowing to double.
    return static_cast<double>(day >= 0 ? d + fraction : d - fraction);
}

} // namespace

bool isLeapYear(int year) noexcept
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) noexcept
{
    static constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must lie in 1..12, since it indexes Lengths directly.
    return month == 2 && isLeapYear(year) ? 29 : Lengths[month - 1];
}

DateSerial DateSerial::fromDate(int year, int month, int day) noexcept
{
    const std::int64_t n = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Adding EpochOffset turns days since 1970-01-01 into this type's day numbers, so 1970-01-01
    // becomes 25569.
    return DateSerial(static_cast<double>(n + EpochOffset));
}

DateSerial DateSerial::fromDateTime(int year, int month, int day, int hour, int minute, int second,
                                    int millisecond) noexcept
{
    const std::int64_t dayNumber = fromDate(year, month, day).dateNumber();
    // 14:30:15.250 gives ((14·60 + 30)·60 + 15)·1000 + 250 = 52215250 ms.
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return DateSerial(encode(dayNumber, static_cast<Extended>(ms) / MsPerDay));
}

std::int64_t DateSerial::dateNumber() const noexcept
{
    return static_cast<std::int64_t>(std::trunc(m_value));
}

CalendarDate DateSerial::calendarDate() const noexcept
{
    return civilFromDays(decode(m_value).day - EpochOffset);
}

int DateSerial::daysInMonth() const noexcept
{
    const CalendarDate d = calendarDate();
    return zelvano::daysInMonth(d.year, d.month);
}

DateSerial DateSerial::lastDayOfMonth() const noexcept
{
    const CalendarDate d = calendarDate();
    return fromDateTime(d.year, d.month, zelvano::daysInMonth(d.year, d.month), 23, 59, 59, 999);
}

std::int64_t DateSerial::msOfDay() const noexcept
{
    return decode(m_value).ms;
}

int DateSerial::secondOfDay() const noexcept
{
    // Integer division drops the milliseconds: 52215250 ms gives second 52215.
    return static_cast<int>(msOfDay() / 1000);
}

DateSerial DateSerial::addDays(std::int64_t days) const noexcept
{
    // Split exactly (no rounding), so that only the date moves.
    const double whole = std::trunc(m_value);
    const Extended fraction = fabs(static_cast<Extended>(m_value) - whole);
    // -1.25 (day -1 at 06:00) moved by 2 gives encode(1, 0.25) = 1.25, still 06:00.
    return DateSerial(encode(static_cast<std::int64_t>(whole) + days, fraction));
}

std::int64_t DateSerial::wholeDaysBetween(DateSerial a, DateSerial b) noexcept
{
    // On the time line, where a negative value's fraction still counts forward from its midnight.
    const auto timeline = [](DateSerial v) {
        const double whole = std::trunc(v.m_value);
        return static_cast<Extended>(whole) + fabs(static_cast<Extended>(v.m_value) - whole);
    };
    // -1.25 maps to -0.75 on the time line. Against 0.5 that is 1.25 apart, which truncates to 1.
    return static_cast<std::int64_t>(trunc(fabs(timeline(a) - timeline(b))));
}

} // namespace zelvano
