// The main window moved between two screens of different device pixel ratios (the offscreen
// platform's screens from TwoScreens.json), and opened on a screen too small for its first size
// (SmallScreen.json).
#include "MainFormFixture.h"
#include "MessageBoxRecorder.h"
#include "ui/PaintBox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace zelvano::test {
namespace {

using ScreenChange = MainFormFixture;

TEST_F(ScreenChange, ChartFollowsTheRatioOfTheScreenTheWindowIsOn)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "run with the two-screen configuration";
    const auto* box = control<PaintBox>("PaintBox1");
    for (QScreen* screen : {screens[1], screens[0], screens[1]}) {
        m_form->move(screen->geometry().topLeft() + QPoint(50, 50));
        m_form->windowHandle()->setScreen(screen);
        settle();
        EXPECT_DOUBLE_EQ(box->devicePixelRatioF(), screen->devicePixelRatio());
        EXPECT_EQ(box->image().size(), QSize(631, 302) * screen->devicePixelRatio());
        EXPECT_EQ(pixelsOffChart(31), 0) << screen->name().toStdString();
    }
    EXPECT_TRUE(m_form->close());
    EXPECT_TRUE(MessageBoxRecorder::instance().take().empty());
}

using SmallScreen = MainFormFixture;

TEST_F(SmallScreen, FirstSizeFitsTheWorkAreaWithTheTitleBarOnScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(area.height(), 424) << "run with the small-screen configuration";
    EXPECT_TRUE(area.contains(m_form->frameGeometry()))
        << m_form->frameGeometry().x() << "," << m_form->frameGeometry().y() << " " << m_form->frameGeometry().width()
        << "x" << m_form->frameGeometry().height();
    // The box follows the smaller window by the resize rule, and shows the chart.
    const auto* box = control<PaintBox>("PaintBox1");
    EXPECT_EQ(box->size(), m_form->size() - QSize(10, 122));
    EXPECT_EQ(pixelsOffChart(31), 0);

    // The fit is for the window's first appearance: a window the user moves partly off the
    // screen stays where they put it.
    const QPoint moved = m_form->pos() + QPoint(200, 150);
    m_form->move(moved);
    settle();
    EXPECT_EQ(m_form->pos(), moved);
}

} // namespace
} // namespace zelvano::test
