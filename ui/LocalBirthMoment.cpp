/*
 * Converts a contact card's birth date and time into this computer's time zone, leaving them as
 * written when the card gives no offset.
 */
#include "ui/LocalBirthMoment.h"

#include "people/VCardReader.h"

#include <QDateTime>

namespace zelvano {

std::optional<BirthMoment> localBirthMoment(const Contact& contact)
{
    // No offset on the card means the written date and time are used unchanged, with no range
    // check.
    if (!contact.utcOffsetMinutes)
        return BirthMoment{contact.birthDate, contact.birthTime, std::nullopt};
    const CalendarDate written = contact.birthDate.calendarDate();
    const QTime clock = QTime::fromMSecsSinceStartOfDay(static_cast<int>(contact.birthTime.msOfDay()));
    // The clock time the card writes, less its zone's offset, is the moment in UTC.
    const QDateTime utc = QDateTime(QDate(written.year, written.month, written.day), clock, Qt::UTC)
                              .addSecs(-60LL * *contact.utcOffsetMinutes);
    const QDateTime local = utc.toLocalTime();
    const QDate day = local.date();
    // The range check uses the local date, because conversion can move a birth on 1 January or 31
    // December into a year the field cannot show.
    if (day.year() < EarliestBirthYear || day.year() > LatestBirthYear)
        return std::nullopt;
    const QTime time = local.time();
    // The time of day is carried as a DateSerial on 1899-12-30. The date goes into its own
    // DateSerial.
    return BirthMoment{DateSerial::fromDate(day.year(), day.month(), day.day()),
                       DateSerial::fromDateTime(1899, 12, 30, time.hour(), time.minute(), time.second(), time.msec()),
                       std::nullopt};
}

} // namespace zelvano
