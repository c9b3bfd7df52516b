#include "people/VCardBirthday.h"

#include "people/TextDecoding.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace zelvano {

namespace {

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

/// Reads a date or a time from left to right.
class DateCursor {
public:
    explicit DateCursor(std::string_view text) noexcept : m_text(text) {}

    bool atEnd() const noexcept { return m_text.empty(); }
    bool nextIs(char c) const noexcept { return !m_text.empty() && m_text.front() == c; }

    /// Steps over @p c when it comes next.
    bool skip(char c) noexcept
    {
        if (!nextIs(c))
            return false;
        m_text.remove_prefix(1);
        return true;
    }

    /// The number written with exactly @p count digits next; nullopt (nothing read) otherwise.
    std::optional<int> number(std::size_t count) noexcept
    {
        if (m_text.size() < count)
            return std::nullopt;
        int value = 0;
        for (char c : m_text.substr(0, count)) {
            if (!isDigit(c))
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        m_text.remove_prefix(count);
        return value;
    }

    /// The digits next, as milliseconds of a decimal fraction (".5" is 500); nullopt without digits.
    std::optional<int> fractionMs() noexcept
    {
        std::size_t count = 0;
        int ms = 0;
        while (!m_text.empty() && isDigit(m_text.front())) {
            if (count < 3)
                ms = ms * 10 + (m_text.front() - '0');
            ++count;
            m_text.remove_prefix(1);
        }
        for (std::size_t i = count; i < 3; ++i)
            ms *= 10;
        return count == 0 ? std::nullopt : std::optional<int>(ms);
    }

private:
    std::string_view m_text;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// hh[mm[ss]] or hh:mm[:ss], a fraction of the last field given as seconds only.
std::optional<TimeOfDay> readClock(DateCursor& cursor)
{
    TimeOfDay time;
    const auto hour = cursor.number(2);
    if (!hour || *hour > 23)
        return std::nullopt;
    time.hour = *hour;
    const bool extended = cursor.skip(':');
    if (const auto minute = cursor.number(2)) {
        time.minute = *minute;
        if (!extended || cursor.skip(':')) {
            if (const auto second = cursor.number(2))
                time.second = *second;
            else if (extended)
                return std::nullopt;
        }
    } else if (extended) {
        return std::nullopt;
    }
    if (cursor.skip('.') || cursor.skip(',')) {
        const auto ms = cursor.fractionMs();
        if (!ms)
            return std::nullopt;
        time.millisecond = *ms;
    }
    if (time.minute > 59 || time.second > 59)
        return std::nullopt;
    return time;
}

/// The zone after a time, as minutes east of UTC; none when no zone is written.
struct Zone {
    std::optional<int> offsetMinutes;
};

/// Z, or +hh / -hh with optional minutes (hhmm, hh:mm), or nothing; nullopt when anything else
/// follows the time.
std::optional<Zone> readZone(DateCursor& cursor)
{
    if (cursor.skip('Z'))
        return cursor.atEnd() ? std::optional<Zone>(Zone{0}) : std::nullopt;
    const bool east = cursor.skip('+');
    if (!east && !cursor.skip('-'))
        return cursor.atEnd() ? std::optional<Zone>(Zone{}) : std::nullopt;
    const auto hours = cursor.number(2);
    if (!hours || *hours > 23)
        return std::nullopt;
    const bool extended = cursor.skip(':');
    const auto minutes = cursor.number(2);
    if ((extended && !minutes) || (minutes && *minutes > 59) || !cursor.atEnd())
        return std::nullopt;
    const int offset = *hours * 60 + minutes.value_or(0);
    return Zone{east ? offset : -offset};
}

/// A year alone or a year and month (YYYY, YYYY-MM), with nothing after it.
bool isReducedDate(std::string_view value)
{
    DateCursor cursor(value);
    if (!cursor.number(4))
        return false;
    if (cursor.atEnd())
        return true;
    const auto month = cursor.skip('-') ? cursor.number(2) : std::nullopt;
    return month && *month >= 1 && *month <= 12 && cursor.atEnd();
}

/// YYYYMMDD or YYYY-MM-DD.
std::optional<CalendarDate> readDate(DateCursor& cursor)
{
    const auto year = cursor.number(4);
    if (!year)
        return std::nullopt;
    const bool extended = cursor.skip('-');
    const auto month = cursor.number(2);
    if (!month || (extended && !cursor.skip('-')))
        return std::nullopt;
    const auto day = cursor.number(2);
    if (!day)
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

bool isInCalendar(const CalendarDate& date) noexcept
{
    return date.year >= EarliestBirthYear && date.year <= LatestBirthYear && date.month >= 1 && date.month <= 12
           && date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

/// Apple's exports write a made-up year for a birthday without one and name it in this parameter.
bool isOmittedYear(const ContentLine& bday, int year)
{
    const auto omitted = bday.parameter("X-APPLE-OMIT-YEAR");
    int omittedYear = 0;
    return omitted && std::from_chars(omitted->data(), omitted->data() + omitted->size(), omittedYear).ec == std::errc()
           && omittedYear == year;
}

} // namespace

std::variant<BirthMoment, SkipReason> readBirthday(const ContentLine& bday)
{
    const std::string_view value = trimmedBlanks(bday.value);
    if (value.empty())
        return SkipReason::NoBirthday;
    if (const auto kind = bday.parameter("VALUE"); kind && equalsIgnoringAsciiCase(*kind, "text"))
        return SkipReason::BadBirthday;
    if (value.starts_with("--"))
        return SkipReason::NoBirthYear;
    if (isReducedDate(value))
        return SkipReason::IncompleteBirthday;
    DateCursor cursor(value);
    const auto date = readDate(cursor);
    if (!date)
        return SkipReason::BadBirthday;
    if (isOmittedYear(bday, date->year))
        return SkipReason::NoBirthYear;
    if (!isInCalendar(*date))
        return SkipReason::BadBirthday;
    BirthMoment moment{DateSerial::fromDate(date->year, date->month, date->day), DateSerial()};
    if (cursor.skip('T')) {
        const auto time = readClock(cursor);
        const auto zone = time ? readZone(cursor) : std::nullopt;
        if (!zone)
            return SkipReason::BadBirthday;
        moment.time = DateSerial::fromDateTime(1899, 12, 30, time->hour, time->minute, time->second, time->millisecond);
        moment.utcOffsetMinutes = zone->offsetMinutes;
    } else if (!cursor.atEnd()) {
        return SkipReason::BadBirthday;
    }
    return moment;
}

} // namespace zelvano
