#include "chart/ChartRecording.h"
#include "chart/ChartRenderer.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <tuple>

namespace zelvano {
namespace {

using test::RecordingCanvas;
using Op = RecordingCanvas::Op;

/// The chart of someone born 2004-08-04, 31 days from 2004-08-14, on a 631 × 302 canvas.
constexpr int W = 631;
constexpr int H = 302;
const ChartInputs Sample{31, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(2004, 8, 4, 0, 0, 0),
                         DateSerial::fromDate(2004, 8, 14), StandardPeriods};

std::vector<RecordingCanvas::Call> played(const ChartRecording& chart, int top, int bottom)
{
    RecordingCanvas canvas;
    chart.play(canvas, top, bottom);
    return canvas.calls();
}

bool sameCall(const RecordingCanvas::Call& a, const RecordingCanvas::Call& b)
{
    return a.op == b.op && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.text == b.text
           && a.fontHeight == b.fontHeight && a.color == b.color && a.brush == b.brush && a.brushStyle == b.brushStyle
           && a.dash == b.dash && a.gap == b.gap;
}

/// The sample chart drawn straight on a canvas, and recorded with another canvas measuring.
class ChartRecordingTest : public ::testing::Test {
protected:
    explicit ChartRecordingTest(const ChartInputs& inputs = Sample)
    {
        renderChart(direct, W, H, inputs);
        renderChart(chart, W, H, inputs);
    }

    RecordingCanvas direct;
    RecordingCanvas measuring;
    ChartRecording chart{measuring};
};

/// The sample chart with every mark on, today on its tenth day.
ChartInputs markedSample()
{
    ChartInputs marked = Sample;
    marked.marks = {.criticalDays = true, .today = true, .now = DateSerial::fromDateTime(2004, 8, 23, 18, 0, 0)};
    return marked;
}

class MarkedChartRecordingTest : public ChartRecordingTest {
protected:
    MarkedChartRecordingTest() : ChartRecordingTest(markedSample()) {}
};

/// The sample chart compared with a second person, whose curves and legend sample are dashed.
class ComparedChartRecordingTest : public ChartRecordingTest {
protected:
    ComparedChartRecordingTest() : ChartRecordingTest(comparedSample()) {}

    static ChartInputs comparedSample()
    {
        ChartInputs compared = Sample;
        compared.comparison = Comparison{DateSerial::fromDate(1999, 11, 23), DateSerial::fromDate(1999, 11, 23),
                                         StandardPeriods, "Анна", "Борис"};
        return compared;
    }
};

// Played whole, the recording makes the renderer's own calls, with their colours and fonts;
// it measured its texts on the canvas it was given and drew nothing there.
TEST_F(ChartRecordingTest, PlayedWholeMakesTheRenderersCalls)
{
    for (const auto& call : measuring.calls())
        EXPECT_EQ(call.op, Op::SetFontHeight);

    const auto calls = played(chart, INT_MIN, INT_MAX);
    ASSERT_EQ(calls.size(), direct.calls().size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_TRUE(sameCall(calls[i], direct.calls()[i])) << "call " << i;
}

// A band gets every line and setting, and the rectangles and texts that reach its rows.
TEST_F(ChartRecordingTest, ABandLeavesOutOnlyRectanglesAndTextsOutsideItsRows)
{
    constexpr int Top = 120;
    constexpr int Bottom = 140;
    const auto calls = played(chart, Top, Bottom);
    std::size_t next = 0;
    for (const auto& call : direct.calls()) {
        const int textHeight = call.fontHeight > 0 ? call.fontHeight : RecordingCanvas::DefaultHeight;
        const bool outside =
            ((call.op == Op::Rectangle || call.op == Op::Ellipse) && (call.y2 <= Top || call.y1 >= Bottom))
            || (call.op == Op::TextOut && (call.y1 + 2 * textHeight <= Top || call.y1 - textHeight >= Bottom));
        if (outside)
            continue;
        ASSERT_LT(next, calls.size());
        EXPECT_TRUE(sameCall(calls[next], call)) << "call " << next;
        ++next;
    }
    EXPECT_EQ(next, calls.size());
    EXPECT_LT(calls.size(), direct.calls().size()); // the legend and the calendar strip lie elsewhere
}

// The marks' circles and clear or solid brushes are kept and played like rectangles; a band
// through the zero axis gets the circles, one above it none.
TEST_F(MarkedChartRecordingTest, PlaysTheMarksWholeAndByBand)
{
    const auto calls = played(chart, INT_MIN, INT_MAX);
    ASSERT_EQ(calls.size(), direct.calls().size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_TRUE(sameCall(calls[i], direct.calls()[i])) << "call " << i;
    const auto ellipses = [](const std::vector<RecordingCanvas::Call>& calls) {
        return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == Op::Ellipse; });
    };
    EXPECT_GT(ellipses(direct.calls()), 0);
    EXPECT_EQ(ellipses(played(chart, 140, 141)), ellipses(direct.calls()));
    EXPECT_EQ(ellipses(played(chart, 100, 138)), 0);
    EXPECT_EQ(ellipses(played(chart, 146, 200)), 0);
}

// The pen's dash pattern is kept and played in its place, and measured on the canvas given.
TEST_F(ComparedChartRecordingTest, PlaysTheDashedPenWhole)
{
    const auto calls = played(chart, INT_MIN, INT_MAX);
    ASSERT_EQ(calls.size(), direct.calls().size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_TRUE(sameCall(calls[i], direct.calls()[i])) << "call " << i;
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.dash == 3 && c.gap == 3; }));
    EXPECT_EQ(calls.back().dash, 0) << "solid again at the end";
}

TEST(ChartRecordingBrush, KeepsTheBrushStyle)
{
    RecordingCanvas measuring;
    ChartRecording recording(measuring);
    recording.SetBrushStyle(BrushStyle::Clear);
    recording.Ellipse(1, 2, 6, 7);
    recording.SetBrushStyle(BrushStyle::Solid);
    recording.Ellipse(3, 4, 8, 9);
    const auto calls = played(recording, INT_MIN, INT_MAX);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].brushStyle, BrushStyle::Clear);
    EXPECT_EQ(std::tie(calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2), std::make_tuple(1, 2, 6, 7));
    EXPECT_EQ(calls[1].brushStyle, BrushStyle::Solid);
}

} // namespace
} // namespace zelvano
