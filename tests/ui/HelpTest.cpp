/*
 * Checks the help window THelpForm: a hidden top-level window whose read-only text view fills it,
 * shows the help lines one paragraph each and rewraps with the window. Each test gets a fresh form
 * from the fixture and opens it with present(). The tests check that repeated calls reuse one
 * window, that a moved, resized or minimised window stays as it is, and that an open one is
 * brought to the front. The last test runs the application's event loop to show that an open help
 * window does not keep the program running.
 */
#include "ui/Help.h"

#include "resources/HelpText.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelvano::tests {
namespace {

// Counts the show events a window receives.
class ShowCounter : public QObject {
public:
    // The Show events seen since the filter was installed.
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        // Returns false, so every event still reaches the window.
        return false;
    }
};

class HelpTest : public ::testing::Test {
protected:
    // Finds the view by its object name; null if there is no such child.
    QTextEdit* richEdit() const { return m_help.findChild<QTextEdit*>(QStringLiteral("RichEdit1")); }

    // A new form for each test, destroyed with the fixture.
    THelpForm m_help;
};

TEST_F(HelpTest, IsAHiddenTopLevelWindowThatOpensAtItsPlace)
{
    EXPECT_FALSE(m_help.isVisible());
    EXPECT_TRUE(m_help.isWindow());
    EXPECT_EQ(m_help.parentWidget(), nullptr);
    EXPECT_EQ(m_help.windowTitle(), QStringLiteral("Справка"));

    m_help.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_help));
    EXPECT_FALSE(m_help.isModal());
    // Offscreen windows have no frame: the frame's corner is the client area's corner.
    EXPECT_EQ(m_help.frameGeometry().topLeft(), QPoint(192, 114));
    // The first size, which the view fills exactly.
    EXPECT_EQ(m_help.size(), QSize(569, 341));

    QTextEdit* view = richEdit();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 569, 341));
    EXPECT_TRUE(view->isReadOnly());
    // A screen reader names the view as the window it fills.
    QAccessibleInterface* readView = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(readView, nullptr);
    EXPECT_EQ(readView->text(QAccessible::Name), QStringLiteral("Справка"));
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(view->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(view->font().pixelSize(), 15);
}

TEST_F(HelpTest, ShowsTheHelpTextOneParagraphPerLine)
{
    const QStringList lines = helpTextLines(Language::Russian);
    const QTextDocument* document = richEdit()->document();
    // One block per line, compared in order; a missing or extra line fails the count before any
    // text is compared.
    ASSERT_EQ(document->blockCount(), lines.size());
    for (int i = 0; i < document->blockCount(); ++i)
        EXPECT_EQ(document->findBlockByNumber(i).text(), lines[i]) << "paragraph " << i + 1;
}

// The lines are broken by hand for the first size of the window, so none wraps there.
TEST_F(HelpTest, AtItsFirstSizeEveryLineFitsOnOneRow)
{
    m_help.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_help));
    const QTextDocument* document = richEdit()->document();
    // A block with more than one layout line has wrapped at this width.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        ASSERT_NE(block.layout(), nullptr);
        EXPECT_LE(block.layout()->lineCount(), 1) << "paragraph " << block.blockNumber() + 1;
    }
}

TEST_F(HelpTest, OpensOneWindowHoweverOftenItIsAsked)
{
    ShowCounter shows;
    m_help.installEventFilter(&shows);
    const int windowsBefore = QApplication::topLevelWidgets().size();

    // Three calls in a row must show the window only once and create no other top-level window.
    for (int i = 0; i < 3; ++i)
        m_help.present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_help));

    EXPECT_EQ(shows.count, 1);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    EXPECT_EQ(m_help.pos(), QPoint(192, 114));
    EXPECT_EQ(m_help.size(), QSize(569, 341));
}

TEST_F(HelpTest, AnOpenWindowIsActivatedWhereItIs)
{
    m_help.present();
    // The window is moved and resized while open, so the second present() can be seen to keep that
    // geometry.
    m_help.setGeometry(300, 200, 400, 250);
    QWidget other;
    other.show();
    // Another window takes activation, so the second present() has to bring the help window back.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    m_help.present();

    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_help));
    EXPECT_EQ(m_help.geometry(), QRect(300, 200, 400, 250));
}

TEST_F(HelpTest, AMinimisedWindowStaysMinimised)
{
    m_help.showMinimized();
    ASSERT_TRUE(m_help.isMinimized());

    m_help.present();
    // A short wait lets any restore that present() might trigger reach the window.
    QTest::qWait(50);

    EXPECT_TRUE(m_help.isVisible());
    EXPECT_TRUE(m_help.isMinimized());
}

TEST_F(HelpTest, ClosingHidesAndReopeningShowsItWhereAndAsLargeAsItWasLeft)
{
    m_help.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_help));
    m_help.move(300, 200);
    m_help.resize(400, 250);

    // close() succeeds and hides the form without destroying it, so the same object can be
    // presented again.
    EXPECT_TRUE(m_help.close());
    EXPECT_FALSE(m_help.isVisible());

    m_help.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_help));
    EXPECT_EQ(m_help.pos(), QPoint(300, 200));
    EXPECT_EQ(m_help.size(), QSize(400, 250));
    EXPECT_EQ(richEdit()->geometry(), QRect(0, 0, 400, 250));
}

TEST_F(HelpTest, EscapeClosesTheWindow)
{
    m_help.present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_help));
    richEdit()->setFocus();
    QTest::keyClick(richEdit(), Qt::Key_Escape);
    EXPECT_FALSE(m_help.isVisible());
}

TEST_F(HelpTest, TheViewFillsTheClientAreaAndRewrapsAfterAResize)
{
    m_help.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_help));
    QTextEdit* view = richEdit();

    int previousHeight = 0;
    // The widths shrink from 569 to 400 to 250, so the rewrapped document must grow taller each
    // time; previousHeight starts at 0, so the first size always passes that check.
    for (const QSize size : {QSize(569, 341), QSize(400, 600), QSize(250, 120)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        m_help.resize(size);
        EXPECT_EQ(view->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        // Narrower windows wrap the same text into more, so taller, lines.
        const int height = qRound(view->document()->size().height());
        EXPECT_GT(height, previousHeight);
        previousHeight = height;
    }
}

TEST_F(HelpTest, AnOpenHelpWindowDoesNotKeepTheProgramRunning)
{
    QWidget mainWindow;
    mainWindow.show();
    m_help.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_help));

    bool stillRunning = false;
    // Closing the main window on the loop's first turn should end exec by itself.
    QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.close(); });
    // Ends the loop if closing the main window did not.
    QTimer::singleShot(5000, qApp, [&stillRunning] {
        stillRunning = true;
        QApplication::quit();
    });
    // Runs until quit, either because the main window closed or because the 5 s fallback fired.
    QApplication::exec();

    EXPECT_FALSE(stillRunning);
}

} // namespace
} // namespace zelvano::tests
