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

const DateSerial ComparedStart = DateSerial::fromDate(2024, 3, 10);

/// Born 2004-08-04 12:30; compared with someone born 1999-11-23 06:15 with periods of their own.
ChartInputs comparedInputs(int days, std::string firstName = "Анна", std::string secondName = "Борис")
{
    ChartInputs in{days, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(2004, 8, 4, 12, 30, 0),
                   ComparedStart, StandardPeriods};
    in.comparison = Comparison{DateSerial::fromDate(1999, 11, 23), DateSerial::fromDateTime(1999, 11, 23, 6, 15, 0),
                               Periods{{230000, 280000, 330000}}, std::move(firstName), std::move(secondName)};
    return in;
}

/// The second person's chart of their own: what their curves are when drawn alone.
ChartInputs secondAlone(const ChartInputs& compared)
{
    const Comparison& second = *compared.comparison;
    return {compared.days, second.birthDate, second.birthTime, compared.startDate, second.periods, compared.marks};
}

ChartInputs firstAlone(ChartInputs compared)
{
    compared.comparison.reset();
    return compared;
}

RecordingCanvas drawnOn(int w, int h, const ChartInputs& in)
{
    RecordingCanvas canvas;
    renderChart(canvas, w, h, in);
    return canvas;
}

/// The curves: each run of a MoveTo and LineTo calls in a cycle colour.
std::vector<std::vector<RecordingCanvas::Call>> curveRuns(const RecordingCanvas& canvas)
{
    std::vector<std::vector<RecordingCanvas::Call>> runs;
    for (const auto& c : canvas.calls()) {
        if (c.color == colors::Black || c.color == colors::Grey)
            continue;
        if (c.op == Op::MoveTo)
            runs.push_back({c});
        else if (c.op == Op::LineTo && !runs.empty())
            runs.back().push_back(c);
    }
    return runs;
}

struct ComparedCase {
    const char* name;
    int width, height, days;
    int dash; ///< max(2, round(H / 100))
};

void PrintTo(const ComparedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComparedChart : public ::testing::TestWithParam<ComparedCase> {};

// The second person's three curves follow the first one's: the same points their own chart
// would have, in the same colours, dashed; every other call (all drawing after them too) is
// made with a solid pen.
TEST_P(ComparedChart, SecondPersonsCurvesAreTheirOwnChartsDashed)
{
    const ComparedCase c = GetParam();
    const ChartInputs in = comparedInputs(c.days);
    const auto compared = curveRuns(drawnOn(c.width, c.height, in));
    const auto first = curveRuns(drawnOn(c.width, c.height, firstAlone(in)));
    const auto second = curveRuns(drawnOn(c.width, c.height, secondAlone(in)));
    ASSERT_EQ(first.size(), 3U);
    ASSERT_EQ(second.size(), 3U);
    ASSERT_EQ(compared.size(), 6U);
    for (std::size_t curve = 0; curve < 6; ++curve) {
        const auto& expected = curve < 3 ? first[curve] : second[curve - 3];
        ASSERT_EQ(compared[curve].size(), expected.size()) << curve;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& got = compared[curve][i];
            ASSERT_EQ(got.op, expected[i].op);
            ASSERT_EQ(got.x1, expected[i].x1) << curve << " " << i;
            ASSERT_EQ(got.y1, expected[i].y1) << curve << " " << i;
            ASSERT_EQ(got.color, expected[i].color);
            ASSERT_EQ(got.dash, curve < 3 ? 0 : c.dash) << curve << " " << i;
            ASSERT_EQ(got.gap, curve < 3 ? 0 : c.dash) << curve << " " << i;
        }
    }
    const RecordingCanvas canvas = drawnOn(c.width, c.height, in);
    const auto& calls = canvas.calls();
    const auto dashed = std::count_if(calls.begin(), calls.end(), [](const auto& call) { return call.dash != 0; });
    EXPECT_EQ(dashed, 3 * (c.width + 1) + 2) << "the three curves and the legend's dashed sample";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, ComparedChart, ::testing::Values(
    ComparedCase{"Box",         631,  302,  31,  3},
    ComparedCase{"BoxYear",     631,  302,  366, 3},
    ComparedCase{"RatioTwo",    1262, 604,  366, 6},
    ComparedCase{"LowBox",      631,  120,  31,  2},
    ComparedCase{"ExportSize",  2524, 1208, 31,  12}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

/// The legend's calls after the cycle names: MoveTo/LineTo samples and the names.
struct LegendOfTwo {
    std::vector<RecordingCanvas::Call> samples; ///< MoveTo, LineTo of the solid, then of the dashed one
    std::vector<RecordingCanvas::Call> names;
};

LegendOfTwo legendOfTwo(const RecordingCanvas& canvas)
{
    LegendOfTwo legend;
    const auto& calls = canvas.calls();
    const auto intellectual = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.op == Op::TextOut && c.text == " интеллектуальный ";
    });
    for (auto it = intellectual + 1; it != calls.end() && (legend.names.size() < 2); ++it) {
        if (it->op == Op::MoveTo || it->op == Op::LineTo)
            legend.samples.push_back(*it);
        if (it->op == Op::TextOut)
            legend.names.push_back(*it);
    }
    return legend;
}

// Right of the cycle names, in black and in the legend's font: a solid sample, the first name,
// a dashed sample, the second name; each piece placed at the measured end of the ones before.
TEST(ComparedLegend, NamesBothPeopleRightOfTheCycleNames)
{
    const RecordingCanvas canvas = drawnOn(631, 302, comparedInputs(31));
    const LegendOfTwo legend = legendOfTwo(canvas);
    ASSERT_EQ(legend.samples.size(), 4U);
    ASSERT_EQ(legend.names.size(), 2U);
    const int h = 18; // the legend's own height: everything fits at 0.06 H
    EXPECT_EQ(canvas.textOut(" физический ")->fontHeight, h);
    const int cycles = RecordingCanvas::widthAt(" физический  эмоциональный  интеллектуальный ", h);
    const int sample = 5 * 3;
    const int middle = 1 + h / 2;
    const auto at = [](const RecordingCanvas::Call& c) { return std::make_tuple(c.op, c.x1, c.y1, c.dash, c.color); };
    EXPECT_EQ(at(legend.samples[0]), std::make_tuple(Op::MoveTo, cycles + 1, middle, 0, colors::Black));
    EXPECT_EQ(at(legend.samples[1]), std::make_tuple(Op::LineTo, cycles + 1 + sample, middle, 0, colors::Black));
    EXPECT_EQ(legend.names[0].text, " Анна ");
    EXPECT_EQ(legend.names[0].x1, cycles + 1 + sample);
    const int second = cycles + 1 + sample + RecordingCanvas::widthAt(" Анна ", h);
    EXPECT_EQ(at(legend.samples[2]), std::make_tuple(Op::MoveTo, second, middle, 3, colors::Black));
    EXPECT_EQ(at(legend.samples[3]), std::make_tuple(Op::LineTo, second + sample, middle, 3, colors::Black));
    EXPECT_EQ(legend.names[1].text, " Борис");
    EXPECT_EQ(legend.names[1].x1, second + sample);
    for (const auto& name : legend.names) {
        EXPECT_EQ(name.y1, 1);
        EXPECT_EQ(name.color, colors::Black);
        EXPECT_EQ(name.brush, colors::White);
        EXPECT_EQ(name.fontHeight, h);
    }
}

struct NamesCase {
    const char* name;
    int width;
    const char* first;
    const char* second;
    const char* firstShown;
    const char* secondShown;
};

void PrintTo(const NamesCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComparedLegendFit : public ::testing::TestWithParam<NamesCase> {};

// The legend's own loop shrinks the whole line, names included, one pixel at a time: at the
// height chosen its last name ends within the width, one pixel higher it would not.
// People without a name are shown by their birth dates.
TEST_P(ComparedLegendFit, ShrinksUntilBothNamesFit)
{
    const NamesCase c = GetParam();
    const RecordingCanvas canvas = drawnOn(c.width, 302, comparedInputs(31, c.first, c.second));
    const LegendOfTwo legend = legendOfTwo(canvas);
    ASSERT_EQ(legend.names.size(), 2U);
    EXPECT_EQ(legend.names[0].text, std::string(" ") + c.firstShown + " ");
    EXPECT_EQ(legend.names[1].text, std::string(" ") + c.secondShown);
    const auto end = [&](int h) {
        return 1 + RecordingCanvas::widthAt(" физический  эмоциональный  интеллектуальный ", h) + 2 * 5 * 3
               + RecordingCanvas::widthAt(legend.names[0].text, h) + RecordingCanvas::widthAt(legend.names[1].text, h);
    };
    const int h = legend.names[1].fontHeight;
    EXPECT_EQ(canvas.textOut(" физический ")->fontHeight, h);
    EXPECT_EQ(legend.names[1].x1 + RecordingCanvas::widthAt(legend.names[1].text, h), end(h));
    EXPECT_LE(end(h), c.width);
    if (h < 18) {
        EXPECT_GT(end(h + 1), c.width);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, ComparedLegendFit, ::testing::Values(
    NamesCase{"ShortNamesFitAtOnce", 631, "Анна", "Борис", "Анна", "Борис"},
    NamesCase{"LongNamesShrink",     631, "Анна-Мария Петровна Сидорова", "Борис Иванович", "Анна-Мария Петровна Сидорова", "Борис Иванович"},
    NamesCase{"NarrowChart",         400, "Анна", "Борис", "Анна", "Борис"},
    NamesCase{"WithoutNames",        631, "", "", "04.08.2004", "23.11.1999"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// With the marks on, the second person's crossings get the circles their own chart would
// have, with a clear brush, after the first person's filled ones; the calendar strip then
// finds its white solid brush.
TEST(ComparedMarks, SecondPersonsCrossingsGetClearCircles)
{
    ChartInputs in = comparedInputs(61);
    in.marks.criticalDays = true;
    const auto ellipses = [](const ChartInputs& inputs) { return drawnOn(631, 302, inputs).callsOf(Op::Ellipse); };
    const auto compared = ellipses(in);
    const auto first = ellipses(firstAlone(in));
    const auto second = ellipses(secondAlone(in));
    ASSERT_FALSE(second.empty());
    ASSERT_EQ(compared.size(), first.size() + second.size());
    for (std::size_t i = 0; i < compared.size(); ++i) {
        const bool ofSecond = i >= first.size();
        const auto& expected = ofSecond ? second[i - first.size()] : first[i];
        EXPECT_EQ(std::tie(compared[i].x1, compared[i].y1, compared[i].x2, compared[i].y2, compared[i].color),
                  std::tie(expected.x1, expected.y1, expected.x2, expected.y2, expected.color))
            << i;
        EXPECT_EQ(compared[i].brushStyle, ofSecond ? BrushStyle::Clear : BrushStyle::Solid) << i;
    }
    const RecordingCanvas canvas = drawnOn(631, 302, in);
    const auto& calls = canvas.calls();
    const auto lastEllipse =
        std::find_if(calls.rbegin(), calls.rend(), [](const auto& c) { return c.op == Op::Ellipse; });
    const auto cell =
        std::find_if(lastEllipse.base(), calls.end(), [](const auto& c) { return c.op == Op::Rectangle; });
    ASSERT_NE(cell, calls.end());
    EXPECT_EQ(cell->brush, colors::White);
    EXPECT_EQ(cell->brushStyle, BrushStyle::Solid);
}

} // namespace
} // namespace zelvano
