/*
 * Answers the system clock's local date and time for the Clock seam.
 */
#include "ui/Clock.h"

namespace zelvano {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace zelvano
