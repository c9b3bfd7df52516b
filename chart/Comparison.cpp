/*
 * Gives the label the chart shows for a person: the name as given, or, when the name is empty, the
 * birth date written as dd.mm.yyyy.
 */
#include "chart/Comparison.h"

#include <cstdio>

namespace zelvano {

std::string shownName(std::string_view name, DateSerial birthDate)
{
    if (!name.empty())
        return std::string(name);
    const CalendarDate d = birthDate.calendarDate();
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
    return text;
}

} // namespace zelvano
