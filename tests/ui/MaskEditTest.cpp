#include "ui/MaskEdit.h"
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "QueuedKey.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zelvano {
namespace {

class MaskEditTest : public ::testing::Test {
protected:
    MaskEditTest()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        field->setEditText("23.6884");
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::MouseFocusReason);
        field->setCursorPosition(0);
        changes.clear();
    }
    ~MaskEditTest() override { test::MessageBoxRecorder::instance().take(); }

    /// One message was shown, the refusal's; the window is active again afterwards.
    void expectOneRefusalShown()
    {
        const auto boxes = test::MessageBoxRecorder::instance().take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Invalid input value.  Use escape key to abandon changes.");
        // With no window manager here, the window is active again only when told so.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    MaskEdit* field = new MaskEdit("99.9999;_", &window);
    MaskEdit* next = new MaskEdit("99.9999;_", &window);
    QSignalSpy changes{field, &MaskEdit::changed};
};

TEST_F(MaskEditTest, RaisesChangedOnlyWhenTheShownTextChanges)
{
    QTest::keyClicks(field, "a-+ ,");
    QTest::keyClick(field, Qt::Key_Period); // jumps into the fraction, changes nothing
    EXPECT_EQ(field->displayText(), "23.6884");
    EXPECT_EQ(field->cursorPosition(), 3);
    field->setEditText("23.6884");
    EXPECT_EQ(changes.count(), 0);

    field->setCursorPosition(3);
    QTest::keyClicks(field, "7");
    EXPECT_EQ(field->displayText(), "23.7884");
    field->setEditText("11.1111");
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(MaskEditTest, DeleteAndBackspaceEmptyPositionsInPlace)
{
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->displayText(), "_3.6884");
    EXPECT_EQ(field->blankedText(), " 3.6884");
    field->setCursorPosition(4);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->displayText(), "_3._884");
    field->setSelection(4, 3);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->displayText(), "_3.____");
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(MaskEditTest, EscapeRestoresTheTextAtEntryOrTheLastProgramWrite)
{
    field->setEditText("11.1111");
    field->setCursorPosition(0);
    QTest::keyClicks(field, "2");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->displayText(), "11.1111");

    // Entered anew, Escape goes back to what the field showed then.
    field->setCursorPosition(0);
    QTest::keyClicks(field, "3");
    next->setFocus(Qt::MouseFocusReason);
    field->setFocus(Qt::MouseFocusReason);
    field->setCursorPosition(6);
    QTest::keyClicks(field, "9");
    EXPECT_EQ(field->displayText(), "31.1119");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->displayText(), "31.1111");
}

TEST_F(MaskEditTest, IncompleteTextRefusesOnlyTheUsersOwnEdit)
{
    // Written incomplete by the program, the field can be left.
    field->setEditText("2_.6884");
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(next->hasFocus());

    field->setFocus(Qt::MouseFocusReason);
    field->setEditText("23.6884");
    field->setCursorPosition(4);
    QTest::keyClick(field, Qt::Key_Backspace);
    next->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectOneRefusalShown());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->cursorPosition(), 3);

    // Another window taking the focus is no leaving.
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::MessageBoxRecorder::instance().take().empty());
}

TEST_F(MaskEditTest, KeysQueuedBehindTheLeavingKeyBringOneRefusalOnly)
{
    auto* last = new MaskEdit("99.9999;_", &window);
    window.layout()->addWidget(last);
    last->show();
    field->setCursorPosition(4);
    QTest::keyClick(field, Qt::Key_Backspace);
    // The refusal of the first field comes one turn late: the digit lands in the next field,
    // whose own incomplete text must not refuse in turn when the focus is taken back.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_7, Qt::Key_Tab, Qt::Key_8})
        test::queueKey(key);
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();

    ASSERT_NO_FATAL_FAILURE(expectOneRefusalShown());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_EQ(next->displayText(), "7_.____");
    EXPECT_EQ(last->displayText(), "8_.____");

    // Once its message is closed, the next field refuses to be left like any other.
    QTest::keyClick(field, Qt::Key_Escape);
    next->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    field->setFocus(Qt::MouseFocusReason);
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(test::MessageBoxRecorder::instance().take().size(), 1u);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(next->hasFocus());
}

// A key typed ahead of the refusal can open another box first (Ctrl+S on a chart with no
// area): the refusal's message waits until that box is closed, so one box is open at a time.
TEST_F(MaskEditTest, RefusalWaitsUntilABoxOpenedBeforeItIsClosed)
{
    field->setCursorPosition(4);
    QTest::keyClick(field, Qt::Key_Backspace);
    next->setFocus(Qt::TabFocusReason);

    QDialog other(&window);
    QTimer::singleShot(100, &other, &QDialog::accept);
    other.exec();
    EXPECT_TRUE(test::MessageBoxRecorder::instance().take().empty()) << "a message while the other box was open";

    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectOneRefusalShown());
    EXPECT_TRUE(field->hasFocus());
}

} // namespace
} // namespace zelvano
