/*
 * Pins down DateSerial's encoding: a floating day count from 1899-12-30 whose whole part is the
 * date and whose fraction is the time of day. It also covers the calendar arithmetic on that
 * count, then the texts built by dateText, dayText and clockTime. Before day 0 the value grows
 * more negative with the time: -1.25 is 1899-12-29 at 06:00, the date from the whole part and the
 * time from the fraction's magnitude, not from a floor. Decoding rounds to the millisecond first,
 * which can carry a moment into the next day. Month lengths, addDays and wholeDaysBetween are
 * checked on both sides of day 0.
 */
#include "chart/DateSerial.h"
#include "chart/DateTexts.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

TEST(DateSerial, EncodesDaysSinceTheEpochWithNegativeDatesBefore)
{
    EXPECT_EQ(DateSerial::fromDate(1899, 12, 30).value(), 0);
    EXPECT_EQ(DateSerial::fromDate(2004, 8, 4).value(), 38203);
    EXPECT_EQ(DateSerial::fromDateTime(2004, 8, 4, 6, 0, 0).value(), 38203.25);
    EXPECT_EQ(DateSerial::fromDateTime(1899, 12, 29, 6, 0, 0).value(), -1.25);
    EXPECT_EQ(DateSerial::fromDateTime(1899, 12, 30, 12, 0, 0).value(), 0.5);
    // Day 2 is 1900-01-01, and 1800–1899 holds 36524 days with 24 leap days (1800 is not leap),
    // giving 2 − 36524.
    EXPECT_EQ(DateSerial::fromDate(1800, 1, 1).value(), -36522);
}

// One row: a serial value and the date and milliseconds after midnight it must decode to.
struct DecodeCase {
    double value;
    CalendarDate date;
    std::int64_t msOfDay;
};

TEST(DateSerial, DecodesDateAndTimeOfDayRoundedToTheMillisecond)
{
    // -0.5 has whole part 0, so it is 1899-12-30 at 12:00. In the midnight rows, 0.4 ms short
    // rounds to 86400000 ms, so the date moves on and msOfDay wraps to 0. Below day 0, day −1
    // rolls into day 0.
    const DecodeCase cases[] = {
        {38203, {2004, 8, 4}, 0},
        {38203.25, {2004, 8, 4}, 6 * 3600000},
        {-1.25, {1899, 12, 29}, 6 * 3600000},
        {-0.5, {1899, 12, 30}, 12 * 3600000},
        {-36522, {1800, 1, 1}, 0},
        {2, {1900, 1, 1}, 0},
        {38046, {2004, 2, 29}, 0},
        // Half a millisecond before midnight rounds up into the next day, on both sides of day 0.
        {38203 + (86400000 - 0.4) / 86400000.0, {2004, 8, 5}, 0},
        {-1 - (86400000 - 0.4) / 86400000.0, {1899, 12, 30}, 0},
        {2958465, {9999, 12, 31}, 0},
        {-53688, {1753, 1, 1}, 0},
    };
    for (const auto& c : cases) {
        const DateSerial d(c.value);
        EXPECT_EQ(d.calendarDate(), c.date) << c.value;
        EXPECT_EQ(d.msOfDay(), c.msOfDay) << c.value;
    }
}

TEST(DateSerial, SecondOfTheDayDropsMillisecondsAfterRounding)
{
    const auto at = [](double seconds) { return DateSerial(38203 + seconds / 86400); };
    // Same rule as birthFraction: round to the millisecond, then drop the milliseconds. 86399.999
    // is already a whole millisecond and stays 86399.
    EXPECT_EQ(at(36930.9996).secondOfDay(), 36931);
    EXPECT_EQ(at(36930.900).secondOfDay(), 36930);
    EXPECT_EQ(at(86399.999).secondOfDay(), 86399);
    // The fraction's magnitude 0.25 is 21600 s, 06:00.
    EXPECT_EQ(DateSerial(-1.25).secondOfDay(), 21600);
}

TEST(DateSerial, MonthLengthsAndLastDayOfMonth)
{
    // Gregorian leap rules: 1900, divisible by 100, has a 28-day February, while 2000, divisible
    // by 400, has 29.
    EXPECT_EQ(DateSerial::fromDate(2004, 2, 10).daysInMonth(), 29);
    EXPECT_EQ(DateSerial::fromDate(2003, 2, 10).daysInMonth(), 28);
    EXPECT_EQ(DateSerial::fromDate(1900, 2, 1).daysInMonth(), 28);
    EXPECT_EQ(DateSerial::fromDate(2000, 2, 1).daysInMonth(), 29);
    EXPECT_EQ(DateSerial::fromDate(2004, 9, 30).daysInMonth(), 30);
    EXPECT_EQ(DateSerial::fromDate(1899, 12, 29).daysInMonth(), 31);

    // The last day comes back at its last millisecond, 23:59:59.999.
    const DateSerial last = DateSerial::fromDate(2004, 2, 10).lastDayOfMonth();
    EXPECT_EQ(last.calendarDate(), (CalendarDate{2004, 2, 29}));
    EXPECT_EQ(last.msOfDay(), 86399999);
    EXPECT_EQ(DateSerial::fromDate(1899, 11, 20).lastDayOfMonth().calendarDate(), (CalendarDate{1899, 11, 30}));
}

TEST(DateSerial, AddDaysMovesOnlyTheDateAcrossDayZero)
{
    EXPECT_EQ(DateSerial(38203).addDays(31).calendarDate(), (CalendarDate{2004, 9, 4}));
    EXPECT_EQ(DateSerial(38203.25).addDays(-1).value(), 38202.25);
    // Only the date moves and the time stays. 1899-12-29 06:00 two days on is 1899-12-31 06:00,
    // value 1.25, whereas adding 2 to the raw value would give 0.75, 1899-12-30 18:00.
    EXPECT_EQ(DateSerial(-1.25).addDays(2).value(), 1.25);
    // Backwards across day 0: 1899-12-31 06:00 minus three days is 1899-12-28 06:00, encoded
    // -2.25.
    EXPECT_EQ(DateSerial(1.25).addDays(-3).value(), -2.25);
    EXPECT_EQ(DateSerial(-1.25).addDays(2).calendarDate(), (CalendarDate{1899, 12, 31}));
}

TEST(DateSerial, WholeDaysBetweenTruncatesTheDistance)
{
    const DateSerial aug14 = DateSerial::fromDate(2004, 8, 14);
    EXPECT_EQ(DateSerial::wholeDaysBetween(aug14, DateSerial::fromDate(2004, 8, 4)), 10);
    EXPECT_EQ(DateSerial::wholeDaysBetween(DateSerial::fromDate(2004, 8, 4), aug14), 10);
    // 2004-09-14 00:00 to 2004-09-30 23:59:59.999 is about 16.99 days, truncated to 16.
    EXPECT_EQ(DateSerial::wholeDaysBetween(DateSerial::fromDate(2004, 9, 14),
                                           DateSerial::fromDate(2004, 9, 14).lastDayOfMonth()),
              16);
    // Before day 0 the distance is still the one on the time line.
    EXPECT_EQ(DateSerial::wholeDaysBetween(DateSerial::fromDate(1899, 11, 20),
                                           DateSerial::fromDate(1899, 11, 20).lastDayOfMonth()),
              10);
    // The distance comes from the decoded moments, not the raw values. In the November 1899 case,
    // −40 and about −30.99999 differ by only 9.00001, but the time line gives 10.99999 days, hence
    // 10. Here 1899-12-29 06:00 to 1899-12-31 06:00 is two days exactly.
    EXPECT_EQ(DateSerial::wholeDaysBetween(DateSerial(-1.25), DateSerial(1.25)), 2);
}

// English long forms as QLocale::toString() writes the same patterns: quoted text, doubled
// quotes, two-digit fields and a lone y, which is no field. Weekdays before 1899-12-30 too.
TEST(DateTexts, EnglishPatternsReadAsQtWritesThem)
{
    // One row: a pattern, the date and the text it must give.
    struct Case {
        const char* pattern;
        DateSerial date;
        const char* text;
    };
    const DateSerial march = DateSerial::fromDate(2026, 3, 1);
    const Case cases[] = {
        {"d 'of' MMMM yyyy", march, "1 of March 2026"},
        {"dd/MM/yy", march, "01/03/26"},
        {"''yyyy''", march, "'2026'"},
        {"'it''s' d", march, "it's 1"},
        {"M/d/y", march, "3/1/y"},
        {"dddd, d MMMM yyyy", DateSerial::fromDate(1899, 12, 24), "Sunday, 24 December 1899"},
        {"dddd", DateSerial::fromDate(1899, 12, 30), "Saturday"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateText(c.date, DateWording{Language::English, c.pattern}), c.text) << c.pattern;
    // The default DateWording writes the weekday name then dd.MM.yyyy, for the same Sunday as
    // above.
    EXPECT_EQ(dayText(DateSerial::fromDate(1899, 12, 24), DateWording{}), "воскресенье, 24.12.1899");
    EXPECT_EQ(clockTime(0), "00:00");
    // clockTime takes minutes after midnight: 1439 is 23 h 59 min.
    EXPECT_EQ(clockTime(1439), "23:59");
}

} // namespace
} // namespace zelvano
