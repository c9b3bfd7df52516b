/*
 * Serializes critical events as iCalendar text. iCalendarText writes the calendar header, then one
 * block per event, and closes the calendar. Each block has the escaped UID and summary, a shared
 * DTSTAMP, a DATE start and an optional end. Every content line goes through appendLine, which
 * folds long lines only at UTF-8 character boundaries. utcDateTime turns a time_t into a UTC
 * DATE-TIME through calendarDate.
 */
#include "chart/ICalendarText.h"

#include "chart/DateSerial.h"

#include <cstdio>

namespace zelvano {

namespace {

constexpr std::size_t LineOctets = 75;
constexpr std::int64_t SecondsPerDay = 86'400;
constexpr std::int64_t UnixEpochDay = 25'569; // 1970-01-01

/// A TEXT value with its special characters escaped (RFC 5545, 3.3.11).
std::string escapedText(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        // A line feed is written as backslash-n, since a raw one would end the content line.
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        if (c == '\\' || c == ';' || c == ',')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool continuesCharacter(char octet)
{
    // UTF-8 continuation octets have the form 10xxxxxx; cutting before one would split a
    // character.
    return (static_cast<unsigned char>(octet) & 0xC0) == 0x80;
}

/// One content line, folded into physical lines of at most 75 octets, each ending in CRLF.
void appendLine(std::string& text, std::string_view line)
{
    std::size_t room = LineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        // Moves the cut back over continuation octets so the next piece starts on a lead octet. If
        // a three-octet character starts at index 73, line[75] and line[74] are continuations, and
        // the piece keeps 73 octets.
        while (cut > 0 && continuesCharacter(line[cut]))
            --cut;
        text.append(line.substr(0, cut)).append("\r\n ");
        line.remove_prefix(cut);
        room = LineOctets - 1; // the continuation's leading space takes one
    }
    text.append(line).append("\r\n");
}

/// @p stamp as an iCalendar UTC DATE-TIME: "20260101T000000Z".
std::string utcDateTime(std::time_t stamp)
{
    const auto seconds = static_cast<std::int64_t>(stamp);
    // Floors the division for stamps before 1970: -1 s gives day -1 and second 86399, that is
    // 23:59:59 of 1969-12-31.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - SecondsPerDay + 1) / SecondsPerDay;
    const std::int64_t second = seconds - days * SecondsPerDay;
    char time[16];
    std::snprintf(time, sizeof time, "T%02d%02d%02dZ", static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    // Adding UnixEpochDay turns days since 1970-01-01 into the date numbers calendarDate expects.
    return calendarDate(days + UnixEpochDay) + time;
}

} // namespace

std::string iCalendarText(const std::vector<CriticalEvent>& events, std::time_t stamp)
{
    std::string text;
    appendLine(text, "BEGIN:VCALENDAR");
    appendLine(text, "VERSION:2.0");
    appendLine(text, std::string("PRODID:") + CalendarProductId);
    appendLine(text, "CALSCALE:GREGORIAN");
    // Built once, so every event carries the same stamp.
    const std::string dtstamp = "DTSTAMP:" + utcDateTime(stamp);
    for (const CriticalEvent& event : events) {
        appendLine(text, "BEGIN:VEVENT");
        appendLine(text, "UID:" + escapedText(event.uid));
        appendLine(text, dtstamp);
        appendLine(text, "DTSTART;VALUE=DATE:" + calendarDate(event.day));
        // Only an event on LastCalendarDay lacks an end, and it gets DTSTART alone.
        if (event.end)
            appendLine(text, "DTEND;VALUE=DATE:" + calendarDate(*event.end));
        appendLine(text, "SUMMARY:" + escapedText(event.summary));
        appendLine(text, "TRANSP:TRANSPARENT");
        appendLine(text, "END:VEVENT");
    }
    appendLine(text, "END:VCALENDAR");
    return text;
}

} // namespace zelvano
