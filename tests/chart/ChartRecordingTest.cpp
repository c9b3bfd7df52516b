#include "chart/ChartRecording.h"
#include "chart/ChartRenderer.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <climits>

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
           && a.fontHeight == b.fontHeight && a.color == b.color && a.brush == b.brush;
}

/// The sample chart drawn straight on a canvas, and recorded with another canvas measuring.
class ChartRecordingTest : public ::testing::Test {
protected:
    ChartRecordingTest()
    {
        renderChart(direct, W, H, Sample);
        renderChart(chart, W, H, Sample);
    }

    RecordingCanvas direct;
    RecordingCanvas measuring;
    ChartRecording chart{measuring};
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
            (call.op == Op::Rectangle && (call.y2 <= Top || call.y1 >= Bottom))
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

} // namespace
} // namespace zelvano
