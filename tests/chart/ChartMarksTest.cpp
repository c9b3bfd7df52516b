/*
 * Checks the two kinds of marks the renderer adds over the curves: filled circles where a cycle
 * crosses its zero axis, and a grey line for the present moment. Each case renders through
 * RecordingCanvas at the window sizes for screen ratios 1 and 2. expectedCircles works out the
 * circles on its own from the birth moment and compares them with the recorded Ellipse calls.
 * Other tests check the order of the calls: the ellipses come after all curve segments and before
 * the day cells, which must be drawn with a white brush again. The today line must come right
 * after the zero axis, and removing its two calls must leave exactly the plain chart's calls.
 */
#include "chart/ChartRenderer.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace zelvano {
namespace {

using test::RecordingCanvas;
using Op = RecordingCanvas::Op;

// Periods are in ten-thousandths of a day: expectedCircles divides by 20000 to get half a period.
// These are 23, 28 and 33 whole days, so for a birth at midnight every crossing falls on a
// midnight.
constexpr Periods IntegerPeriods{{230000, 280000, 330000}};

/// The window's chart box at screen ratios 1 and 2.
struct Size {
    int width;
    int height;
};
constexpr Size Sizes[] = {{631, 302}, {1262, 604}};

enum class Column { Any, First, Last };

struct MarksCase {
    const char* name;
    DateSerial birthDate;
    DateSerial birthTime;
    DateSerial startDate;
    int days;
    Periods periods;
    // First and Last ask for a circle centred on column 0 or column W - 1, the edge cases for
    // rounding t to a column.
    Column mustHit; ///< a column the case is there to reach, at both sizes
};

// Lets gtest name a failing parameter by the case's name instead of dumping its bytes.
void PrintTo(const MarksCase& c, std::ostream* os)
{
    *os << c.name;
}

// Turns on only the critical-day mark, so the Ellipse calls are exactly the circles.
ChartInputs inputsOf(const MarksCase& c)
{
    ChartInputs in{c.days, c.birthDate, c.birthTime, c.startDate, c.periods};
    in.marks.criticalDays = true;
    return in;
}

struct Circle {
    int x1, y1, x2, y2;
    Rgb color;
    friend bool operator==(const Circle&, const Circle&) = default;
};

std::ostream& operator<<(std::ostream& os, const Circle& c)
{
    return os << "(" << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2 << ")";
}

/**
 * The circles worked out from the birth moment on the time line: crossings every half
 * period, at x = round(W · t / days), on the zero axis 0.47 H down, radius max(2, round(H / 100)),
 * each more than 2r right of the last one kept for its cycle.
 */
std::vector<Circle> expectedCircles(const MarksCase& c, Size size)
{
    // The age in days at the chart's start, down to the birth time. For example, born 2004-08-04
    // at 00:00 and starting 2004-08-14 gives 10.
    const long double age = static_cast<long double>(c.startDate.dateNumber() - c.birthDate.dateNumber())
                            - c.birthTime.secondOfDay() / 86400.0L;
    // Radius max(2, round(H / 100)): 3 at H = 302 and 6 at H = 604.
    const int r = std::max(2, static_cast<int>(std::nearbyint(size.height / 100.0L)));
    // The zero axis: round(0.47 · 302) = round(141.94) = 142.
    const int axis = static_cast<int>(std::nearbyint(0.47L * size.height));
    std::vector<Circle> out;
    for (CycleKind k : AllCycles) {
        // A crossing comes every half period. For example, 230000 / 20000 = 11.5 days.
        const long double half = c.periods[k] / 20000.0L;
        int last = -1000000;
        // Starts one half period before floor(age / half), so that a crossing exactly at the start
        // (t = 0) is not missed through rounding. Earlier crossings are skipped by t < 0.
        for (long double n = std::floor(age / half) - 1;; ++n) {
            const long double t = n * half - age;
            if (t < 0)
                continue;
            if (t >= c.days)
                break;
            // For example, t = 6.5 on 631 px over 31 days gives round(132.3) = 132.
            const int x = static_cast<int>(std::nearbyint(size.width * t / c.days));
            // A crossing whose column is within 2r of the last circle kept for the same cycle is
            // dropped. The last kept column starts far left, so the first crossing is always kept.
            if (x - last <= 2 * r)
                continue;
            // The box's right and bottom are exclusive, hence the + 1: x = 132 and r = 3 give
            // 129..136.
            out.push_back({x - r, axis - r, x + r + 1, axis + r + 1, cycleColor(k)});
            last = x;
        }
    }
    return out;
}

std::vector<Circle> drawnCircles(const RecordingCanvas& canvas)
{
    std::vector<Circle> out;
    for (const auto& call : canvas.callsOf(Op::Ellipse)) {
        // Each circle must be filled solid in its cycle's colour, the same colour as its outline.
        EXPECT_EQ(call.brush, call.color) << "filled in the cycle's colour";
        EXPECT_EQ(call.brushStyle, BrushStyle::Solid);
        out.push_back({call.x1, call.y1, call.x2, call.y2, call.color});
    }
    return out;
}

class CriticalDayMarks : public ::testing::TestWithParam<MarksCase> {};

TEST_P(CriticalDayMarks, SitOnEveryCrossingWithinTheChart)
{
    const MarksCase& c = GetParam();
    for (Size size : Sizes) {
        RecordingCanvas canvas;
        renderChart(canvas, size.width, size.height, inputsOf(c));
        const std::vector<Circle> expected = expectedCircles(c, size);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(drawnCircles(canvas), expected) << size.width << "x" << size.height;

        // Recovers the centre column from the box: (x - r + x + r + 1 - 1) / 2 = x.
        const auto centreAt = [&](int x) {
            return std::any_of(expected.begin(), expected.end(),
                               [&](const Circle& e) { return (e.x1 + e.x2 - 1) / 2 == x; });
        };
        if (c.mustHit == Column::First) {
            EXPECT_TRUE(centreAt(0)) << size.width;
        } else if (c.mustHit == Column::Last) {
            EXPECT_TRUE(centreAt(size.width - 1)) << size.width;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CriticalDayMarks,
    ::testing::Values(
        MarksCase{"standard", DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(1899, 12, 30, 0, 0, 0),
                  DateSerial::fromDate(2004, 8, 14), 31, StandardPeriods, Column::Any},
        MarksCase{"standardBornAtTwenty", DateSerial::fromDate(1990, 3, 15),
                  DateSerial::fromDateTime(1899, 12, 30, 20, 17, 0), DateSerial::fromDate(2026, 1, 1), 90,
                  StandardPeriods, Column::Any},
        // Born at midnight, the integer cycles cross on midnights: at cell edges.
        MarksCase{"integerOnMidnights", DateSerial::fromDate(2000, 1, 1),
                  DateSerial::fromDateTime(1899, 12, 30, 0, 0, 0), DateSerial::fromDate(2000, 1, 10), 30,
                  IntegerPeriods, Column::Any},
        MarksCase{"crossingAtTheStart", DateSerial::fromDate(2000, 1, 1),
                  DateSerial::fromDateTime(1899, 12, 30, 0, 0, 0), DateSerial::fromDate(2000, 1, 15), 20,
                  IntegerPeriods, Column::First},
        // The emotional crossing 13 days 23:40 after the start falls on the last column.
        MarksCase{"crossingOnTheLastColumn", DateSerial::fromDate(1999, 12, 31),
                  DateSerial::fromDateTime(1899, 12, 30, 23, 40, 0), DateSerial::fromDate(2000, 1, 1), 14,
                  IntegerPeriods, Column::Last},
        MarksCase{"oneDay", DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(1899, 12, 30, 6, 0, 0),
                  DateSerial::fromDate(2004, 8, 15), 1, IntegerPeriods, Column::Any},
        MarksCase{"year", DateSerial::fromDate(1980, 2, 29), DateSerial::fromDateTime(1899, 12, 30, 9, 5, 0),
                  DateSerial::fromDate(2024, 1, 1), 366, StandardPeriods, Column::Any},
        // Half-day periods over a year: most crossings lie within 2r of the last circle kept.
        MarksCase{"halfDaysOverAYear", DateSerial::fromDate(1980, 2, 29),
                  DateSerial::fromDateTime(1899, 12, 30, 9, 5, 0), DateSerial::fromDate(2024, 1, 1), 366,
                  Periods{{5000, 5000, 7001}}, Column::Any}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CriticalDayMarksOrder, ComeAfterTheCurvesAndLeaveTheStripItsWhiteBrush)
{
    const MarksCase c{"standard",
                      DateSerial::fromDate(2004, 8, 4),
                      DateSerial::fromDateTime(1899, 12, 30, 0, 0, 0),
                      DateSerial::fromDate(2004, 8, 14),
                      31,
                      StandardPeriods,
                      Column::Any};
    RecordingCanvas canvas;
    renderChart(canvas, 631, 302, inputsOf(c));
    const auto& calls = canvas.calls();
    const auto isEllipse = [](const RecordingCanvas::Call& call) { return call.op == Op::Ellipse; };
    const auto first = std::find_if(calls.begin(), calls.end(), isEllipse);
    // base() of the reverse iterator points one past the last ellipse.
    const auto last = std::find_if(calls.rbegin(), calls.rend(), isEllipse).base();
    ASSERT_NE(first, calls.end());
    const auto curveLines = [](auto from, auto to) {
        return std::count_if(from, to, [](const RecordingCanvas::Call& call) {
            return call.op == Op::LineTo && call.color != colors::Black;
        });
    };
    EXPECT_EQ(curveLines(last, calls.end()), 0);
    // Every curve draws one LineTo per column before the first circle: 3 × 631 at W = 631.
    EXPECT_EQ(curveLines(calls.begin(), first), 3 * 631);
    // The first Rectangle after the circles is a day cell. Its brush must be white again, not the
    // last circle's fill colour.
    const auto cells = std::find_if(last, calls.end(), [](const auto& call) { return call.op == Op::Rectangle; });
    ASSERT_NE(cells, calls.end());
    EXPECT_EQ(cells->brush, colors::White);
    EXPECT_EQ(cells->color, colors::Black);
}

struct TodayCase {
    const char* name;
    DateSerial now;
    bool drawn;
};

void PrintTo(const TodayCase& c, std::ostream* os)
{
    *os << c.name;
}

const DateSerial TodayStart = DateSerial::fromDate(2004, 8, 14);
constexpr int TodayDays = 31;

ChartInputs todayInputs(DateSerial now)
{
    ChartInputs in{TodayDays, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(1899, 12, 30, 0, 0, 0),
                   TodayStart, StandardPeriods};
    // Only the today mark is on, so the grey calls can only be the today line.
    in.marks.today = true;
    in.marks.now = now;
    return in;
}

class TodayLine : public ::testing::TestWithParam<TodayCase> {};

TEST_P(TodayLine, StandsAtNowFromUnderTheTopRuleToTheDayCells)
{
    const TodayCase& c = GetParam();
    for (Size size : Sizes) {
        RecordingCanvas marked;
        renderChart(marked, size.width, size.height, todayInputs(c.now));
        RecordingCanvas plain;
        ChartInputs off = todayInputs(c.now);
        off.marks.today = false;
        renderChart(plain, size.width, size.height, off);

        // A copy, because the line's two calls are erased from it below.
        std::vector<RecordingCanvas::Call> calls = marked.calls();
        const auto grey = [](const RecordingCanvas::Call& call) { return call.color == colors::Grey; };
        const auto line = std::find_if(calls.begin(), calls.end(), grey);
        // A moment outside [start, start + days) adds no grey call and no call of any kind.
        if (!c.drawn) {
            EXPECT_EQ(line, calls.end()) << size.width;
            EXPECT_EQ(calls.size(), plain.calls().size()) << size.width;
            continue;
        }
        // Days since the start, with the time of day. For example, 2004-08-20 15:30 gives 6.6458,
        // and 631 · 6.6458 / 31 = 135.27, which becomes column 135.
        const long double sinceStart = c.now.value() - TodayStart.value();
        const int x = static_cast<int>(std::nearbyint(size.width * sinceStart / TodayDays));
        ASSERT_GE(std::distance(line, calls.end()), 2) << size.width;
        EXPECT_EQ(line[0].op, Op::MoveTo);
        // Starts one pixel under the top rule at round(0.07 H): 22 at H = 302.
        EXPECT_EQ(std::tie(line[0].x1, line[0].y1),
                  std::make_tuple(x, static_cast<int>(std::nearbyint(0.07L * size.height)) + 1));
        EXPECT_EQ(line[1].op, Op::LineTo);
        EXPECT_TRUE(grey(line[1]));
        // Ends at round(0.87 H): round(262.74) = 263 at H = 302.
        EXPECT_EQ(std::tie(line[1].x1, line[1].y1),
                  std::make_tuple(x, static_cast<int>(std::nearbyint(0.87L * size.height))));
        // Right after the zero axis, before the curves: without it the calls are the plain chart's.
        EXPECT_EQ(line[-1].op, Op::LineTo);
        // The call just before it is the end of the zero axis at x = W - 1.
        EXPECT_EQ(line[-1].x1, size.width - 1);
        EXPECT_EQ(line[-1].color, colors::Black);
        // With the two line calls removed, op, x1, y1 and colour must match the plain chart call
        // by call.
        calls.erase(line, line + 2);
        ASSERT_EQ(calls.size(), plain.calls().size());
        for (std::size_t i = 0; i < calls.size(); ++i)
            ASSERT_TRUE(calls[i].op == plain.calls()[i].op && calls[i].x1 == plain.calls()[i].x1
                        && calls[i].y1 == plain.calls()[i].y1 && calls[i].color == plain.calls()[i].color)
                << i;
    }
}

// The window is half-open: 23:59 on the last day is drawn, while the minute before the start and
// the moment exactly 31 days later are not.
INSTANTIATE_TEST_SUITE_P(
    Moments, TodayLine,
    ::testing::Values(TodayCase{"atTheStart", DateSerial::fromDate(2004, 8, 14), true},
                      TodayCase{"inTheAfternoon", DateSerial::fromDateTime(2004, 8, 20, 15, 30, 0), true},
                      TodayCase{"lastMinute", DateSerial::fromDateTime(2004, 9, 13, 23, 59, 0), true},
                      TodayCase{"minuteBefore", DateSerial::fromDateTime(2004, 8, 13, 23, 59, 0), false},
                      TodayCase{"atTheEnd", DateSerial::fromDate(2004, 9, 14), false},
                      TodayCase{"yearsLater", DateSerial::fromDate(2030, 1, 1), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvano
