/*
 * Tests the main window's list of people: choosing a person with Ctrl+digit, the question asked
 * when the inputs shown belong to no one, renaming and deleting through PersonSwitch, the
 * PeopleDialog's order, search and comparison, importing contacts and household files, and the
 * order and grouping of writes to the settings. MainPeople seeds the in-memory settings through
 * PeopleStore, then restarts the window so it loads them, and reads back what was written with a
 * fresh PeopleStore. Questions and name prompts are answered from m_answers in the order they are
 * queued. The recorder's boxes are taken out after each step, so every check sees only the boxes
 * that step caused.
 */
#include "DialogAnswers.h"
#include "MainFormFixture.h"
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "settings/HouseholdFile.h"
#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"
#include "tests/support/StoredBytes.h"
#include "ui/ChartCommands.h"
#include "ui/DateTimePicker.h"
#include "ui/Guarded.h"
#include "ui/PaintBox.h"
#include "ui/PeopleDialog.h"
#include "ui/PersonSwitch.h"

#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zelvano::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Anna's periods differ from StandardPeriods while Boris has them, so the window's inputs with
// standard periods are never Anna's, even when her date and time are set in the pickers.
const PersonInputs Anna{DateSerial(29221.0), DateSerial(38203.25), Periods{{230000, 280000, 330000}}};
const PersonInputs Boris{DateSerial(32950.0), DateSerial(38203.5), StandardPeriods};

/// A contacts file holding @p cards in @p dir; its path, as the import takes it.
std::filesystem::path contactsFile(const QTemporaryDir& dir, const QByteArray& cards)
{
    // The file sits in the temporary directory, so it is removed with it when the test ends.
    const QString path = dir.filePath("contacts.vcf");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cards);
    // encodeName gives the path in the file system's 8-bit encoding, and the std::filesystem::path
    // is built from those bytes.
    return QFile::encodeName(path).toStdString();
}

QTreeView* listOf(const PeopleDialog& dialog)
{
    // The dialog's list is found by its object name; null if the dialog has none by that name.
    return dialog.findChild<QTreeView*>("PeopleList");
}

QPushButton* buttonOf(const PeopleDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

/// The rows the dialog shows, each as "name, birth date".
QStringList rowsOf(const PeopleDialog& dialog)
{
    const QAbstractItemModel* model = listOf(dialog)->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + ", " + model->index(row, 1).data().toString();
    return rows;
}

/// The name of the person selected in the dialog; empty when no one is.
QString selectedIn(const PeopleDialog& dialog)
{
    // With no current row the index is invalid, and its data converts to an empty string.
    return listOf(dialog)->currentIndex().siblingAtColumn(0).data().toString();
}

void select(const PeopleDialog& dialog, const QString& name)
{
    QTreeView* list = listOf(dialog);
    // Searches column 0 from the first row for at most one exact match, so the assertion fails
    // only when the name is not shown.
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentIndex(found.front());
}

/// Types @p text into @p widget a character at a time, as a keyboard with those letters would.
void type(QWidget* widget, const QString& text)
{
    // QTest::keyClicks knows only ASCII keys.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Fixture for the people tests; the window, settings and recorders come from MainFormFixture.
class MainPeople : public MainFormFixture {
protected:
    // Each test counts the boxes it causes itself.
    MainPeople() { MessageBoxRecorder::instance().take(); }

    /// Stores people with @p names (Anna's inputs for the first, Boris's for the others) and starts again.
    void startWith(const std::vector<std::string>& names)
    {
        // The six values are there before the people, as the window keeps them.
        EXPECT_TRUE(m_form->close());
        // The store writes into the same in-memory settings the next window reads; the first name
        // gets Anna's inputs and each later name Boris's.
        PeopleStore store(m_settings);
        for (std::size_t i = 0; i < names.size(); ++i)
            store.add(names[i], i == 0 ? Anna : Boris);
        // The restarted window loads the stored list.
        restartForm();
    }

    PersonInputs shown() const
    {
        // The inputs as the window holds them now: the two pickers' values and the form's periods.
        return {control<DateTimePicker>("DateTimePicker1")->value(),
                control<DateTimePicker>("DateTimePicker2")->value(), m_form->periods()};
    }

    /// Ctrl+@p key in the window, made active again after any box that was shown.
    void press(int key)
    {
        // A box shown earlier may have left another window active, and the shortcut reaches only
        // the active window, so activation is awaited first.
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(m_form.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    }

    /// The list as stored now.
    PeopleList stored()
    {
        // A fresh store reads what is in the settings now, not what the window keeps in memory.
        PeopleStore store(m_settings);
        return store.load();
    }

    std::vector<std::string> storedNames()
    {
        std::vector<std::string> names;
        const PeopleList list = stored();
        for (const Person& person : list.people())
            names.push_back(person.name);
        return names;
    }

    static std::vector<QString> boxTexts()
    {
        std::vector<QString> texts;
        // take() empties the recorder, so each call returns only the boxes shown since the last
        // one.
        for (const ShownBox& box : MessageBoxRecorder::instance().take())
            texts.push_back(box.text);
        return texts;
    }

    // Scripted answers for the questions, name prompts and file pickers, used in the order they
    // are queued.
    DialogAnswers m_answers;
};

TEST_F(MainPeople, ChoosingFillsTheFieldsDrawsOnceAndNamesThePersonInTheTitle)
{
    startWith({"Анна", "Борис"});
    EXPECT_EQ(m_form->windowTitle(), "Zelvano");
    control<DateTimePicker>("DateTimePicker1")->setValue(Anna.birthDate);
    control<DateTimePicker>("DateTimePicker2")->setValue(Anna.birthTime);
    m_answers.answer(QMessageBox::No); // the inputs on screen are not Anna's: her periods differ
    // Setting the pickers redraws; those redraws are forgotten so only the switch is counted.
    takeRedraws();

    // Ctrl+2 chooses the second person: the question is answered No, the fields get Boris's inputs
    // and the chart is drawn once.
    press(Qt::Key_2);
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(shown(), Boris);
    EXPECT_EQ(pixelsOffChart(31), 0);
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Борис");
    EXPECT_THAT(boxTexts(),
                ElementsAre("Данные на экране не принадлежат никому из списка людей. Добавить их в список?"));

    // The store follows the chart, with the six values beside it.
    settle();
    // The second name added is stored with id 2, and after settle() it is the current one.
    EXPECT_EQ(stored().currentId(), 2u);
    EXPECT_TRUE(m_settings.values().contains("Interval"));

    // The inputs shown are now Boris's, so switching to the first person asks nothing.
    press(Qt::Key_1);
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(shown(), Anna);
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Анна");
    EXPECT_THAT(boxTexts(), IsEmpty());
}

TEST_F(MainPeople, AnEditChangesTheCurrentPersonStoredWhenMadeWithTheSixValues)
{
    startWith({"Анна", "Борис"});
    // Answers the question asked when the starting inputs are left.
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    settle();
    const DateSerial edited = DateSerial::fromDate(1975, 5, 5);
    control<DateTimePicker>("DateTimePicker1")->setDate(QDate(1975, 5, 5)); // as typed
    // settle() lets the pending write run, so the edit lands in the current person 1 and in the
    // BirthDate value, stored as the binary of its serial.
    settle();
    EXPECT_EQ(stored().find(1)->birthDate, edited);
    EXPECT_EQ(m_settings.values().at("BirthDate").data, binary(edited.value()));

    // Switching away keeps person 1's edit, and person 2 keeps his stored date.
    press(Qt::Key_2);
    settle();
    EXPECT_EQ(stored().find(1)->birthDate, edited);
    EXPECT_EQ(stored().find(2)->birthDate, Boris.birthDate);

    // This edit is never settled, so close() must store it for person 2 and leave his birth date
    // unchanged.
    control<DateTimePicker>("DateTimePicker2")->setValue(DateSerial(38203.75));
    ASSERT_TRUE(m_form->close());
    EXPECT_EQ(stored().find(2)->birthTime, DateSerial(38203.75));
    EXPECT_EQ(stored().find(2)->birthDate, Boris.birthDate);
}

TEST_F(MainPeople, SwitchesNotStoredYetAreStoredAtClose)
{
    startWith({"Анна", "Борис", "Вера"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    const DateSerial edited = DateSerial::fromDate(1975, 5, 5);
    control<DateTimePicker>("DateTimePicker1")->setValue(edited);
    // No settle() between the switches: the edit and the choices are still pending when close()
    // runs.
    press(Qt::Key_2);
    press(Qt::Key_3);
    ASSERT_TRUE(m_form->close());
    const PeopleList list = stored();
    EXPECT_EQ(list.find(1)->birthDate, edited);
    // The last choice, the third person, is the current one after close.
    EXPECT_EQ(list.currentId(), 3u);
}

TEST_F(MainPeople, AStoreThatCannotBeWrittenAtCloseIsSaidOnceAndTheWindowCloses)
{
    startWith({"Анна"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    settle();
    // The boxes of the setup are dropped, so only the close's box is counted.
    boxTexts();
    // Every write of FT fails from here on; close() still returns true and reports the failure in
    // exactly one box.
    m_settings.failWritesOf("FT");
    EXPECT_TRUE(m_form->close());
    EXPECT_THAT(boxTexts(), ElementsAre("Failed to set data for 'FT'"));
}

TEST_F(MainPeople, AStoreTheUserMayOnlyReadKeepsItsSilenceAtEveryWrite)
{
    startWith({"Анна"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    settle();
    boxTexts();
    // A read-only store refuses the writes without a box, both at the edit and at close, and keeps
    // the old date.
    m_settings.setReadOnly(true);
    control<DateTimePicker>("DateTimePicker1")->setDate(QDate(1975, 5, 5)); // as typed
    settle();
    EXPECT_TRUE(m_form->close());
    EXPECT_THAT(boxTexts(), IsEmpty());
    EXPECT_EQ(stored().find(1)->birthDate, Anna.birthDate);
}

// One case of leaving inputs of no one: its label, the answer to the question, the name typed into
// the prompt (nullopt cancels it), the stored names after it and the window title after it.
struct Leaving {
    const char* label;
    QMessageBox::StandardButton answer;
    std::optional<QString> name;
    std::vector<std::string> namesAfter;
    const char* titleAfter;
};

class LeavingInputsOfNoOne : public MainPeople, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingInputsOfNoOne, AsksFirstWhetherToAddThem)
{
    startWith({"Анна"});
    // The starting inputs, which match no one in the list.
    const PersonInputs before = shown();
    m_answers.answer(GetParam().answer);
    m_answers.type(GetParam().name);
    press(Qt::Key_1);
    settle();
    const std::vector<QString> texts = boxTexts();
    ASSERT_FALSE(texts.empty());
    // The question is the first box; a Yes may bring a name prompt after it.
    EXPECT_THAT(texts[0].toStdString(), ::testing::HasSubstr("Добавить их в список?"));
    EXPECT_EQ(storedNames(), GetParam().namesAfter);
    EXPECT_EQ(m_form->windowTitle(), GetParam().titleAfter);
    // Only when the inputs were added is there a second person, holding exactly the inputs shown
    // before the switch.
    if (GetParam().namesAfter.size() == 2) {
        EXPECT_EQ(stored().find(2)->inputs(), before);
    }
}

// Cancel keeps the window where it was; No switches without adding; Yes with a cancelled prompt
// adds no one and does not switch; Yes with a name adds the inputs, then switches. The label names
// each case.
INSTANTIATE_TEST_SUITE_P(
    MainPeople, LeavingInputsOfNoOne,
    ::testing::Values(Leaving{"Cancel", QMessageBox::Cancel, std::nullopt, {"Анна"}, "Zelvano"},
                      Leaving{"No", QMessageBox::No, std::nullopt, {"Анна"}, "Zelvano — Анна"},
                      Leaving{"YesThenCancelled", QMessageBox::Yes, std::nullopt, {"Анна"}, "Zelvano"},
                      Leaving{"Yes", QMessageBox::Yes, QString("Вера"), {"Анна", "Вера"}, "Zelvano — Анна"}),
    [](const auto& info) { return std::string(info.param.label); });

// Names are the user's text: a message naming one shows it as typed, never as markup.
TEST_F(MainPeople, MessagesShowNamesAsTyped)
{
    // The first stored name looks like markup.
    startWith({"<b>Анна</b>", "Борис"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    settle();
    MessageBoxRecorder::instance().take();
    auto* people = m_form->findChild<PersonSwitch*>();
    ASSERT_NE(people, nullptr);

    // Renaming person 2 to this text is refused as a name already in the list, though the case
    // differs; the nullopt then cancels the prompt.
    m_answers.type(QString("<B>анна</B>"));
    m_answers.type(std::nullopt);
    people->rename(2);
    // Removing the first person is asked and answered No, so nothing is removed.
    m_answers.answer(QMessageBox::No);
    people->remove(1);
    const std::vector<ShownBox> boxes = MessageBoxRecorder::instance().take();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Человек с именем «<B>анна</B>» уже есть в списке.");
    EXPECT_EQ(boxes[1].text, "Удалить «<b>Анна</b>» из списка людей?");
    // Both boxes are plain text, so the angle brackets appear as typed.
    for (const ShownBox& box : boxes)
        EXPECT_EQ(box.format, Qt::PlainText) << box.text.toStdString();
}

TEST_F(MainPeople, ARefusedNameIsSaidAndThePromptKeepsWhatWasTyped)
{
    startWith({"Анна", "Борис"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    settle();
    boxTexts();
    auto* people = m_form->findChild<PersonSwitch*>();
    ASSERT_NE(people, nullptr);

    // Five answers for one rename: four are refused, each followed by the prompt again, and the
    // fifth is accepted.
    m_answers.type(QString("борис"));
    m_answers.type(QString(" "));
    m_answers.type(QString("A\tB"));
    m_answers.type(QString(101, u'я'));
    m_answers.type(QString("Анна Ивановна"));
    people->rename(1);
    const std::vector<QString> refusals = boxTexts();
    ASSERT_EQ(refusals.size(), 4u);
    EXPECT_THAT(refusals, ElementsAre("Человек с именем «борис» уже есть в списке.", "Имя не может быть пустым.",
                                      "Имя содержит управляющий знак.", "Имя длиннее 100 знаков."));
    // The prompt first holds the current name, then each refused text as it was typed, so the user
    // can correct it rather than retype it.
    EXPECT_THAT(m_answers.takePromptTexts(), ElementsAre("Анна", "борис", " ", "A\tB", QString(101, u'я')));
    // The accepted name replaces the first person's name in place, and the title follows it.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Анна Ивановна", "Борис"}));
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Анна Ивановна");

    // A name typed in another normal form is the same name.
    m_answers.type(QString::fromUtf8("Бори\u0441"));
    // After the one refusal box, the nullopt cancels the prompt, and the names stay as they are.
    m_answers.type(std::nullopt);
    people->rename(1);
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Анна Ивановна", "Борис"}));
}

TEST_F(MainPeople, ANameTheStoreFailsToWriteIsNotAskedForAgain)
{
    startWith({"Анна", "Борис"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    settle();
    boxTexts();
    auto* people = m_form->findChild<PersonSwitch*>();
    // Every write of Name fails from here on.
    m_settings.failWritesOf("Name");
    m_answers.type(QString("Аня"));
    // runGuarded returns false when the call fails; the failure is shown as one box.
    EXPECT_FALSE(runGuarded([&] { people->rename(1); }));
    EXPECT_THAT(boxTexts(), ElementsAre("Failed to set data for 'Name'"));
    // The prompt was shown only once: a failed write does not ask for the name again.
    EXPECT_THAT(m_answers.takePromptTexts(), ElementsAre("Анна"));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Анна", "Борис"}));
}

TEST_F(MainPeople, DeletingAsksFirstAndLeavesTheFieldsWithNoOneCurrent)
{
    startWith({"Анна", "Борис"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_2);
    settle();
    boxTexts();
    auto* people = m_form->findChild<PersonSwitch*>();

    // Answering No to the deletion leaves both people stored.
    m_answers.answer(QMessageBox::No);
    people->remove(2);
    EXPECT_THAT(boxTexts(), ElementsAre("Удалить «Борис» из списка людей?"));
    EXPECT_EQ(storedNames().size(), 2u);

    m_answers.answer(QMessageBox::Yes);
    takeRedraws();
    // After Yes the second person is gone, but the fields keep his inputs, nothing is redrawn, and
    // no one is current (id 0).
    people->remove(2);
    EXPECT_EQ(takeRedraws(), 0);
    EXPECT_EQ(shown(), Boris);
    EXPECT_EQ(m_form->windowTitle(), "Zelvano");
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Анна"});
    EXPECT_EQ(stored().currentId(), 0u);
}

TEST_F(MainPeople, TheDialogReordersAndTheKeysFollowTheNewOrder)
{
    startWith({"Анна", "Борис", "Вера"});
    auto* people = m_form->findChild<PersonSwitch*>();
    // The dialog works on the window's own PersonSwitch, so each move is written to the store at
    // once.
    PeopleDialog dialog(*people, m_form.get());
    select(dialog, "Анна");
    // Two moves down take the first person to the end, and the selection follows her.
    buttonOf(dialog, "DownButton")->click();
    buttonOf(dialog, "DownButton")->click();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Борис", "Вера", "Анна"}));
    EXPECT_EQ(selectedIn(dialog), "Анна");
    // One move up puts her in second place.
    buttonOf(dialog, "UpButton")->click();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Борис", "Анна", "Вера"}));

    m_answers.answer(QMessageBox::No);
    // Ctrl+2 now chooses the person in second place, so the first person's inputs are shown.
    press(Qt::Key_2);
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Анна");
    EXPECT_EQ(shown(), Anna);
}

TEST_F(MainPeople, TheDialogShowsBirthDatesAndFindsByAnyPartOfTheNameInAnyCase)
{
    startWith({"Анна", "Борис", "Марианна", "Вера"});
    PeopleDialog dialog(*m_form->findChild<PersonSwitch*>(), m_form.get());
    EXPECT_EQ(listOf(dialog)->model()->headerData(1, Qt::Horizontal).toString(), "Дата рождения");
    // Birth dates show as day, month, year; the first person has Anna's inputs and each later one
    // Boris's, hence the same date.
    EXPECT_EQ(rowsOf(dialog),
              (QStringList{"Анна, 01.01.1980", "Борис, 18.03.1990", "Марианна, 18.03.1990", "Вера, 18.03.1990"}));
    select(dialog, "Марианна");

    auto* find = dialog.findChild<QLineEdit*>("PeopleFind");
    EXPECT_EQ(find->accessibleName(), "Найти");
    // The list is named as the dialog it fills.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(listOf(dialog));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "Люди");
    // The search matches any part of a name in any case: the capitals find two names, and the
    // selection stays on Марианна.
    type(find, "АНН");
    EXPECT_EQ(rowsOf(dialog), (QStringList{"Анна, 01.01.1980", "Марианна, 18.03.1990"}));
    EXPECT_EQ(selectedIn(dialog), "Марианна");
    // The rows shown are not the list's places: nothing moves while the list is narrowed.
    EXPECT_FALSE(buttonOf(dialog, "UpButton")->isEnabled());
    EXPECT_FALSE(buttonOf(dialog, "DownButton")->isEnabled());

    // Appending a Latin A leaves no match, no selection and nothing to compare.
    QTest::keyClick(find, Qt::Key_A);
    EXPECT_THAT(rowsOf(dialog), IsEmpty());
    EXPECT_EQ(selectedIn(dialog), "");
    EXPECT_FALSE(buttonOf(dialog, "CompareButton")->isEnabled());

    // Clearing the search shows all four rows again and allows moving, while the stored order is
    // unchanged.
    find->clear();
    EXPECT_EQ(rowsOf(dialog).size(), 4);
    EXPECT_TRUE(buttonOf(dialog, "UpButton")->isEnabled());
    EXPECT_TRUE(buttonOf(dialog, "DownButton")->isEnabled());
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Анна", "Борис", "Марианна", "Вера"}));
}

TEST_F(MainPeople, TheDialogIsUsedFromTheKeyboardFindFieldFirst)
{
    startWith({"Анна", "Борис", "Вера"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    PeopleDialog dialog(*m_form->findChild<PersonSwitch*>(), m_form.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // On showing, the find field has the focus and the current person is selected.
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("PeopleFind"));
    EXPECT_EQ(selectedIn(dialog), "Анна");

    // Down in the find field moves through the list; Enter chooses.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(selectedIn(dialog), "Вера");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Вера");

    // Narrowed to one person, that one is selected, and Enter chooses them.
    type(QApplication::focusWidget(), "бор");
    EXPECT_EQ(selectedIn(dialog), "Борис");
    // Keypad Enter chooses as well as Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Борис");
    EXPECT_EQ(shown(), Boris);
}

TEST_F(MainPeople, CompareInTheDialogComparesWithTheSelectedAndPressedAgainWithNoOne)
{
    startWith({"Анна", "Борис", "Вера"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    settle();
    auto* people = m_form->findChild<PersonSwitch*>();
    PeopleDialog dialog(*people, m_form.get());
    QPushButton* compare = buttonOf(dialog, "CompareButton");
    // The person shown is not compared with themselves.
    EXPECT_EQ(selectedIn(dialog), "Анна");
    EXPECT_FALSE(compare->isEnabled());

    select(dialog, "Вера");
    EXPECT_TRUE(compare->isEnabled());
    EXPECT_FALSE(compare->isChecked());
    // Earlier redraws are forgotten so only the comparison's redraw is counted.
    takeRedraws();
    // Comparing redraws once and sets compareId 3 in both the window's list and the store.
    compare->click();
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(people->list().compareId(), 3u);
    EXPECT_EQ(stored().compareId(), 3u);
    EXPECT_TRUE(compare->isChecked());
    // The third person was stored with Boris's inputs, so the comparison shows those inputs and
    // names the current and the compared person.
    const Comparison withVera{Boris.birthDate, Boris.birthTime, Boris.periods, "Анна", "Вера"};
    EXPECT_EQ(control<PaintBox>("PaintBox1")->image(), directChart(31, {}, withVera));
    EXPECT_EQ(selectedIn(dialog), "Вера");

    // Another person is not the one compared with: the button is off for them, and on again for Вера.
    select(dialog, "Борис");
    EXPECT_FALSE(compare->isChecked());
    select(dialog, "Вера");
    EXPECT_TRUE(compare->isChecked());
    // Clicking the checked button again ends the comparison: compareId 0 in list and store, and
    // the chart of one person.
    compare->click();
    EXPECT_EQ(people->list().compareId(), 0u);
    EXPECT_EQ(stored().compareId(), 0u);
    EXPECT_FALSE(compare->isChecked());
    EXPECT_EQ(pixelsOffChart(31), 0);
}

TEST_F(MainPeople, CtrlDigitsChooseTheFirstNine)
{
    // Ten people, one more than the digits 1 to 9 can choose.
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i)
        names.push_back("Человек " + std::to_string(i));
    startWith(names);
    // Only the first switch leaves inputs of no one, so one answer is enough.
    m_answers.answer(QMessageBox::No);
    for (int digit = 1; digit <= 9; ++digit) {
        press(Qt::Key_0 + digit);
        EXPECT_EQ(m_form->windowTitle(), QString("Zelvano — Человек %1").arg(digit));
    }
    // Ctrl+0 chooses no one, so the ninth stays current.
    press(Qt::Key_0);
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Человек 9");
}

TEST_F(MainPeople, ADamagedPersonIsSaidOnceAndKept)
{
    // The window is closed first so its six values are stored before the people are added.
    EXPECT_TRUE(m_form->close());
    PeopleStore store(m_settings);
    store.add("Анна", Anna);
    store.add("Борис", Boris);
    auto damaged = m_settings.subkey("People")->subkey("2");
    // Person 2's FT is overwritten as a string value, which makes that stored person damaged.
    static_cast<MemorySettingsKey&>(*damaged).put("FT", ValueType::String, {'x', 0});
    // A copy of the damaged values, to check later that nothing rewrote them.
    const MemorySettingsKey::Values kept = static_cast<MemorySettingsKey&>(*damaged).values();
    restartForm();
    // Loading reports the damaged subkey once, by its name.
    EXPECT_THAT(boxTexts(), ElementsAre(QString::fromStdString(damagedPeopleMessage({"2"}))));

    m_answers.answer(QMessageBox::No);
    press(Qt::Key_1);
    press(Qt::Key_2); // no one second in the list
    settle();
    ASSERT_TRUE(m_form->close());
    EXPECT_EQ(boxTexts().size(), 1u); // the question alone
    // Closing leaves the damaged subkey's values as they were.
    EXPECT_EQ(static_cast<MemorySettingsKey&>(*m_settings.subkey("People")->subkey("2")).values(), kept);
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Анна");
}

TEST_F(MainPeople, AddingAPersonWritesTheSixValuesFirst)
{
    // The name the prompt gets when the shown inputs are added.
    m_answers.type(QString("Анна"));
    m_form->findChild<PersonSwitch*>()->addShown();
    // Interval is the first write, and BirthDate and IT follow among the others.
    EXPECT_THAT(m_settings.writeLog(), ::testing::IsSupersetOf({"Interval", "BirthDate", "IT"}));
    EXPECT_EQ(m_settings.writeLog().front(), "Interval");
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Анна");
}

TEST_F(MainPeople, ContactsComeInOnceWithOneMessage)
{
    startWith({"Анна"});
    QTemporaryDir dir;
    // Five cards: one with a local time, one whose name is listed in another case, one without a
    // year, one counted as already in the list, and one with a UTC time, which is the one
    // recounted for the time zone.
    const std::filesystem::path path =
        contactsFile(dir, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Борис\r\nBDAY:1990-03-15T06:30:00\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:анна\r\nBDAY:1991-01-01\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Вера\r\nBDAY:--0315\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Бори\u0441\r\nBDAY:19900315\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Глеб\r\nBDAY:19900315T120000Z\r\nEND:VCARD\r\n");
    auto* people = m_form->findChild<PersonSwitch*>();
    people->importContacts(path);
    EXPECT_THAT(boxTexts(), ElementsAre("Добавлено людей: 2. Пропущено карточек: 3 (без года рождения: 1, уже в "
                                        "списке: 2). Карточек с пересчётом часового пояса: 1."));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Анна", "Борис", "Глеб"}));
    // The second stored person comes from the card with the local time, and gets standard periods.
    const Person boris = *stored().find(2);
    EXPECT_EQ(boris.birthDate, DateSerial::fromDate(1990, 3, 15));
    EXPECT_EQ(boris.periods, StandardPeriods);

    // Shown, the time comes into the field as the card gives it.
    m_answers.answer(QMessageBox::No);
    // Choosing that person fills the time picker with the card's time.
    press(Qt::Key_2);
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker2")->time(), QTime(6, 30));
    EXPECT_EQ(shown(), boris.inputs());
}

// The cancel is posted before the import starts, so the nested loop meets it before the read's
// end whatever the reader's speed: the read completes, and still nothing of it is stored.
TEST_F(MainPeople, ACancelledImportStoresNothing)
{
    startWith({"Анна"});
    QTemporaryDir dir;
    const std::filesystem::path path =
        contactsFile(dir, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Борис\r\nBDAY:1990-03-15\r\nEND:VCARD\r\n");
    const auto before = m_settings.writeLog().size();
    bool cancelled = false;
    // Queued before the import starts, the cancel runs inside the import's progress loop.
    QMetaObject::invokeMethod(
        m_form.get(),
        [&] {
            auto* progress = m_form->findChild<QProgressDialog*>();
            ASSERT_NE(progress, nullptr);
            progress->cancel();
            cancelled = true;
        },
        Qt::QueuedConnection);
    m_form->findChild<PersonSwitch*>()->importContacts(path);
    EXPECT_TRUE(cancelled);
    EXPECT_THAT(boxTexts(), ::testing::IsEmpty());
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Анна"});
    // No writes at all: the write log has the same length as before.
    EXPECT_EQ(m_settings.writeLog().size(), before);
}

TEST_F(MainPeople, AContactsFileThatCannotBeReadIsSaidInTheErrorBox)
{
    startWith({"Анна"});
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.vcf");
    auto* people = m_form->findChild<PersonSwitch*>();
    // A file that does not exist makes the import fail, which runGuarded reports as false.
    EXPECT_FALSE(runGuarded([&] { people->importContacts(QFile::encodeName(missing).toStdString()); }));
    EXPECT_THAT(boxTexts(), ElementsAre("Не удалось прочитать файл «" + missing + "»."));
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Анна"});
}

/// A household file's people: АННА (Boris's inputs, reminded) and Борис.
QString householdFile(const QTemporaryDir& dir, const std::string& text)
{
    const QString path = dir.filePath("household.reg");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are written as given, with no conversion.
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

Household twoPeople()
{
    Household household;
    // The first person is reminded (the third argument) and has Boris's inputs.
    household.people.add("АННА", Boris, true);
    household.people.add("Борис", Boris);
    return household;
}

// One answer to the merge question, with the names stored after it and the boxes shown after the
// question.
struct FileMerge {
    QMessageBox::StandardButton answer;
    std::vector<std::string> names;
    std::vector<QString> boxes; ///< after the question
};

class HouseholdFromAFile : public MainPeople, public ::testing::WithParamInterface<FileMerge> {};

const QString MergeQuestion =
    "Заменить список людей людьми из файла или добавить из файла только тех, кого в списке нет?";

// Yes replaces the list: both people from the file come in and both listed ones go. No adds only
// those not listed: АННА matches Анна and is skipped, and Борис comes in at the end. Cancel
// changes nothing and shows no further box.
INSTANTIATE_TEST_SUITE_P(Answers, HouseholdFromAFile,
                         ::testing::Values(FileMerge{QMessageBox::Yes,
                                                     {"АННА", "Борис"},
                                                     {"Добавлено людей: 2. Убрано из списка людей: 2."}},
                                           FileMerge{QMessageBox::No,
                                                     {"Анна", "Вера", "Борис"},
                                                     {"Добавлено людей: 1. Пропущено людей: 1 (уже в списке: 1)."}},
                                           FileMerge{QMessageBox::Cancel, {"Анна", "Вера"}, {}}));

TEST_P(HouseholdFromAFile, TheQuestionsAnswerDecidesWhatComesIn)
{
    startWith({"Анна", "Вера"});
    QTemporaryDir dir;
    PeopleDialog dialog(*m_form->findChild<PersonSwitch*>(), m_form.get());
    // The file picker gets this path, and the merge question gets the parameter's answer.
    m_answers.pick(householdFile(dir, householdText(twoPeople())));
    m_answers.answer(GetParam().answer);
    buttonOf(dialog, "LoadFileButton")->click();

    std::vector<QString> boxes{MergeQuestion};
    boxes.insert(boxes.end(), GetParam().boxes.begin(), GetParam().boxes.end());
    EXPECT_EQ(boxTexts(), boxes);
    EXPECT_EQ(storedNames(), GetParam().names);
    // The dialog's rows follow the store.
    EXPECT_EQ(rowsOf(dialog).size(), static_cast<qsizetype>(GetParam().names.size()));
    if (GetParam().answer == QMessageBox::Yes) {
        // New ids: the list's own 1 and 2 are never handed out again.
        EXPECT_EQ(stored().people().front().id, 3u);
        EXPECT_TRUE(stored().people().front().remind);
        EXPECT_EQ(stored().people().front().inputs(), Boris);
    }
}

TEST_F(MainPeople, AFileWithoutSettingsIsSaidInTheErrorBoxAndNothingIsAsked)
{
    startWith({"Анна"});
    QTemporaryDir dir;
    PeopleDialog dialog(*m_form->findChild<PersonSwitch*>(), m_form.get());
    // A file whose first line is not REGEDIT4 is refused before any question is asked.
    m_answers.pick(householdFile(dir, "BEGIN:VCARD\r\n"));
    buttonOf(dialog, "LoadFileButton")->click();
    EXPECT_THAT(boxTexts(), ElementsAre("В файле нет настроек Zelvano: он не начинается со строки REGEDIT4."));
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Анна"});
}

TEST_F(MainPeople, TheHouseholdGoesToAFileAsTheWindowShowsIt)
{
    startWith({"Анна", "Борис"});
    m_answers.answer(QMessageBox::No);
    press(Qt::Key_2);
    boxTexts();
    // Marks are switched on before saving, so they can be found in the file.
    m_form->findChild<ChartCommands*>()->switchMarks({true, false});
    // An edit not stored yet is the window's all the same.
    control<DateTimePicker>("DateTimePicker1")->setValue(DateSerial::fromDate(1991, 2, 3));
    QTemporaryDir dir;
    const QString path = dir.filePath("out.reg");
    PeopleDialog dialog(*m_form->findChild<PersonSwitch*>(), m_form.get());
    m_answers.pick(path);
    buttonOf(dialog, "SaveFileButton")->click();
    EXPECT_THAT(boxTexts(), IsEmpty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is readable only by its owner.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    const Household written = readHousehold(file.readAll().toStdString());
    EXPECT_EQ(written.people.people().size(), 2u);
    const Person* boris = written.people.findByName("Борис");
    ASSERT_NE(boris, nullptr);
    // The chosen second person is written as the current one.
    EXPECT_EQ(written.people.currentId(), boris->id);
    EXPECT_EQ(boris->birthDate, DateSerial::fromDate(1991, 2, 3));
    EXPECT_EQ(written.people.findByName("Анна")->inputs(), Anna);
    ASSERT_TRUE(written.values);
    EXPECT_EQ(written.values->birthDate(), DateSerial::fromDate(1991, 2, 3));
    // The values written are the window's, with the edit not yet stored, and Boris's periods as
    // shown.
    EXPECT_EQ(written.values->periods(), Boris.periods);
    EXPECT_EQ(written.marks, (MarkOptions{true, false}));
}

TEST_F(MainPeople, SwitchingAMarkWritesTheSixValuesFirst)
{
    // Switching a mark writes the six values, in this order, before anything else.
    m_form->findChild<ChartCommands*>()->switchMarks({true, false});
    EXPECT_THAT(m_settings.writeLog(), ElementsAre("Interval", "BirthDate", "BirthTime", "FT", "ET", "IT"));
}

// One switch, one change of the store: the file backend replaces the file once for it.
TEST_F(MainPeople, SwitchingAMarkStoresItWithTheSixValuesInOneTransaction)
{
    // Counts before the switch, so only its own transaction and writes are compared.
    const int transactions = m_settings.transactions();
    const std::size_t outside = m_settings.writesOutsideTransactions().size();
    m_form->findChild<ChartCommands*>()->switchMarks({false, true});
    // Exactly one more transaction and no write outside one, and the marks read back as switched.
    EXPECT_EQ(m_settings.transactions(), transactions + 1);
    EXPECT_EQ(m_settings.writesOutsideTransactions().size(), outside);
    EXPECT_EQ(loadMarkOptions(m_settings), (MarkOptions{false, true}));
}

} // namespace
} // namespace zelvano::test
