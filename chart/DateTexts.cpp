/*
 * Formats dates and clock times for readers. Russian dates are fixed DD.MM.YYYY text, optionally
 * after the weekday name. English dates follow the wording's long-date pattern: patterned walks it
 * run by run, hands each run of one letter to field, and copies quoted text and unknown characters
 * as they stand. Weekday names are indexed from Monday and month names from January.
 */
#include "chart/DateTexts.h"

#include "chart/CalendarStrip.h"

#include <cstdio>

namespace zelvano {

namespace {

std::string digits(int value, int width)
{
    char text[16];
    // The '*' takes the width from the argument and pads with zeros: 7 at width 2 gives 07, and
    // width 1 adds no padding.
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

/// Monday 0 … Sunday 6; 1899-12-30, day 0, was a Saturday.
std::size_t weekdayIndex(DateSerial date)
{
    const CalendarDate d = date.calendarDate();
    // Rebuilding the number from the calendar date uses decode's rounded day rather than the
    // truncated one, so the weekday matches the date that is printed.
    const std::int64_t day = DateSerial::fromDate(d.year, d.month, d.day).dateNumber();
    // Day 0 gives (0 + 5) % 7 = 5, Saturday. The extra + 7 and % 7 fix C++'s negative remainders:
    // day -6 gives -1, then 6, a Sunday.
    return static_cast<std::size_t>(((day + 5) % 7 + 7) % 7);
}

/// One run of a pattern letter: its text, or nothing where the run is not a date field.
std::string field(char letter, std::size_t count, DateSerial date, bool& known)
{
    const CalendarDate d = date.calendarDate();
    known = true;
    // Only runs of one, two or four letters are fields (two or four for y); any other run returns
    // with known false.
    if (letter == 'd' && count == 4)
        return std::string(weekdayNames(Language::English)[weekdayIndex(date)]);
    if (letter == 'd' && count <= 2)
        return digits(d.day, static_cast<int>(count));
    if (letter == 'M' && count == 4)
        return std::string(monthNames(Language::English)[static_cast<std::size_t>(d.month - 1)]);
    if (letter == 'M' && count <= 2)
        return digits(d.month, static_cast<int>(count));
    if (letter == 'y' && count == 4)
        return digits(d.year, 4);
    if (letter == 'y' && count == 2)
        return digits(d.year % 100, 2);
    known = false;
    return {};
}

/// @p date in a long date pattern, as QLocale::toString() formats the same pattern.
std::string patterned(DateSerial date, std::string_view pattern)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            // '' is a quote; otherwise the text up to the closing quote, where a doubled one is a quote too.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                text += '\'';
                i += 2;
                continue;
            }
            for (++i; i < pattern.size(); ++i) {
                if (pattern[i] == '\'' && i + 1 < pattern.size() && pattern[i + 1] == '\'')
                    text += pattern[++i];
                else if (pattern[i] == '\'')
                    break;
                else
                    text += pattern[i];
            }
            // Steps past the closing quote. If the pattern ends inside a quote, i passes the end
            // and the loop stops.
            ++i;
            continue;
        }
        std::size_t count = 1;
        // Runs stop at four letters, so yyyyy reads as yyyy followed by a lone y, which is no
        // field and is copied.
        while (i + count < pattern.size() && pattern[i + count] == c && count < 4)
            ++count;
        bool known = false;
        const std::string value = field(c, count, date, known);
        if (known) {
            text += value;
            i += count;
        } else {
            text += c;
            ++i;
        }
    }
    return text;
}

} // namespace

std::string dateText(DateSerial date, const DateWording& wording)
{
    if (wording.language == Language::English)
        return patterned(date, wording.englishLongDate);
    const CalendarDate d = date.calendarDate();
    return digits(d.day, 2) + '.' + digits(d.month, 2) + '.' + digits(d.year, 4);
}

std::string dayText(DateSerial date, const DateWording& wording)
{
    if (wording.language == Language::English)
        return dateText(date, wording);
    return std::string(weekdayNames(wording.language)[weekdayIndex(date)]) + ", " + dateText(date, wording);
}

std::string clockTime(int minute)
{
    return digits(minute / 60, 2) + ':' + digits(minute % 60, 2);
}

} // namespace zelvano
