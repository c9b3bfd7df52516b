#include "app/FirstPaintCloser.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace zelvano {
namespace {

// Counts its paints and whether it was painted before its close was asked for.
class PaintCountingWindow : public QWidget {
public:
    int paints = 0;
    int paintsBeforeClose = -1;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void closeEvent(QCloseEvent*) override { paintsBeforeClose = paints; }
};

TEST(FirstPaintCloser, ClosesTheWindowOnceItHasBeenPainted)
{
    PaintCountingWindow window;
    FirstPaintCloser closer(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    EXPECT_EQ(window.paintsBeforeClose, 1);
}

TEST(FirstPaintCloser, LeavesAWindowThatIsNeverShownAlone)
{
    PaintCountingWindow window;
    FirstPaintCloser closer(window);
    // A paint of another window is not the watched window's.
    PaintCountingWindow other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::qWait(0);
    EXPECT_EQ(window.paintsBeforeClose, -1);
    EXPECT_TRUE(other.isVisible());
}

} // namespace
} // namespace zelvano
