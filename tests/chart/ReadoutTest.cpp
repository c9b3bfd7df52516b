/*
 * Checks readAt and dayReadout against the cycle formula, the drawn chart and a separate
 * bisection. readAt gives, for each cycle at a moment t in days from the start date, the value,
 * trend, phase, period in days and the crossings either side. dayReadout lists a day's zero
 * crossings with their minute and counts the critical cycles. Expectations use the age at t: start
 * date minus birth date, minus the birth time's fraction of a day, plus t. Phase is that age
 * reduced into [0, period). The People table rebuilds the age by hand, and a separate test checks
 * those hand-written numbers against the calendar.
 */
#include "chart/Readout.h"
#include "chart/ChartRenderer.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace zelvano {
namespace {

// Physical at half a day, emotional at 99.9999 days, intellectual at the standard physical period
// of 23.6884 days.
constexpr Periods Extreme{{MinPeriod, MaxPeriod, 236884}};

// The worked example's dates with a birth time of 12:30: the age at t = 0 is 9.479166… days.
Biorhythm halfPastTwelve(const Periods& periods)
{
    // The birth time is carried on day 0 at 12:30, so the age is 10 − 12.5/24 = 9.479166… days at
    // t = 0.
    return Biorhythm(DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(1899, 12, 30, 12, 30, 0),
                     DateSerial::fromDate(2004, 8, 14), periods);
}

// One cycle's expected value, trend and phase.
struct Expected {
    double value;
    bool rising;
    double phase;
};

struct MomentCase {
    const char* name;
    Periods periods;
    double t;
    Expected cycles[3]; ///< physical, emotional, intellectual
};

// clang-format off
const MomentCase Moments[] = {
    {"standard at the start", StandardPeriods, 0.0,
     {{0.586968095, false, 9.479166667}, {0.86560513, false, 9.479166667}, {0.974767658, false, 9.479166667}}},
    {"standard at 06:00", StandardPeriods, 0.25,
     {{0.532031542, false, 9.729166667}, {0.836628303, false, 9.729166667}, {0.96310555, false, 9.729166667}}},
    {"standard a week on", StandardPeriods, 7.5,
     {{-0.978284154, false, 16.979166667}, {-0.574023222, false, 16.979166667}, {-0.075194762, false, 16.979166667}}},
    {"standard at the end of 31 days", StandardPeriods, 30.99,
     {{-0.966027582, false, 16.780766667}, {0.461463348, false, 12.043066667}, {0.982616965, true, 7.305366667}}},
    {"standard before the start", StandardPeriods, -12.75,
     {{-0.762757208, true, 20.417566667}, {-0.661615532, true, 25.155266667}, {-0.580782259, true, 29.892966667}}},
    {"extreme at the start", Extreme, 0.0,
     {{-0.258819045, true, 0.479166667}, {0.561000744, true, 9.479166667}, {0.586968095, false, 9.479166667}}},
    {"extreme at 06:00", Extreme, 0.25,
     {{0.258819045, false, 0.229166667}, {0.573934305, true, 9.729166667}, {0.532031542, false, 9.729166667}}},
    {"extreme at the end of 31 days", Extreme, 30.99,
     {{-0.377840787, true, 0.469166667}, {0.563682538, false, 40.469166667}, {-0.966027582, false, 16.780766667}}},
    {"extreme before the start", Extreme, -12.75,
     {{0.258819045, false, 0.229166667}, {-0.204069122, true, 96.729066667}, {-0.762757208, true, 20.417566667}}},
};
// clang-format on

TEST(Readout, ValuesTrendsAndPhasesAtMoments)
{
    // At t = 30.99 the age is 40.469166…, so the physical phase is 40.469166 − 23.6884 =
    // 16.780766. At t = −12.75 the age −3.270833 maps to 23.6884 − 3.270833 = 20.417566, so
    // negative ages also land in [0, period). With the half-day period, 9.479166 reduces to
    // 0.479166.
    for (const MomentCase& c : Moments) {
        const Reading r = readAt(halfPastTwelve(c.periods), c.t);
        for (CycleKind k : AllCycles) {
            const auto i = static_cast<std::size_t>(k);
            const CycleReading& got = r.cycles[i];
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(cycleName(k)));
            EXPECT_EQ(got.cycle, k);
            EXPECT_NEAR(static_cast<double>(got.value), c.cycles[i].value, 1e-9);
            EXPECT_EQ(got.rising, c.cycles[i].rising);
            EXPECT_NEAR(static_cast<double>(got.phase), c.cycles[i].phase, 1e-9);
            // Periods are held in ten-thousandths of a day.
            EXPECT_NEAR(static_cast<double>(got.period), c.periods[k] / 10000.0, 1e-12);
            // The previous crossing may equal t; the next one lies strictly after it.
            EXPECT_LE(got.previousCrossing, c.t);
            EXPECT_GT(got.nextCrossing, c.t);
        }
    }
}

TEST(Readout, WorkedExamplePhysicalValue)
{
    const Biorhythm model(DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 4),
                          DateSerial::fromDate(2004, 8, 14), StandardPeriods);
    // Birth at midnight on 2004-08-04, start ten days on: sin(2π/23.6884 × 10).
    EXPECT_NEAR(static_cast<double>(readAt(model, 0).cycles[0].value), 0.4699, 5e-5);
}

TEST(Readout, ValueIsWhatTheCurveDrawsInEveryColumn)
{
    const ChartInputs in{31, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(1899, 12, 30, 12, 30, 0),
                         DateSerial::fromDate(2004, 8, 14), StandardPeriods};
    test::RecordingCanvas canvas;
    renderChart(canvas, 631, 302, in);
    const Biorhythm model(in.birthDate, in.birthTime, in.startDate, in.periods);
    // The chart is taken as a plot 80% of the height below a 7% top margin. That gives a centre at
    // 21.14 + 120.8 = 141.94 and an amplitude one pixel short of the half height, 119.8.
    const Extended centre = 0.07L * 302 + 0.8L * 302 / 2;
    const Extended amplitude = 0.8L * 302 / 2 - 1;
    for (CycleKind k : AllCycles) {
        std::vector<int> drawn;
        // Only LineTo calls in this cycle's colour count, and one per column is expected.
        for (const auto& call : canvas.callsOf(test::RecordingCanvas::Op::LineTo))
            if (call.color == cycleColor(k))
                drawn.push_back(call.y1);
        ASSERT_EQ(drawn.size(), 631u);
        for (int x = 0; x < 631; ++x) {
            // Column x shows the moment 31/631·x days, and the pixel row is rounded half to even.
            const Extended t = static_cast<Extended>(31) / 631 * x;
            EXPECT_EQ(roundEven(centre - readAt(model, t).cycles[static_cast<std::size_t>(k)].value * amplitude),
                      drawn[static_cast<std::size_t>(x)])
                << cycleName(k) << " x=" << x;
        }
    }
}

TEST(Readout, EveryCycleCrossesUpwardAtNoonOfTheBirthDay)
{
    // Born on the start date at 12:00: all three cross zero upward at t = 0.5.
    const Biorhythm model(DateSerial::fromDate(2004, 8, 14), DateSerial::fromDateTime(1899, 12, 30, 12, 0, 0),
                          DateSerial::fromDate(2004, 8, 14), StandardPeriods);
    // The start date is the birth date and birth is at 12:00, so age = t − 0.5. Every cycle
    // therefore crosses upward at t = 0.5, minute 720 of day 0.
    const DayReadout day = dayReadout(model, 0);
    EXPECT_EQ(day.criticalCycles, 3);
    ASSERT_EQ(day.crossings.size(), 3u);
    for (const Crossing& c : day.crossings) {
        EXPECT_EQ(c.t, 0.5L);
        EXPECT_TRUE(c.upward);
        EXPECT_EQ(c.day, 0);
        EXPECT_EQ(c.minute, 12 * 60);
    }
    for (const CycleReading& c : day.atStart.cycles) {
        EXPECT_LT(c.value, 0);
        EXPECT_TRUE(c.rising);
    }
    // Every standard half period exceeds eleven days, so day 1 holds no crossing.
    EXPECT_EQ(dayReadout(model, 1).criticalCycles, 0);
}

TEST(Readout, HalfDayPeriodCrossesFourTimesADay)
{
    // Born at 03:00, so that no crossing lies on a midnight.
    const Biorhythm model(DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(1899, 12, 30, 3, 0, 0),
                          DateSerial::fromDate(2004, 8, 14), Periods{{MinPeriod, MaxPeriod, MaxPeriod}});
    // On day 3 the age runs from 12.875 to 13.875. The half-day cycle is zero at each quarter day,
    // t = 3.125, 3.375, 3.625 and 3.875, upward where the age is a multiple of 0.5 (13.0, 13.5).
    // The 99.9999-day cycles have no zero in that span.
    const DayReadout day = dayReadout(model, 3);
    ASSERT_EQ(day.crossings.size(), 4u);
    const int minutes[] = {180, 540, 900, 1260};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(day.crossings[i].cycle, CycleKind::Physical);
        EXPECT_EQ(day.crossings[i].upward, i % 2 == 0);
        EXPECT_EQ(day.crossings[i].day, 3);
        EXPECT_EQ(day.crossings[i].minute, minutes[i]);
        EXPECT_NEAR(static_cast<double>(day.crossings[i].t), 3 + minutes[i] / 1440.0, 1e-12);
    }
    EXPECT_EQ(day.criticalCycles, 1);
    EXPECT_TRUE(day.isCritical(CycleKind::Physical));
    EXPECT_FALSE(day.isCritical(CycleKind::Emotional));
}

TEST(Readout, DayAndMinuteOfAMoment)
{
    // dayOf floors, so −0.25 falls in day −1.
    EXPECT_EQ(dayOf(0), 0);
    EXPECT_EQ(dayOf(2.999L), 2);
    EXPECT_EQ(dayOf(-0.25L), -1);
    // dayOfTicks floors as well: one tick before 0 is day −1, and −Day is day −1's first tick.
    constexpr Biorhythm::Ticks Day = Biorhythm::TicksPerDay;
    EXPECT_EQ(Biorhythm::dayOfTicks(-1), -1);
    EXPECT_EQ(Biorhythm::dayOfTicks(-Day), -1);
    EXPECT_EQ(Biorhythm::dayOfTicks(Day - 1), 0);
    // A quarter day before t = 0 is 18:00 of day −1.
    EXPECT_EQ(Biorhythm::minuteOfTicks(-Day / 4), 18 * 60);
    // Ticks within a minute are dropped.
    EXPECT_EQ(Biorhythm::minuteOfTicks(10 * Day + (14 * 60 + 32) * Biorhythm::TicksPerMinute + 30), 14 * 60 + 32);
    EXPECT_EQ(Biorhythm::minuteOfTicks(Day - 1), 1439);
}

TEST(Readout, CrossingOnAMidnightBelongsToTheDayItStarts)
{
    // Whole-day periods and a birth at 00:00 put crossings exactly on midnights, also before birth.
    const Periods whole{{230000, 280000, 330000}};
    const Biorhythm after(DateSerial::fromDate(2000, 1, 1), DateSerial::fromDate(2000, 1, 1),
                          DateSerial::fromDate(2000, 1, 1), whole);
    // No zero lies in [22, 23): the one at 23.0 opens day 23 rather than closing day 22.
    EXPECT_EQ(dayReadout(after, 22).criticalCycles, 0);
    const DayReadout day23 = dayReadout(after, 23);
    ASSERT_EQ(day23.crossings.size(), 1u);
    EXPECT_EQ(day23.crossings[0].cycle, CycleKind::Physical);
    EXPECT_EQ(day23.crossings[0].minute, 0);
    EXPECT_EQ(day23.crossings[0].t, 23.0L);
    // The previous crossing is inclusive, so at t = 23 it is 23 itself.
    EXPECT_EQ(readAt(after, 23).cycles[0].previousCrossing, 23.0L);

    // Born 23 days after the start, so age = t − 23. The zero at t = 0 belongs to day 0, and day
    // −1 has none.
    const Biorhythm before(DateSerial::fromDate(2000, 1, 24), DateSerial::fromDate(2000, 1, 1),
                           DateSerial::fromDate(2000, 1, 1), whole);
    EXPECT_TRUE(dayReadout(before, 0).isCritical(CycleKind::Physical));
    EXPECT_FALSE(dayReadout(before, -1).isCritical(CycleKind::Physical));
}

// An independent look at the crossings: the value from the calendar dates and the clock time
// written out by hand, with the library sine, and a sign change found by bisection.
struct Person {
    const char* name;
    DateSerial birthDate;
    // Only its clock time counts; its date part is ignored.
    DateSerial birthTime;
    int birthSecond; ///< the birth time's second of the day, written out
    DateSerial startDate;
    long long startMinusBirthDays; ///< written out
    Periods periods;
};

// clang-format off
const Person People[] = {
    {"worked example, 12:30", DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(1899, 12, 30, 12, 30, 0),
     45000, DateSerial::fromDate(2004, 8, 14), 10, StandardPeriods},
    {"born 1850, 12:30", DateSerial::fromDate(1850, 3, 1), DateSerial::fromDateTime(1899, 12, 30, 12, 30, 0),
     45000, DateSerial::fromDate(2026, 12, 16), 64573, StandardPeriods},
    {"born 1899-12-29 carrying 06:00, time stored before day 0", DateSerial(-1.25), DateSerial(-3.75),
     18 * 3600, DateSerial::fromDate(1899, 12, 31), 2, StandardPeriods},
    {"born 1700, start 1800, 23:59:59", DateSerial::fromDate(1700, 1, 1), DateSerial::fromDateTime(1899, 12, 30, 23, 59, 59),
     86399, DateSerial::fromDate(1800, 1, 1), 36524, Periods{{MinPeriod, MaxPeriod, 123457}}},
    {"born after the start", DateSerial::fromDate(2030, 5, 5), DateSerial::fromDateTime(1899, 12, 30, 7, 7, 7),
     7 * 3600 + 7 * 60 + 7, DateSerial::fromDate(2026, 12, 16), -1236, Extreme},
};
// clang-format on

/// The first sign change of f strictly after (step > 0) or at or before (step < 0) t.
Extended bisectCrossing(const std::function<Extended(Extended)>& f, Extended t, Extended step)
{
    // Starts from t itself. A forward search looks for a change of sign from there; for a backward
    // search, t counts when it is itself a zero.
    Extended a = t;
    Extended b = t + step;
    // Matches previousCrossing, which may equal t.
    if (step < 0 && f(a) == 0)
        return a;
    // Walks by step until the sign at b differs from the sign at a or b is an exact zero; a zero
    // counts as non-negative in the comparison.
    while ((f(a) < 0) == (f(b) < 0) && f(b) != 0) {
        a = b;
        b += step;
    }
    if (f(b) == 0)
        return b;
    // 80 halvings shrink the bracket by 2^80, far below a minute for every step used here.
    for (int i = 0; i < 80; ++i) {
        const Extended m = (a + b) / 2;
        ((f(m) < 0) == (f(a) < 0) ? a : b) = m;
    }
    return (a + b) / 2;
}

TEST(Readout, CrossingsAgreeWithABisectionToAMinute)
{
    // One minute in days, the tolerance for every crossing.
    constexpr Extended Minute = 1.0L / 1440;
    constexpr Extended TwoPi = 6.283185307179586477L;
    for (const Person& p : People) {
        const Biorhythm model(p.birthDate, p.birthTime, p.startDate, p.periods);
        for (CycleKind k : AllCycles) {
            const Extended period = p.periods[k] / 10000.0L;
            // Age at t = 0: whole days between the dates minus the birth second as a fraction of a
            // day. For the worked example that is 10 − 45000/86400 = 9.479166….
            const Extended age0 = static_cast<Extended>(p.startMinusBirthDays) - p.birthSecond / 86400.0L;
            // The library sine of 2π/period × age, independent of the model's reduced sine.
            const auto f = [&](Extended t) { return sin(TwoPi / period * (age0 + t)); };
            // 22 moments from −40.3 to 39.4, on both sides of the start.
            for (Extended t = -40.3L; t < 40; t += 3.7L) {
                const CycleReading r = readAt(model, t).cycles[static_cast<std::size_t>(k)];
                SCOPED_TRACE(std::string(p.name) + ", " + std::string(cycleName(k))
                             + ", t=" + std::to_string(static_cast<double>(t)));
                // Sampling well below the half period, so no pair of crossings is stepped over.
                EXPECT_NEAR(static_cast<double>(r.nextCrossing), static_cast<double>(bisectCrossing(f, t, period / 16)),
                            static_cast<double>(Minute));
                EXPECT_NEAR(static_cast<double>(r.previousCrossing),
                            static_cast<double>(bisectCrossing(f, t, -period / 16)), static_cast<double>(Minute));
            }
        }
    }
}

TEST(Readout, PeopleWrittenOutMatchTheCalendar)
{
    // The hand-written day counts above must match the calendar, or the bisection proves nothing.
    for (const Person& p : People)
        EXPECT_EQ(dayCount(p.birthDate, p.startDate), static_cast<double>(p.startMinusBirthDays)) << p.name;
    // DateSerial(-3.75) has fraction magnitude 0.75, that is 18:00, the 64800 seconds written in
    // the table.
    for (const Person& p : People)
        EXPECT_EQ(p.birthTime.secondOfDay(), p.birthSecond) << p.name;
}

} // namespace
} // namespace zelvano
