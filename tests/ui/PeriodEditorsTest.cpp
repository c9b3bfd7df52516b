#include "MainFormFixture.h"
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "QueuedKey.h"
#include "ui/MaskEdit.h"
#include "ui/SpinButton.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <string>

namespace zelvano::test {
namespace {

class PeriodEditors : public MainFormFixture {
protected:
    MaskEdit* edit(int n) const { return control<MaskEdit>(("MaskEdit" + std::to_string(n)).c_str()); }
    SpinButton* arrows(int n) const { return control<SpinButton>(("SpinButton" + std::to_string(n)).c_str()); }
    PeriodUnits physical() const { return m_form->periods()[CycleKind::Physical]; }

    // A click into the first position, as the user puts the cursor there.
    void clickFirstPosition(MaskEdit* field)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(3, field->height() / 2));
        ASSERT_TRUE(field->hasFocus());
        ASSERT_EQ(field->cursorPosition(), 0);
    }
    void clickUp(int n) { QTest::mouseClick(arrows(n), Qt::LeftButton, {}, QPoint(8, 3)); }
    void clickDown(int n) { QTest::mouseClick(arrows(n), Qt::LeftButton, {}, QPoint(8, 14)); }

    // Replaces the whole text of a field by pasting over it.
    void pasteOver(MaskEdit* field, const QString& text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(PeriodEditors, TypingOverTheIntegerPartTakesEachTextThatIsAPeriod)
{
    clickFirstPosition(edit(1));
    struct Step {
        char key;
        const char* shown;
        PeriodUnits period;
        int redraws;
    };
    const Step steps[] = {
        {'0', "03.6884", 36884, 1}, {'0', "00.6884", 6884, 1}, {'4', "00.4884", 6884, 0},
        {'9', "00.4984", 6884, 0},  {'9', "00.4994", 6884, 0}, {'9', "00.4999", 6884, 0},
    };
    for (const Step& step : steps) {
        QTest::keyClicks(edit(1), QString(QChar(step.key)));
        EXPECT_EQ(edit(1)->displayText(), step.shown);
        EXPECT_EQ(physical(), step.period) << step.shown;
        EXPECT_EQ(takeRedraws(), step.redraws) << step.shown;
    }
}

TEST_F(PeriodEditors, TabEntrySelectsAllSoTheSameDigitsChangeNothing)
{
    // The select-all is queued behind the focus report, which a screen reader must hear first.
    control<QPushButton>("BitBtn2")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QPushButton>("BitBtn2"), Qt::Key_Tab);
    ASSERT_TRUE(edit(1)->hasFocus());
    settle();
    EXPECT_EQ(edit(1)->selectedText().size(), 7);

    // A key typed ahead, before the queued select-all, runs it first.
    control<QPushButton>("BitBtn2")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QPushButton>("BitBtn2"), Qt::Key_Tab);
    QTest::keyClicks(edit(1), "0");
    EXPECT_EQ(edit(1)->displayText(), "0_.____");
    QTest::keyClicks(edit(1), "04999");
    EXPECT_EQ(edit(1)->displayText(), "00.4999");
    EXPECT_EQ(physical(), StandardPeriods[CycleKind::Physical]);
    EXPECT_EQ(takeRedraws(), 0);
}

TEST_F(PeriodEditors, LeavingAnIncompleteFieldIsRefusedUntilEscapeRestoresIt)
{
    clickFirstPosition(edit(1));
    QTest::keyClick(edit(1), Qt::Key_Delete);
    EXPECT_EQ(edit(1)->displayText(), "_3.6884");
    EXPECT_EQ(physical(), 36884u);
    EXPECT_EQ(takeRedraws(), 1);

    QTest::keyClick(edit(1), Qt::Key_Tab);
    QCoreApplication::processEvents();
    const std::vector<ShownBox> boxes = MessageBoxRecorder::instance().take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Invalid input value.  Use escape key to abandon changes.");
    EXPECT_EQ(boxes[0].title, "Zelvano");
    // With no window manager here, the window is active again only when told so.
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    EXPECT_TRUE(edit(1)->hasFocus());
    EXPECT_EQ(edit(1)->cursorPosition(), 0);
    EXPECT_EQ(physical(), 36884u);
    settle();

    QTest::keyClick(edit(1), Qt::Key_Escape);
    EXPECT_EQ(edit(1)->displayText(), "23.6884");
    EXPECT_EQ(physical(), 236884u);
    EXPECT_EQ(takeRedraws(), 1);

    // Restored, the field can be left without a word.
    QTest::keyClick(edit(1), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(MessageBoxRecorder::instance().take().empty());
    EXPECT_TRUE(edit(2)->hasFocus());
}

TEST_F(PeriodEditors, ADigitQueuedBehindTheLeavingTabBringsOneRefusal)
{
    clickFirstPosition(edit(1));
    QTest::keyClick(edit(1), Qt::Key_Delete);
    const PeriodUnits emotional = m_form->periods()[CycleKind::Emotional];
    queueKey(Qt::Key_Tab);
    queueKey(Qt::Key_7);
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();

    EXPECT_EQ(MessageBoxRecorder::instance().take().size(), 1u);
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    EXPECT_TRUE(edit(1)->hasFocus());
    EXPECT_EQ(edit(2)->displayText(), "7_.____");
    EXPECT_EQ(m_form->periods()[CycleKind::Emotional], emotional);
}

TEST_F(PeriodEditors, HalfTypedFieldKeepsTheLastAcceptedPeriod)
{
    pasteOver(edit(2), "30.0000");
    EXPECT_EQ(m_form->periods()[CycleKind::Emotional], 300000u);
    edit(2)->setSelection(1, 6);
    QTest::keyClick(edit(2), Qt::Key_Delete);
    EXPECT_EQ(edit(2)->displayText(), "3_.____");
    EXPECT_EQ(m_form->periods()[CycleKind::Emotional], 300000u);
}

struct Paste {
    const char* text;
    PeriodUnits period;
    int redraws;
    friend void PrintTo(const Paste& p, std::ostream* out) { *out << p.text; }
};

class PastedPeriods : public PeriodEditors, public ::testing::WithParamInterface<Paste> {};

TEST_P(PastedPeriods, AreTakenOnlyWithinTheBounds)
{
    pasteOver(edit(1), GetParam().text);
    EXPECT_EQ(edit(1)->displayText(), GetParam().text);
    EXPECT_EQ(physical(), GetParam().period);
    EXPECT_EQ(takeRedraws(), GetParam().redraws);
    EXPECT_EQ(pixelsOffChart(31), 0);
}

INSTANTIATE_TEST_SUITE_P(WholeTexts, PastedPeriods,
                         ::testing::Values(Paste{"00.4999", 236884, 0}, Paste{"00.5000", 5000, 1},
                                           Paste{"99.9999", 999999, 1}, Paste{"__.6884", 6884, 1}));

TEST_F(PeriodEditors, ArrowsStopAtTheBoundsAndStillRedraw)
{
    pasteOver(edit(1), "99.9999");
    settle();
    clickUp(1);
    EXPECT_EQ(physical(), 999999u);
    EXPECT_EQ(edit(1)->displayText(), "99.9999");
    EXPECT_EQ(takeRedraws(), 1);

    pasteOver(edit(1), "00.5000");
    settle();
    clickDown(1);
    EXPECT_EQ(physical(), 5000u);
    EXPECT_EQ(edit(1)->displayText(), "00.5000");
    EXPECT_EQ(takeRedraws(), 1);
}

TEST_F(PeriodEditors, ArrowStepShowsZeroPaddedTextThatReadsBackUnchanged)
{
    pasteOver(edit(2), "23.0499");
    settle();
    clickUp(2);
    EXPECT_EQ(edit(2)->displayText(), "23.0500");
    EXPECT_EQ(m_form->periods()[CycleKind::Emotional], 230500u);
    // Once through the changed field, once by the handler itself.
    EXPECT_EQ(takeRedraws(), 2);

    pasteOver(edit(3), "09.5001");
    settle();
    clickDown(3);
    EXPECT_EQ(edit(3)->displayText(), "09.5000");
    EXPECT_EQ(m_form->periods()[CycleKind::Intellectual], 95000u);
    EXPECT_EQ(takeRedraws(), 2);

    // Each pair steps its own cycle only.
    EXPECT_EQ(physical(), StandardPeriods[CycleKind::Physical]);
    EXPECT_EQ(pixelsOffChart(31), 0);
}

TEST_F(PeriodEditors, StandardValuesRestoreAllThreeFields)
{
    clickUp(1);
    clickDown(3);
    settle();

    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(edit(1)->displayText(), "23.6884");
    EXPECT_EQ(edit(2)->displayText(), "28.4261");
    EXPECT_EQ(edit(3)->displayText(), "33.1638");
    EXPECT_EQ(m_form->periods(), StandardPeriods);
    EXPECT_EQ(takeRedraws(), 3);

    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(takeRedraws(), 1);
}

} // namespace
} // namespace zelvano::test
