// The main window on a screen of any device pixel ratio: the suite runs at several ratios
// (QT_SCALE_FACTOR from the test registration); every check holds at each of them.
#include "MainFormFixture.h"
#include "MessageBoxRecorder.h"
#include "chart/CycleModel.h"
#include "chart/Extended.h"
#include "ui/DateTimePicker.h"
#include "ui/PaintBox.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QTest>

#include <array>
#include <cmath>

namespace zelvano::test {
namespace {

using HighDpi = MainFormFixture;

QRgb rgbOf(Rgb c)
{
    return qRgb(c.r, c.g, c.b);
}

int rounded(Extended v)
{
    return static_cast<int>(roundEven(v));
}

/// Pixels in which the box's picture differs from a fresh drawing of the chart, leaving out
/// the bottom row: the chart leaves that row to what was there, and anti-aliased month names
/// that reach into it blend with the earlier drawings of the same size.
int pixelsOffAboveTheBottomRow(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return expected.width() * expected.height();
    int off = 0;
    for (int y = 0; y + 1 < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            off += shown.pixel(x, y) != expected.pixel(x, y);
    return off;
}

TEST_F(HighDpi, ChartCoversTheBoxInDevicePixelsThroughInputChangesAndResizes)
{
    const auto* box = control<PaintBox>("PaintBox1");
    const qreal ratio = box->devicePixelRatioF();
    EXPECT_DOUBLE_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    EXPECT_EQ(box->size(), QSize(631, 302));
    EXPECT_EQ(box->image().size(), deviceSize(*box));
    EXPECT_LE(std::abs(box->image().width() - 631 * ratio), 1);
    EXPECT_LE(std::abs(box->image().height() - 302 * ratio), 1);
    EXPECT_EQ(pixelsOffAboveTheBottomRow(box->image(), directChart(31)), 0);

    auto* birthDate = control<DateTimePicker>("DateTimePicker1");
    birthDate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(birthDate, Qt::Key_Up);
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffAboveTheBottomRow(box->image(), directChart(31)), 0);

    for (const QSize size : {QSize(900, 600), QSize(10, 100), QSize(300, 200)}) {
        m_form->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->size(), QSize(std::max(0, size.width() - 10), std::max(0, size.height() - 122)));
        if (!box->size().isEmpty()) {
            EXPECT_EQ(box->image().size(), deviceSize(*box));
            EXPECT_EQ(pixelsOffAboveTheBottomRow(box->image(), directChart(31)), 0) << size.width();
        }
    }

    EXPECT_TRUE(m_form->close());
    EXPECT_TRUE(MessageBoxRecorder::instance().take().empty());
}

/// The share of black pixels among @p count pixels of @p image from @p from in steps of @p step.
double blackShare(const QImage& image, QPoint from, QPoint step, int count)
{
    int black = 0;
    for (int i = 0; i < count; ++i)
        black += image.pixel(from + i * step) == qRgb(0, 0, 0);
    return static_cast<double>(black) / count;
}

// The window's own surface is what the screen shows: the frame must be closed there, also
// where the box's edges fall between device pixels (631 × 1.5 from x = 7.5 ends at 954).
// A comparison given through the window's seam is drawn in device pixels like the chart of one
// person, and taken off again leaves that chart.
TEST_F(HighDpi, AComparisonIsDrawnInDevicePixelsAndTakenOffAgain)
{
    const auto* box = control<PaintBox>("PaintBox1");
    const Comparison second{DateSerial::fromDate(1999, 11, 23), DateSerial::fromDateTime(1999, 11, 23, 6, 15, 0),
                            StandardPeriods, "Анна", "Борис"};
    m_form->setComparison(second);
    EXPECT_EQ(pixelsOffAboveTheBottomRow(box->image(), directChart(31, {}, second)), 0);
    EXPECT_GT(pixelsOffAboveTheBottomRow(box->image(), directChart(31)), 0);
    m_form->setComparison(std::nullopt);
    EXPECT_EQ(pixelsOffAboveTheBottomRow(box->image(), directChart(31)), 0);
}

TEST_F(HighDpi, FrameIsClosedOnTheScreenAtEverySize)
{
    const auto* box = control<PaintBox>("PaintBox1");
    for (const QSize size : {QSize(641, 424), QSize(642, 425), QSize(643, 426), QSize(900, 601), QSize(301, 201)}) {
        m_form->resize(size);
        settle();
        const auto* surface = dynamic_cast<const QImage*>(m_form->backingStore()->paintDevice());
        ASSERT_NE(surface, nullptr);
        // The frame's bottom is the row above the one the chart leaves untouched; curves and
        // texts may cross the frame here and there.
        const QRect area = deviceArea(*box);
        const int right = area.right();
        const int bottom = area.bottom() - 1;
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        EXPECT_GT(blackShare(*surface, {area.left(), area.top()}, {0, 1}, bottom - area.top()), 0.9);
        EXPECT_GT(blackShare(*surface, {right, area.top()}, {0, 1}, bottom - area.top()), 0.9);
        EXPECT_GT(blackShare(*surface, {area.left(), area.top()}, {1, 0}, right - area.left()), 0.9);
        EXPECT_GT(blackShare(*surface, {area.left(), bottom}, {1, 0}, right - area.left()), 0.9);
    }
}

// The layout rules are fractions of the box's height and width in device pixels.
TEST_F(HighDpi, RulesSeparatorsAndCurvesSitWhereTheLayoutPutsThemForTheDeviceHeight)
{
    const QImage& image = control<PaintBox>("PaintBox1")->image();
    const int w = image.width();
    const int h = image.height();
    const QRgb black = qRgb(0, 0, 0);

    const int topRule = rounded(0.07L * h);
    const Extended centre = 0.07L * h + 0.8L * h / 2;
    for (int x : {0, w / 3, w - 2}) {
        EXPECT_EQ(image.pixel(x, topRule), black) << x;
        EXPECT_EQ(image.pixel(x, rounded(centre)), black) << x;
    }

    // 2024-03-10 + 21 days is 31 March, the last day of its month: a separator at its right edge
    // from the top of the month band down to the row above the untouched bottom row.
    const int separator = rounded(static_cast<Extended>(22 * w) / 31);
    for (int y = rounded(0.94L * h); y < h - 1; ++y)
        EXPECT_EQ(image.pixel(separator, y), black) << y;

    // Each curve passes through (x, y(x)) wherever no curve drawn after it comes near.
    const DateSerial birthDate = control<DateTimePicker>("DateTimePicker1")->value();
    const DateSerial birthTime = control<DateTimePicker>("DateTimePicker2")->value();
    const DateSerial startDate = control<DateTimePicker>("DateTimePicker3")->value();
    const double d = dayCount(birthDate, startDate);
    const Extended s = birthFraction(birthTime);
    const Extended amplitude = 0.8L * h / 2 - 1;
    const auto curveY = [&](CycleKind k, int x) {
        const Extended t = static_cast<Extended>(31) / w * x;
        return rounded(centre - cycleValue(omega(m_form->periods()[k]), d, s, t) * amplitude);
    };
    for (std::size_t i = 0; i < AllCycles.size(); ++i) {
        const CycleKind k = AllCycles[i];
        int checked = 0;
        for (int x = 1; x < w - 2; ++x) {
            const int y = curveY(k, x);
            bool covered = false;
            for (std::size_t j = i + 1; j < AllCycles.size(); ++j)
                for (int dx : {-1, 0, 1})
                    covered = covered || std::abs(curveY(AllCycles[j], x + dx) - y) <= 2;
            if (covered || y <= topRule + 1)
                continue;
            ++checked;
            EXPECT_EQ(image.pixel(x, y), rgbOf(cycleColor(k))) << cycleName(k) << " at x = " << x;
        }
        EXPECT_GT(checked, w / 4) << cycleName(k);
    }
}

} // namespace
} // namespace zelvano::test
