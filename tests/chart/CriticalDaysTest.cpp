#include "chart/CriticalDays.h"
#include "chart/Readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zelvano {
namespace {

/// For every day of a span, how many cycles change sign within it: the value at the day's
/// start and at its end, written out from the dates with the library sine. Periods above two
/// days cross at most once a day, so a sign change is a crossing.
class BruteForce {
public:
    BruteForce(long long ageAtStart, int birthSecond, const Periods& periods, long long first, long long last)
        : m_first(first)
    {
        constexpr Extended TwoPi = 6.283185307179586477L;
        const Extended age0 = static_cast<Extended>(ageAtStart) - birthSecond / 86400.0L;
        for (long long day = first; day <= last; ++day) {
            int count = 0;
            for (CycleKind k : AllCycles) {
                const Extended w = TwoPi / (periods[k] / 10000.0L);
                const Extended begin = sin(w * (age0 + day));
                const Extended end = sin(w * (age0 + day + 1));
                count += begin == 0 || ((begin < 0) != (end < 0) && end != 0) ? 1 : 0;
            }
            m_counts.push_back(count);
        }
    }

    long long first() const { return m_first; }
    long long last() const { return m_first + static_cast<long long>(m_counts.size()) - 1; }
    int count(long long day) const { return m_counts[static_cast<std::size_t>(day - m_first)]; }

    /// The first day after (or before) @p from with at least @p needed cycles; nullopt when
    /// the span ends first.
    std::optional<long long> scan(long long from, int step, int needed) const
    {
        for (long long day = from + step; day >= first() && day <= last(); day += step)
            if (count(day) >= needed)
                return day;
        return std::nullopt;
    }

private:
    long long m_first;
    std::vector<int> m_counts;
};

struct FinderCase {
    const char* name;
    DateSerial birthDate;
    DateSerial birthTime;
    int birthSecond;
    DateSerial startDate;
    long long ageAtStart; ///< whole days from the birth date to the start date, written out
    Periods periods;
};

// clang-format off
const FinderCase Finders[] = {
    {"standard, 12:30", DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(1899, 12, 30, 12, 30, 0), 45000,
     DateSerial::fromDate(2026, 12, 16), 8169, StandardPeriods},
    {"born 1850 at 05:45, start 1890", DateSerial::fromDate(1850, 3, 1), DateSerial(-2.2395833333333335), 5 * 3600 + 45 * 60,
     DateSerial::fromDate(1890, 1, 1), 14551, StandardPeriods},
    // One second past midnight: the sign test below cannot place a crossing on a midnight.
    {"whole-day periods, 00:00:01", DateSerial::fromDate(1970, 1, 1), DateSerial::fromDateTime(1970, 1, 1, 0, 0, 1), 1,
     DateSerial::fromDate(2000, 1, 1), 10957, Periods{{230000, 280000, 330000}}},
};
// clang-format on

TEST(CriticalDays, FinderMatchesABruteForceScanOverSixtyYears)
{
    constexpr long long Span = 60 * 366 / 2;
    for (const FinderCase& c : Finders) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(dayCount(c.birthDate, c.startDate), static_cast<double>(c.ageAtStart));
        ASSERT_EQ(c.birthTime.secondOfDay(), c.birthSecond);
        const Biorhythm model(c.birthDate, c.birthTime, c.startDate, c.periods);
        const BruteForce brute(c.ageAtStart, c.birthSecond, c.periods, -Span, Span);

        int triples = 0;
        for (long long day = brute.first(); day <= brute.last(); ++day) {
            ASSERT_EQ(criticalCycles(model, day), brute.count(day)) << "day " << day;
            triples += brute.count(day) == 3 ? 1 : 0;
        }
        EXPECT_GT(triples, 0) << "the span should hold a triple day";

        for (long long from = brute.first(); from <= brute.last(); from += 37) {
            for (CriticalKind kind : {CriticalKind::Single, CriticalKind::Double, CriticalKind::Triple}) {
                for (SearchDirection direction : {SearchDirection::Forward, SearchDirection::Backward}) {
                    const int step = direction == SearchDirection::Forward ? 1 : -1;
                    const std::optional<long long> expected = brute.scan(from, step, static_cast<int>(kind));
                    if (!expected)
                        continue; // beyond the span the brute force knows nothing
                    const std::optional<std::int64_t> found = findCriticalDay(model, from, direction, kind);
                    ASSERT_TRUE(found.has_value()) << "from " << from;
                    ASSERT_EQ(*found, *expected)
                        << "from " << from << " kind " << static_cast<int>(kind) << " step " << step;
                }
            }
        }
    }
}

// All cycles start at the birth moment, so equal periods cross together. Periods of 20 and
// 30 days cross together only every 30 days (at 12:00 for a birth at 12:00); a third period
// of 60.002 days drifts 0.001 day a crossing against that rhythm and reaches none of those
// days between about 41 and 2400 years after birth.
const Periods NoTriples{{200000, 300000, 600020}};

Biorhythm bornAtNoon1700(DateSerial start)
{
    return Biorhythm(DateSerial::fromDate(1700, 1, 1), DateSerial::fromDateTime(1899, 12, 30, 12, 0, 0), start,
                     NoTriples);
}

TEST(CriticalDays, NoTripleWithinThreeHundredYearsEitherWay)
{
    const Biorhythm model = bornAtNoon1700(DateSerial::fromDate(2100, 1, 1));
    EXPECT_EQ(findCriticalDay(model, 0, SearchDirection::Forward, CriticalKind::Triple), std::nullopt);
    EXPECT_EQ(findCriticalDay(model, 0, SearchDirection::Backward, CriticalKind::Triple), std::nullopt);
    // Doubles are there every 30 days.
    const auto next = findCriticalDay(model, 0, SearchDirection::Forward, CriticalKind::Double);
    ASSERT_TRUE(next.has_value());
    EXPECT_LE(*next, 30);
    EXPECT_EQ(findCriticalDay(model, *next, SearchDirection::Forward, CriticalKind::Double), *next + 30);
}

TEST(CriticalDays, SearchReachesExactlyThreeHundredYears)
{
    // The triple days of these periods lie within about 41 years of the birth; the last one
    // is found from 2000, and then looked for from exactly 300 years after it and a day later.
    const Biorhythm from2000 = bornAtNoon1700(DateSerial::fromDate(2000, 1, 1));
    const auto last = findCriticalDay(from2000, 0, SearchDirection::Backward, CriticalKind::Triple);
    ASSERT_TRUE(last.has_value());
    const std::int64_t lastDay = from2000.startDay() + *last;
    const CalendarDate date = DateSerial(static_cast<double>(lastDay)).calendarDate();
    EXPECT_GE(date.year, 1735);
    EXPECT_LE(date.year, 1745);

    const DateSerial limit = DateSerial::fromDate(date.year + 300, date.month, date.day);
    const auto found = findCriticalDay(bornAtNoon1700(limit), 0, SearchDirection::Backward, CriticalKind::Triple);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(limit.dateNumber() + *found, lastDay);
    EXPECT_EQ(findCriticalDay(bornAtNoon1700(limit.addDays(1)), 0, SearchDirection::Backward, CriticalKind::Triple),
              std::nullopt);

    // Forward alike, towards the first triple day some 41 years before the birth.
    const Biorhythm from1400 = bornAtNoon1700(DateSerial::fromDate(1400, 1, 1));
    const auto first = findCriticalDay(from1400, 0, SearchDirection::Forward, CriticalKind::Triple);
    ASSERT_TRUE(first.has_value());
    const std::int64_t firstDay = from1400.startDay() + *first;
    const CalendarDate firstDate = DateSerial(static_cast<double>(firstDay)).calendarDate();
    const DateSerial back = DateSerial::fromDate(firstDate.year - 300, firstDate.month, firstDate.day);
    const auto ahead = findCriticalDay(bornAtNoon1700(back), 0, SearchDirection::Forward, CriticalKind::Triple);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_EQ(back.dateNumber() + *ahead, firstDay);
    EXPECT_EQ(findCriticalDay(bornAtNoon1700(back.addDays(-1)), 0, SearchDirection::Forward, CriticalKind::Triple),
              std::nullopt);
}

TEST(CriticalDays, EqualPeriodsMakeEveryCrossingDouble)
{
    const Biorhythm model(DateSerial::fromDate(1990, 6, 1), DateSerial::fromDateTime(1899, 12, 30, 9, 0, 0),
                          DateSerial::fromDate(2026, 12, 16), Periods{{236884, 236884, 331638}});
    int physicalDays = 0;
    for (std::int64_t day = 0; day < 400; ++day) {
        const DayReadout readout = dayReadout(model, day);
        if (!readout.isCritical(CycleKind::Physical))
            continue;
        ++physicalDays;
        EXPECT_TRUE(readout.isCritical(CycleKind::Emotional)) << day;
        EXPECT_GE(readout.criticalCycles, 2) << day;
        EXPECT_EQ(findCriticalDay(model, day - 1, SearchDirection::Forward, CriticalKind::Double), day);
    }
    EXPECT_GE(physicalDays, 30);
}

TEST(CriticalDays, TheStartDayItselfIsNeverFound)
{
    // Born on the start date at noon: day 0 is triple, and the finder looks past it both ways.
    const Biorhythm model(DateSerial::fromDate(2004, 8, 14), DateSerial::fromDateTime(1899, 12, 30, 12, 0, 0),
                          DateSerial::fromDate(2004, 8, 14), StandardPeriods);
    ASSERT_EQ(criticalCycles(model, 0), 3);
    const auto next = findCriticalDay(model, 0, SearchDirection::Forward, CriticalKind::Single);
    const auto previous = findCriticalDay(model, 0, SearchDirection::Backward, CriticalKind::Single);
    ASSERT_TRUE(next && previous);
    EXPECT_GT(*next, 0);
    EXPECT_LT(*previous, 0);
    // The physical half period, 11.8442 days, is the shortest; nothing crosses before it.
    EXPECT_EQ(*next, 12);
    EXPECT_EQ(*previous, -12);
}

} // namespace
} // namespace zelvano
