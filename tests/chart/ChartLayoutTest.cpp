#include "chart/ChartRenderer.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvano {
namespace {

using test::RecordingCanvas;
using Op = RecordingCanvas::Op;

ChartInputs inputs(int days, DateSerial start = DateSerial::fromDate(2004, 8, 14))
{
    return {days, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(2004, 8, 4, 0, 0, 0), start,
            StandardPeriods};
}

RecordingCanvas render(int w, int h, const ChartInputs& in)
{
    RecordingCanvas canvas;
    renderChart(canvas, w, h, in);
    return canvas;
}

struct Polyline {
    Rgb color;
    std::vector<RecordingCanvas::Call> vertices; ///< the MoveTo, then every LineTo
};

/// The three curves: the MoveTo/LineTo runs in a cycle colour.
std::vector<Polyline> curves(const RecordingCanvas& canvas)
{
    std::vector<Polyline> out;
    for (const auto& c : canvas.calls()) {
        if (c.color == colors::Black)
            continue;
        if (c.op == Op::MoveTo)
            out.push_back({c.color, {c}});
        else if (c.op == Op::LineTo && !out.empty())
            out.back().vertices.push_back(c);
    }
    return out;
}

TEST(ChartLayout, WorkedExampleFrameLegendRulesAndCurves)
{
    const RecordingCanvas canvas = render(631, 302, inputs(31));
    const auto& calls = canvas.calls();

    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].op, Op::Rectangle);
    EXPECT_EQ(std::tie(calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2), std::make_tuple(0, 0, 631, 301));
    EXPECT_EQ(calls[0].color, colors::Black);
    EXPECT_EQ(calls[0].brush, colors::White);

    EXPECT_EQ(canvas.callsOf(Op::SetFontHeight).front().fontHeight, 18);
    const struct {
        const char* text;
        int x;
        Rgb color;
    } legend[] = {
        {" физический ", 1, colors::Blue},
        // Prefix widths at 18 px: 12 and 27 characters of 9 px each.
        {" эмоциональный ", 12 * 9 + 1, colors::Red},
        {" интеллектуальный ", 27 * 9 + 1, colors::Green},
    };
    for (const auto& l : legend) {
        const auto t = canvas.textOut(l.text);
        ASSERT_TRUE(t) << l.text;
        EXPECT_EQ(std::tie(t->x1, t->y1, t->fontHeight), std::make_tuple(l.x, 1, 18)) << l.text;
        EXPECT_EQ(t->color, l.color) << l.text;
    }
    EXPECT_EQ(canvas.fontName(), "Times New Roman");

    const auto moves = canvas.callsOf(Op::MoveTo);
    const auto lines = canvas.callsOf(Op::LineTo);
    // Top rule at round(0.07 H) = 21 across the whole width, then the axis at round(0.47 H) = 142.
    EXPECT_EQ(std::tie(moves[0].x1, moves[0].y1, lines[0].x1, lines[0].y1), std::make_tuple(0, 21, 631, 21));
    EXPECT_EQ(std::tie(moves[1].x1, moves[1].y1, lines[1].x1, lines[1].y1), std::make_tuple(0, 142, 630, 142));

    const auto drawn = curves(canvas);
    ASSERT_EQ(drawn.size(), 3u);
    const Rgb order[] = {colors::Blue, colors::Red, colors::Green};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(drawn[k].color, order[k]);
        ASSERT_EQ(drawn[k].vertices.size(), 632u) << "a MoveTo and one vertex per column";
        for (int x = 0; x < 631; ++x)
            ASSERT_EQ(drawn[k].vertices[x + 1].x1, x);
        const auto [lo, hi] = std::minmax_element(drawn[k].vertices.begin(), drawn[k].vertices.end(),
                                                  [](const auto& a, const auto& b) { return a.y1 < b.y1; });
        // Centre 141.94, amplitude 119.8: the band is 22..262.
        EXPECT_GE(lo->y1, 22);
        EXPECT_LE(hi->y1, 262);
        if (k == 0) {
            // A whole physical period fits in 31 days, so it reaches both extremes.
            EXPECT_EQ(lo->y1, 22);
            EXPECT_EQ(hi->y1, 262);
        }
    }
    // Physical value 0.4699 at t = 0: round(141.94 - 0.4699 * 119.8) = 86, a zero-length first segment.
    EXPECT_EQ(drawn[0].vertices[0].y1, 86);
    EXPECT_EQ(drawn[0].vertices[1].y1, 86);
}

TEST(ChartLayout, NothingIsDrawnOnAnEmptySurface)
{
    EXPECT_TRUE(render(0, 302, inputs(31)).calls().empty());
    EXPECT_TRUE(render(631, 0, inputs(31)).calls().empty());
    EXPECT_TRUE(render(-4, -4, inputs(31)).calls().empty());
}

TEST(ChartLayout, TheBottomRowIsNeverPainted)
{
    for (int days : {1, 31, 366}) {
        const RecordingCanvas canvas = render(631, 302, inputs(days));
        for (const auto& c : canvas.calls()) {
            if (c.op == Op::Rectangle) {
                EXPECT_LE(c.y2, 301);
            } else if (c.op == Op::MoveTo || c.op == Op::TextOut) {
                EXPECT_LT(c.y1, 301);
            } else if (c.op == Op::LineTo) {
                EXPECT_LE(c.y1, 301) << "a line's end point itself is not painted";
            }
        }
    }
}

TEST(ChartLayout, LegendShrinksOnePixelAtATimeUntilItFits)
{
    // 44 characters: 13 px gives 286 <= 300, 14 px gives 308.
    const RecordingCanvas narrow = render(300, 302, inputs(31));
    EXPECT_EQ(narrow.textOut(" физический ")->fontHeight, 13);
    EXPECT_EQ(narrow.textOut(" эмоциональный ")->x1, 12 * 13 / 2 + 1);

    // Nothing fits one pixel: the shrinking stops at height 0.
    const RecordingCanvas tiny = render(1, 302, inputs(31));
    EXPECT_EQ(tiny.textOut(" физический ")->fontHeight, 0);

    // The 4x bitmap starts at 72 and has room for it.
    EXPECT_EQ(render(2524, 1208, inputs(31)).textOut(" физический ")->fontHeight, 72);
}

TEST(ChartLayout, OneDayChartSpansTheWidthWithOneDay)
{
    const ChartInputs in = inputs(1);
    const RecordingCanvas canvas = render(631, 302, in);
    const auto drawn = curves(canvas);
    ASSERT_EQ(drawn.size(), 3u);
    // The last column is t = (W - 1) / W days after the start.
    const double om = omega(StandardPeriods[CycleKind::Physical]);
    const Extended t = 630.0L / 631;
    const Extended v = cycleValue(om, 10, 0, t);
    EXPECT_EQ(drawn[0].vertices.back().y1, roundEven(0.07L * 302 + 0.8L * 302 / 2 - v * (0.8L * 302 / 2 - 1)));
    // A physical cycle moves less than a sixth of its swing in one day.
    for (const auto& vertex : drawn[0].vertices)
        EXPECT_NEAR(vertex.y1, 86, 40);
}

} // namespace
} // namespace zelvano
