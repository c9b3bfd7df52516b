/*
 * Checks a SpinEdit limited to 1..366 in a real, active window: how it reads its text as a value,
 * which typed characters it lets through, how its arrows and the Up and Down keys step, and what
 * it writes back on setValue and on losing focus. The fixture sets the value 31 and gives the
 * field focus, with a plain line edit beside it so that Tab has somewhere to go.
 */
#include "ui/SpinEdit.h"
#include "QStringPrinter.h"
#include "ui/SpinButton.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zelvano {
namespace {

class SpinEditTest : public ::testing::Test {
protected:
    SpinEditTest()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        field->setValue(31);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::TabFocusReason);
    }

    // Selects everything first, so the typed text replaces the field's content instead of going in
    // at the cursor.
    void type(const QString& text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Tab moves focus on to the line edit that follows, and that is the leaving the write-back
    // tests depend on.
    void leave() { QTest::keyClick(field, Qt::Key_Tab); }

    QWidget window;
    SpinEdit* field = new SpinEdit(1, 366, &window);
    QLineEdit* next = new QLineEdit(&window);
};

struct Reading {
    const char* text;
    int value;
    friend void PrintTo(const Reading& r, std::ostream* out) { *out << '"' << r.text << '"'; }
};

class SpinEditReading : public SpinEditTest, public ::testing::WithParamInterface<Reading> {};

// value() is not clamped: "500" reads as 500 and "0" as 0, while text that is no whole int, such
// as "3-" or "99999999999" (beyond int's range), reads as the minimum 1.
TEST_P(SpinEditReading, ReadsTheTextAsAnIntegerOrElseTheMinimum)
{
    field->setText(GetParam().text);
    EXPECT_EQ(field->value(), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, SpinEditReading,
                         ::testing::Values(Reading{"31", 31}, Reading{"", 1}, Reading{"-", 1}, Reading{"+", 1},
                                           Reading{"+7", 7}, Reading{"500", 500}, Reading{"0", 0}, Reading{"-5", -5},
                                           Reading{"1.5", 1}, Reading{"3-", 1}, Reading{"99999999999", 1}));

TEST_F(SpinEditTest, TypingTakesDigitsSignsAndTheDecimalSeparatorOnly)
{
    QSignalSpy changes(field, &QLineEdit::textChanged);
    type("a");
    EXPECT_EQ(field->text(), "31");
    QTest::keyClicks(field, "x! _");
    EXPECT_EQ(field->text(), "31");
    // Rejected keys leave the text as it was and emit no textChanged at all.
    EXPECT_EQ(changes.count(), 0);

    const QString separator = QLocale().decimalPoint();
    // The filter judges characters, not whole numbers: "-+12" with a separator is kept though it
    // reads as no number.
    type("-+12" + separator + "5");
    EXPECT_EQ(field->text(), "-+12" + separator + "5");
}

TEST_F(SpinEditTest, CharactersTypedWithModifiersPassTheSameFilter)
{
    struct Chord {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* result;
    };
    // Alt, Meta and AltGr (Ctrl+Alt) still type their character; Ctrl alone is a shortcut.
    const Chord chords[] = {
        {Qt::Key_S, Qt::AltModifier, "31"},  {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, "31"},
        {Qt::Key_X, Qt::MetaModifier, "31"}, {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "31"},
        {Qt::Key_5, Qt::AltModifier, "315"}, {Qt::Key_Minus, Qt::KeypadModifier, "31-"},
    };
    for (const Chord& chord : chords) {
        field->setText("31");
        QTest::keyClick(field, chord.key, chord.modifiers);
        EXPECT_EQ(field->text(), QString::fromLatin1(chord.result))
            << QKeySequence(chord.key | chord.modifiers).toString().toStdString();
    }
    field->setText("31");
    // Ctrl+A is taken as the select-all shortcut rather than filtered as the letter a.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "31") << "Ctrl+A selects all";
}

TEST_F(SpinEditTest, ArrowsAndArrowKeysStepTheValueReadWithinTheRange)
{
    auto* arrows = field->findChild<SpinButton*>();
    ASSERT_NE(arrows, nullptr);
    // Points near the top and bottom edges of the arrow widget hit its up and down arrows.
    const QPoint up(arrows->width() / 2, 2);
    const QPoint down(arrows->width() / 2, arrows->height() - 3);
    struct Step {
        const char* text;
        bool up;
        bool byKey;
        const char* result;
    };
    // Each step starts from the value read and is then clamped: "500" down gives 499 and then 366,
    // "" up reads the minimum 1 and gives 2, and "-5" down gives -6 and then 1.
    const Step steps[] = {
        {"31", true, false, "32"}, {"31", false, true, "30"},  {"366", true, false, "366"},  {"366", true, true, "366"},
        {"1", false, false, "1"},  {"500", true, true, "366"}, {"500", false, false, "366"}, {"", true, false, "2"},
        {"-5", false, true, "1"},  {"0", true, false, "1"},
    };
    for (const Step& step : steps) {
        field->setText(step.text);
        if (step.byKey)
            QTest::keyClick(field, step.up ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(arrows, Qt::LeftButton, {}, step.up ? up : down);
        EXPECT_EQ(field->text(), step.result)
            << step.text << (step.up ? " up" : " down") << (step.byKey ? " by key" : "");
    }
}

TEST_F(SpinEditTest, ProgramValuesAreClamped)
{
    // Unlike setText, setValue clamps: 0 is shown as 1.
    field->setValue(0);
    EXPECT_EQ(field->text(), "1");
    field->setValue(1000);
    EXPECT_EQ(field->text(), "366");
}

TEST_F(SpinEditTest, LeavingWritesBackANumberOutsideTheRangeOnly)
{
    struct Leave {
        const char* typed;
        const char* left;
    };
    for (const Leave l : {Leave{"500", "366"}, Leave{"0", "1"}, Leave{"-3", "1"}, Leave{"", ""}, Leave{"-", "-"},
                          Leave{"200", "200"}}) {
        // Each pass ends with focus on the next edit, so focus is put back before typing.
        field->setFocus(Qt::TabFocusReason);
        type(l.typed);
        // type("") only selects all, so Delete is what empties the field.
        if (QString(l.typed).isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        leave();
        EXPECT_TRUE(next->hasFocus());
        EXPECT_EQ(field->text(), l.left) << l.typed;
    }
}

} // namespace
} // namespace zelvano
