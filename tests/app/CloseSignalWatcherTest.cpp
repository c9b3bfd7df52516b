#include "app/CloseSignalWatcher.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <utility>

namespace zelvano {
namespace {

// Counts the close requests it gets; refuses them while told to, and can run a signal's
// delivery in the middle of its own close, as an error box's event loop would.
class Window final : public QWidget {
public:
    int closes = 0;
    int deepest = 0;
    bool refuse = false;
    int signalDuringClose = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        ++m_depth;
        deepest = std::max(deepest, m_depth);
        if (signalDuringClose != 0) {
            std::raise(std::exchange(signalDuringClose, 0));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        --m_depth;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }

private:
    int m_depth = 0;
};

// Refuses every close request of the object it watches, and counts them.
class RefuseClose final : public QObject {
public:
    int refused = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        ++refused;
        event->ignore();
        return true;
    }
};

bool catches(int signal)
{
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

// Lets the event loop run until the window has had @p closes requests (or clearly never will).
bool waitForCloses(const Window& window, int closes)
{
    return QTest::qWaitFor([&] { return window.closes >= closes; }, 10000);
}

// A byte still in the pipe would be seen by the next turns of the loop.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

class CloseSignals : public ::testing::TestWithParam<int> {};

TEST_P(CloseSignals, SignalClosesTheWindowFromTheEventLoop)
{
    Window window;
    window.show();
    const CloseSignalWatcher watcher(window);

    std::raise(GetParam());
    // The handler itself only notes the request.
    EXPECT_EQ(window.closes, 0);
    ASSERT_TRUE(waitForCloses(window, 1));
    EXPECT_FALSE(window.isVisible());
    settle();
    EXPECT_EQ(window.closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseSignals, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(CloseSignalWatcher, SignalsBeforeTheLoopRunsAreOneRequest)
{
    Window window;
    window.show();
    const CloseSignalWatcher watcher(window);

    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGTERM})
        std::raise(signal);
    ASSERT_TRUE(waitForCloses(window, 1));
    settle();
    EXPECT_EQ(window.closes, 1);
}

TEST(CloseSignalWatcher, RefusedCloseKeepsTheWindowAndTheNextSignalAsksAgain)
{
    Window window;
    window.show();
    window.refuse = true;
    const CloseSignalWatcher watcher(window);

    std::raise(SIGTERM);
    ASSERT_TRUE(waitForCloses(window, 1));
    EXPECT_TRUE(window.isVisible());

    window.refuse = false;
    std::raise(SIGTERM);
    ASSERT_TRUE(waitForCloses(window, 2));
    EXPECT_FALSE(window.isVisible());
}

// A close that is still running (its error box open) is not asked again from inside.
TEST(CloseSignalWatcher, SignalDuringTheCloseStartsNoSecondClose)
{
    Window window;
    window.show();
    window.refuse = true;
    window.signalDuringClose = SIGHUP;
    const CloseSignalWatcher watcher(window);

    std::raise(SIGTERM);
    ASSERT_TRUE(waitForCloses(window, 1));
    settle();
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(window.deepest, 1);
}

// The handler that opened a dialog still runs while the dialog is up, and may use what the
// window's close takes away; so the dialog closes first and the window after that handler.
TEST(CloseSignalWatcher, DialogClosesFirstAndTheWindowOnceItsHandlerHasReturned)
{
    Window window;
    window.show();
    const CloseSignalWatcher watcher(window);
    QDialog dialog(&window);
    // Should the dialog stay, the test ends all the same.
    QTimer::singleShot(30000, &dialog, [&dialog] { dialog.done(-1); });

    QMetaObject::invokeMethod(
        &dialog, [] { std::raise(SIGTERM); }, Qt::QueuedConnection);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(waitForCloses(window, 1));
    EXPECT_FALSE(window.isVisible());
}

// A dialog that will not close keeps the window open; the request ends there.
TEST(CloseSignalWatcher, DialogThatRefusesToCloseEndsTheRequest)
{
    Window window;
    window.show();
    const CloseSignalWatcher watcher(window);
    QDialog dialog(&window);
    RefuseClose refuse;
    dialog.installEventFilter(&refuse);
    QMetaObject::invokeMethod(
        &dialog, [] { std::raise(SIGTERM); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &dialog,
        [&] {
            settle();
            settle();
            dialog.done(QDialog::Accepted);
        },
        Qt::QueuedConnection);

    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_GE(refuse.refused, 1);
    settle();
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.isVisible());
}

TEST(CloseSignalWatcher, SignalsGetTheirDefaultActionBackWhenTheWatcherEnds)
{
    Window window;
    {
        const CloseSignalWatcher watcher(window);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            EXPECT_TRUE(catches(signal)) << sigabbrev_np(signal);
    }
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        EXPECT_FALSE(catches(signal)) << sigabbrev_np(signal);
}

} // namespace
} // namespace zelvano
