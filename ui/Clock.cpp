#include "ui/Clock.h"

namespace zelvano {

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

} // namespace zelvano
