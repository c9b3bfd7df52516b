/*
 * Checks the two-person compatibility function and the name shown for a person. The first suite
 * works the formula out on its own: the moments' difference in days comes from the standard
 * library's calendar, and each cycle's percent is 100 × (1 + cos(2π·Δ/period)) / 2, rounded once.
 * The second suite uses periods of 20, 40 and 10 days with whole, half and quarter periods apart,
 * so the expected values can be written out by hand. A last test checks that an empty name falls
 * back to the birth date.
 */
#include "chart/Compatibility.h"

#include "chart/Comparison.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace zelvano {
namespace {

// A moment given as calendar fields, turned both into the library's DateSerial values and into
// plain seconds for the formula.
struct Moment {
    int year, month, day, hour, minute, second;

    DateSerial date() const { return DateSerial::fromDate(year, month, day); }
    DateSerial time() const { return DateSerial::fromDateTime(year, month, day, hour, minute, second); }
    /// Seconds on the proleptic Gregorian time line, counted by the standard library.
    double seconds() const
    {
        using namespace std::chrono;
        // sys_days counts from the Unix epoch and goes negative before it, as in the 1700 case;
        // the epoch cancels when two moments are subtracted.
        const sys_days d{std::chrono::year(year) / month / day};
        return static_cast<double>(d.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 + second;
    }
};

struct CompatibilityCase {
    const char* name;
    Moment first;
    Moment second;
    Periods periods;
};

void PrintTo(const CompatibilityCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompatibilityTable : public ::testing::TestWithParam<CompatibilityCase> {};

// Against the formula worked out plainly in double precision from the standard library's
// calendar: the per-cycle values and their mean, each rounded once.
TEST_P(CompatibilityTable, MatchesTheFormulaWorkedOutIndependently)
{
    const CompatibilityCase c = GetParam();
    // Negative when the second person was born first; cos is even, so the percents come out the
    // same as with the order swapped.
    const double deltaDays = (c.second.seconds() - c.first.seconds()) / 86400;
    double sum = 0;
    const Compatibility got =
        compatibility(c.first.date(), c.first.time(), c.second.date(), c.second.time(), c.periods);
    for (CycleKind k : AllCycles) {
        // Periods are held in ten-thousandths of a day, so 200000 is 20 days. Zero apart gives
        // 100, half a period 0, a quarter 50.
        const double percent = 100 * (1 + std::cos(2 * std::numbers::pi * deltaDays / (c.periods[k] / 10000.0))) / 2;
        // Skips cases whose exact percent sits within 1e-6 of a half, where rounding could go
        // either way on a tiny difference.
        ASSERT_GT(std::fabs(percent - std::floor(percent) - 0.5), 1e-6) << "a case too close to a half";
        EXPECT_EQ(got[k], std::lround(percent)) << static_cast<int>(k);
        sum += percent;
    }
    // The mean is taken of the unrounded percents; for TwentyDaysEarlier, 100, 0 and 100 give
    // 66.67, shown as 67.
    EXPECT_EQ(got.overall, std::lround(sum / 3));
}

constexpr Periods Twenty{{200000, 400000, 100000}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CompatibilityTable, ::testing::Values(
    CompatibilityCase{"YearsApartStandard",     {1990, 3, 15, 7, 45, 30}, {1992, 11, 2, 18, 10, 0},  StandardPeriods},
    CompatibilityCase{"SecondBornFirst",        {1992, 11, 2, 18, 10, 0}, {1990, 3, 15, 7, 45, 30},  StandardPeriods},
    CompatibilityCase{"HoursApartSameDay",      {2004, 8, 4, 0, 0, 0},    {2004, 8, 4, 13, 20, 0},   StandardPeriods},
    CompatibilityCase{"BeforeEighteenNinetyNine", {1850, 6, 1, 6, 30, 0}, {1899, 12, 29, 21, 15, 45}, StandardPeriods},
    CompatibilityCase{"CenturiesApartOwnPeriods", {1700, 1, 1, 12, 0, 0}, {2026, 12, 16, 9, 5, 7},   Periods{{5000, 999999, 123457}}},
    CompatibilityCase{"SevenAndAHalfDays",      {2000, 1, 1, 0, 0, 0},    {2000, 1, 8, 12, 0, 0},    Twenty}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ExactCase {
    const char* name;
    Moment second;
    int physical, emotional, intellectual, overall;
};

void PrintTo(const ExactCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompatibilityExact : public ::testing::TestWithParam<ExactCase> {};

// Whole and half periods apart give exactly 100 % and 0 %, a quarter period 50 %; with periods
// of 20, 40 and 10 days. Born at the same moment is 100 % whatever the periods.
TEST_P(CompatibilityExact, WholeHalfAndQuarterPeriods)
{
    const ExactCase c = GetParam();
    // Every exact case is measured from this moment.
    const Moment first{2000, 1, 1, 6, 0, 0};
    const Compatibility got = compatibility(first.date(), first.time(), c.second.date(), c.second.time(), Twenty);
    EXPECT_EQ(got[CycleKind::Physical], c.physical);
    EXPECT_EQ(got[CycleKind::Emotional], c.emotional);
    EXPECT_EQ(got[CycleKind::Intellectual], c.intellectual);
    // For FiveDaysLater: 5 of 20 days is a quarter (50), 5 of 40 an eighth (85.36 → 85), 5 of 10 a
    // half (0); the mean 45.12 rounds to 45.
    EXPECT_EQ(got.overall, c.overall);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CompatibilityExact, ::testing::Values(
    ExactCase{"SameMoment",        {2000, 1, 1, 6, 0, 0},   100, 100, 100, 100},
    ExactCase{"TenDaysLater",      {2000, 1, 11, 6, 0, 0},    0,  50, 100,  50},
    ExactCase{"TwentyDaysEarlier", {1999, 12, 12, 6, 0, 0}, 100,   0, 100,  67},
    ExactCase{"FiveDaysLater",     {2000, 1, 6, 6, 0, 0},    50,  85,   0,  45},
    // 99.653, 99.913 and 98.618 %: their mean 99.395 is 99, the mean of the rounded values 100.
    ExactCase{"NineHoursLater",    {2000, 1, 1, 15, 0, 0},  100, 100,  99,  99}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ShownName, ANameAsGivenAPersonWithoutOneByTheBirthDate)
{
    EXPECT_EQ(shownName("Анна", DateSerial::fromDate(1990, 3, 15)), "Анна");
    // The clock time is dropped and the date is shown as day.month.year with two-digit day and
    // month.
    EXPECT_EQ(shownName("", DateSerial::fromDateTime(1990, 3, 5, 7, 45, 0)), "05.03.1990");
    EXPECT_EQ(shownName("", DateSerial::fromDate(1899, 12, 29)), "29.12.1899");
}

} // namespace
} // namespace zelvano
