/*
 * Checks the cycle model's free functions: the three standard periods with their names, colours
 * and settings keys, the angular frequency of a period, the extended sine, and how dates become
 * the day count d and birth fraction s that cycleValue combines with a moment t. Periods are
 * integers in ten-thousandths of a day, so omega(p) is 2π·10000/p. The tests bear out that
 * cycleValue(om, d, s, t) is the sine of om·(d − s + t). Only calendar dates feed d, and only the
 * clock time feeds s.
 */
#include "chart/CycleModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelvano {
namespace {

TEST(CycleModel, StandardPeriodsNamesAndColours)
{
    EXPECT_EQ(StandardPeriods[CycleKind::Physical], 236884u);
    EXPECT_EQ(StandardPeriods[CycleKind::Emotional], 284261u);
    EXPECT_EQ(StandardPeriods[CycleKind::Intellectual], 331638u);
    EXPECT_EQ(cycleName(CycleKind::Physical), "физический");
    EXPECT_EQ(cycleName(CycleKind::Emotional), "эмоциональный");
    EXPECT_EQ(cycleName(CycleKind::Intellectual), "интеллектуальный");
    EXPECT_EQ(cycleColor(CycleKind::Physical), (Rgb{0, 0, 255}));
    EXPECT_EQ(cycleColor(CycleKind::Emotional), (Rgb{255, 0, 0}));
    EXPECT_EQ(cycleColor(CycleKind::Intellectual), (Rgb{0, 128, 0}));
    EXPECT_EQ(cycleSettingsName(CycleKind::Physical), "FT");
    EXPECT_EQ(cycleSettingsName(CycleKind::Emotional), "ET");
    EXPECT_EQ(cycleSettingsName(CycleKind::Intellectual), "IT");
}

TEST(CycleModel, OmegaOfTheStandardPeriodsAndTheBounds)
{
    // 2π/23.6884 days ≈ 0.265243; the tolerance holds the six places written.
    EXPECT_NEAR(omega(236884), 0.265243, 5e-7);
    EXPECT_NEAR(omega(284261), 0.221036, 5e-7);
    EXPECT_NEAR(omega(331638), 0.189459, 5e-7);
    // The editors' bounds: half a day and just under a hundred days.
    EXPECT_NEAR(omega(MinPeriod), 4 * M_PI, 1e-12);
    EXPECT_TRUE(std::isfinite(omega(MaxPeriod)));
    // A period of 99.9999 days puts MaxPeriod at 999999 ten-thousandths.
    EXPECT_NEAR(omega(MaxPeriod), 2 * M_PI / 99.9999, 1e-12);
}

TEST(CycleModel, ReducedSineMatchesTheLibrarySine)
{
    // Ages up to three centuries in days, times the largest angular frequency.
    for (Extended x = -14000; x < 14000; x += 0.7390851332151607L) {
        // An irregular step over ±14000 compares sinExtended with sin of the same Extended
        // argument to 1e-17. Dividing by 8192 repeats the check on small arguments with a tighter
        // bound.
        ASSERT_LT(fabs(sinExtended(x) - sin(x)), 1e-17L) << static_cast<double>(x);
        ASSERT_LT(fabs(sinExtended(x / 8192) - sin(x / 8192)), 1e-18L) << static_cast<double>(x);
    }
}

TEST(CycleModel, WorkedExamplePhysicalValueTenDaysAfterBirth)
{
    const double d = dayCount(DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 14));
    EXPECT_EQ(d, 10.0);
    const Extended s = birthFraction(DateSerial::fromDateTime(2004, 8, 4, 0, 0, 0));
    EXPECT_EQ(s, 0.0L);
    // With s = 0 and t = 0 the value is sin(0.265243 × 10) = sin(2.65243) ≈ 0.4699.
    EXPECT_NEAR(static_cast<double>(cycleValue(omega(236884), d, s, 0)), 0.4699, 5e-5);
}

struct DayCountCase {
    const char* name;
    DateSerial birth;
    DateSerial start;
    double expected;
};

TEST(CycleModel, DayCountUsesCalendarDatesOnly)
{
    // dayCount is the start's calendar date minus the birth's, so hours never shift it: 23:00 to
    // 06:00 ten days on still gives 10. A birth after the start gives a negative count.
    // DateSerial(-1.25), which is 1899-12-29 06:00, counts as 1899-12-29.
    const DayCountCase cases[] = {
        {"same day", DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 4), 0},
        {"birth one day later", DateSerial::fromDate(2004, 8, 5), DateSerial::fromDate(2004, 8, 4), -1},
        {"birth ten days later", DateSerial::fromDate(2004, 8, 14), DateSerial::fromDate(2004, 8, 4), -10},
        {"late birth hour, early start hour", DateSerial::fromDateTime(2004, 8, 4, 23, 0, 0),
         DateSerial::fromDateTime(2004, 8, 14, 6, 0, 0), 10},
        {"early birth hour, late start hour", DateSerial::fromDateTime(2004, 8, 4, 1, 0, 0),
         DateSerial::fromDateTime(2004, 8, 14, 23, 59, 59), 10},
        {"times reversed, birth later", DateSerial::fromDateTime(2004, 8, 14, 23, 0, 0),
         DateSerial::fromDateTime(2004, 8, 4, 1, 0, 0), -10},
        {"born before day zero", DateSerial::fromDate(1899, 12, 29), DateSerial::fromDate(1899, 12, 31), 2},
        {"born before day zero with a time", DateSerial(-1.25), DateSerial::fromDate(1899, 12, 31), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dayCount(c.birth, c.start), c.expected) << c.name;
}

TEST(CycleModel, BirthFractionCountsWholeSecondsAfterMillisecondRounding)
{
    // A moment on day 38203 (2004-08-04), that many seconds after midnight.
    const auto at = [](double seconds) { return DateSerial(38203 + seconds / 86400); };
    // 36930.9996 s rounds to 36931.000 at the millisecond before seconds are taken, so it joins
    // 36931 rather than truncating.
    EXPECT_EQ(birthFraction(at(36930.9996)), birthFraction(at(36931)));
    EXPECT_EQ(birthFraction(at(36930.900)), birthFraction(at(36930)));
    EXPECT_EQ(birthFraction(at(36930)), 36930.0L / 86400);
    // Only the time of day counts, not the date the time field carries.
    EXPECT_EQ(birthFraction(DateSerial(38203.25)), birthFraction(DateSerial(12.25)));
    // Before day 0 the fraction's magnitude is the time, so -1.25 carries 06:00, a quarter day.
    EXPECT_EQ(birthFraction(DateSerial(-1.25)), 0.25L);
}

TEST(CycleModel, BornAtNoonOnTheStartDateCrossesZeroRisingHalfADayIn)
{
    // d = 0 and s = 0.5, so the argument om·(t − 0.5) is negative at t = 0, zero at noon and
    // positive just after, for every period.
    const double d = dayCount(DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 4));
    const Extended s = birthFraction(DateSerial::fromDateTime(2004, 8, 4, 12, 0, 0));
    for (CycleKind k : AllCycles) {
        const double om = omega(StandardPeriods[k]);
        EXPECT_LT(cycleValue(om, d, s, 0), 0);
        EXPECT_EQ(cycleValue(om, d, s, 0.5L), 0);
        EXPECT_GT(cycleValue(om, d, s, 0.6L), 0);
    }
}

} // namespace
} // namespace zelvano
