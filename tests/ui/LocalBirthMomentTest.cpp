/*
 * Checks localBirthMoment, which turns a contact's birth date, time and optional UTC offset into
 * the moment in the process's local zone. For each case, LocalZone sets TZ and calls tzset so the
 * conversion sees that zone, then restores the variable when the case ends. at() builds the date
 * serial and the time-of-day serial that a contact carries.
 */
#include "ui/LocalBirthMoment.h"

#include "people/VCardReader.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

namespace zelvano {
namespace {

/// This process's local time zone set to a POSIX TZ rule for the test's life, then restored.
class LocalZone {
public:
    explicit LocalZone(const char* rule) : m_had(qEnvironmentVariableIsSet("TZ")), m_before(qgetenv("TZ"))
    {
        qputenv("TZ", rule);
        // tzset makes the C library reread TZ, so later conversions use the new rule.
        tzset();
    }
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        // The zone is reread after restoring, so later code sees the original zone again.
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool m_had;
    QByteArray m_before;
};

BirthMoment at(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    // The time is put on 1899-12-30, serial day zero, so it carries only the fraction of a day.
    return {DateSerial::fromDate(year, month, day), DateSerial::fromDateTime(1899, 12, 30, hour, minute, second, ms),
            std::nullopt};
}

struct ZoneCase {
    const char* label;
    const char* localZone; ///< a POSIX TZ rule: "<+03>-3" is three hours east of UTC
    BirthMoment written;
    // Minutes east of UTC; nullopt means the written moment is already local and is kept as is.
    std::optional<int> offsetMinutes;
    std::optional<BirthMoment> local;
};

// Worked cases: 01:00 at +05:00 is 20:00 UTC on 14 March, which is 23:00 at +03. 00:15 at +05:30
// is 18:45 UTC on 31 December, which is 15:15 at -03:30. 00:30 at +03 on 1753-01-01 is 21:30 UTC
// on the last day of 1752, before the range, so the result is nullopt.
TEST(LocalBirthMoment, MovesAZonedBirthIntoTheLocalZoneAndKeepsALocalOneAsWritten)
{
    // clang-format off
    const ZoneCase cases[] = {
        {"NoZoneKept",          "<+03>-3", at(1990, 3, 15, 14, 30, 15, 500), std::nullopt, at(1990, 3, 15, 14, 30, 15, 500)},
        {"UtcEastward",         "<+03>-3", at(1990, 3, 15, 14, 30),          0,            at(1990, 3, 15, 17, 30)},
        {"EastToTheDayBefore",  "<+03>-3", at(1990, 3, 15, 1, 0),            5 * 60,       at(1990, 3, 14, 23, 0)},
        {"WestToTheNextDay",    "<+03>-3", at(1990, 3, 15, 22, 0, 0, 250),   -5 * 60,      at(1990, 3, 16, 6, 0, 0, 250)},
        {"HalfHourZones",       "<-0330>3:30", at(2000, 1, 1, 0, 15),        5 * 60 + 30,  at(1999, 12, 31, 15, 15)},
        {"SameZoneUnchanged",   "<+03>-3", at(1990, 3, 15, 14, 30),          3 * 60,       at(1990, 3, 15, 14, 30)},
        {"BeforeTheEarliestYear", "UTC0",  at(1753, 1, 1, 0, 30),            3 * 60,       std::nullopt},
        {"AfterTheLatestYear",  "<+03>-3", at(9999, 12, 31, 22, 0),          0,            std::nullopt},
    };
    // clang-format on
    for (const ZoneCase& c : cases) {
        // A new zone for each case, restored when the iteration ends.
        const LocalZone zone(c.localZone);
        const Contact contact{"Анна", c.written.date, c.written.time, c.offsetMinutes};
        EXPECT_EQ(localBirthMoment(contact), c.local) << c.label;
    }
}

} // namespace
} // namespace zelvano
