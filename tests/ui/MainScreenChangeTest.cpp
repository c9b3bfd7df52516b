// The main window moved between two screens of different device pixel ratios (the offscreen
// platform's screens from TwoScreens.json).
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

} // namespace
} // namespace zelvano::test
