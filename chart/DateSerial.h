#ifndef ZELVANO_CHART_DATESERIAL_H
#define ZELVANO_CHART_DATESERIAL_H

#include <cstdint>

namespace zelvano {

struct CalendarDate {
    int year = 0;
    int month = 0; ///< 1..12
    int day = 0;   ///< 1..31
    friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

/**
 * @brief A date-time as days since 1899-12-30 00:00; the fraction is the time of day.
 *
 * Before 1899-12-30 the value is negative: its integral part (truncated toward zero) counts
 * the days back and the time of day is the absolute value of the fraction, so
 * 1899-12-29 06:00 is -1.25. Decoding into a date or a time of day first rounds the value
 * to the nearest millisecond, halves to even.
 */
class DateSerial {
public:
    static constexpr std::int64_t MsPerDay = 86'400'000;

    constexpr DateSerial() = default;
    constexpr explicit DateSerial(double value) : m_value(value) {}

    static DateSerial fromDate(int year, int month, int day) noexcept;
    static DateSerial fromDateTime(int year, int month, int day, int hour, int minute, int second,
                                   int millisecond = 0) noexcept;

    constexpr double value() const noexcept { return m_value; }

    /// The calendar date as the integral part, truncated toward zero (no rounding).
    std::int64_t dateNumber() const noexcept;

    CalendarDate calendarDate() const noexcept;
    int dayOfMonth() const noexcept { return calendarDate().day; }
    int month() const noexcept { return calendarDate().month; }
    int daysInMonth() const noexcept;
    /// The last day of this date's month at 23:59:59.999.
    DateSerial lastDayOfMonth() const noexcept;
    /// Milliseconds since midnight of the time of day, 0..86399999.
    std::int64_t msOfDay() const noexcept;
    /// hour*3600 + minute*60 + second after the millisecond rounding; milliseconds dropped.
    int secondOfDay() const noexcept;

    /// This value moved by whole days; the time of day is kept, also across 1899-12-30.
    DateSerial addDays(std::int64_t days) const noexcept;

    /// |a - b| on the time line, truncated toward zero.
    static std::int64_t wholeDaysBetween(DateSerial a, DateSerial b) noexcept;

    friend constexpr bool operator==(DateSerial, DateSerial) = default;

private:
    double m_value = 0.0;
};

bool isLeapYear(int year) noexcept;
int daysInMonth(int year, int month) noexcept;

} // namespace zelvano

#endif
