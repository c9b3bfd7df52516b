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

TEST(FirstPaintCloser, ActsOnTheFirstPaintOnly)
{
    PaintCountingWindow window;
    FirstPaintCloser closer(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.paints == 2; }));
    // A close queued by this paint would run here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.paintsBeforeClose, 1);
}

} // namespace
} // namespace zelvano
