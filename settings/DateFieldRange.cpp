#include "settings/DateFieldRange.h"

#include <cmath>

namespace zelvano {

bool DateFieldRange::contains(DateSerial value) noexcept
{
    // The rough bounds come first: decoding a value far outside them would overflow.
    const double v = value.value();
    if (!(v > Earliest.value() - 1 && v < Latest.value() + 1))
        return false;
    // Near midnight the millisecond rounding can carry a value into the next day.
    const CalendarDate date = value.calendarDate();
    const double day = DateSerial::fromDate(date.year, date.month, date.day).value();
    return day >= Earliest.value() && day <= Latest.value();
}

} // namespace zelvano
