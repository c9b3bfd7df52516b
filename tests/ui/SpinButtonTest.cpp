#include "ui/SpinButton.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvano {
namespace {

class SpinButtonTest : public ::testing::Test {
protected:
    SpinButtonTest()
    {
        arrows.setGeometry(0, 0, 16, 18);
        arrows.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&arrows));
    }

    // Waits until the spy has more than `count` signals or `limitMs` pass; the time taken.
    static qint64 waitBeyond(QSignalSpy& spy, qsizetype count, int limitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (spy.count() <= count && clock.elapsed() < limitMs)
            QTest::qWait(5);
        return clock.elapsed();
    }

    const QPoint up{8, 3};
    const QPoint down{8, 14};
    const QPoint outside{40, 40};
    SpinButton arrows;
    QSignalSpy ups{&arrows, &SpinButton::upClick};
    QSignalSpy downs{&arrows, &SpinButton::downClick};
};

TEST_F(SpinButtonTest, ClickCountsWhenReleasedOverTheArrowItWentDownOn)
{
    QTest::mouseClick(&arrows, Qt::LeftButton, {}, up);
    QTest::mouseClick(&arrows, Qt::LeftButton, {}, down);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(downs.count(), 1);

    QTest::mousePress(&arrows, Qt::LeftButton, {}, up);
    QTest::mouseMove(&arrows, down);
    QTest::mouseRelease(&arrows, Qt::LeftButton, {}, down);
    QTest::mousePress(&arrows, Qt::LeftButton, {}, down);
    QTest::mouseMove(&arrows, outside);
    QTest::mouseRelease(&arrows, Qt::LeftButton, {}, outside);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(downs.count(), 1);
}

TEST_F(SpinButtonTest, HeldArrowRepeatsAndPausesWhileThePointerIsOff)
{
    QTest::mousePress(&arrows, Qt::LeftButton, {}, up);
    QTest::qWait(250);
    EXPECT_EQ(ups.count(), 0) << "the first repeat comes 400 ms after the press";

    waitBeyond(ups, 0, 2000);
    ASSERT_GE(ups.count(), 1);
    // Two more need 200 ms at the repeat rate; at the first delay's they would need 800.
    EXPECT_LT(waitBeyond(ups, ups.count() + 1, 2000), 2 * SpinButton::FirstRepeatMs);

    QTest::mouseMove(&arrows, outside);
    const qsizetype paused = ups.count();
    QTest::qWait(450);
    EXPECT_EQ(ups.count(), paused) << "no clicks while the pointer is off the arrow";

    // Back on the arrow, the clicks go on at the next tick, not after a new first delay.
    QTest::mouseMove(&arrows, up);
    EXPECT_LT(waitBeyond(ups, paused, 2000), SpinButton::FirstRepeatMs);
    const qsizetype beforeRelease = ups.count();
    QTest::mouseRelease(&arrows, Qt::LeftButton, {}, up);
    EXPECT_EQ(ups.count(), beforeRelease + 1);
    QTest::qWait(250);
    EXPECT_EQ(ups.count(), beforeRelease + 1);
    EXPECT_EQ(downs.count(), 0);
}

} // namespace
} // namespace zelvano
