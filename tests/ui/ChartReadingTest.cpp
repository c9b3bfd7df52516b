/*
 * Drives the main chart window through MainFormFixture to test how the chart is read and acted on.
 * The areas covered are tooltips and copied values for the day under the pointer, and the context
 * menu and keys that move the start date or find critical days. Printing, the keys-and-features
 * window, the accessible description, mark switches and their storage, people, comparisons,
 * reminders and an English run are tested too. The ChartReading fixture finds controls by object
 * name. It drives popups by queuing a zero-delay timer before the event that opens them, because a
 * popup runs its own loop. The settings, clock, reminder timer and message boxes are fixture
 * members that the tests set up and read back after each action.
 */
#include "DialogAnswers.h"
#include "MainFormFixture.h"
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "export/ExportBitmap.h"
#include "resources/HelpText.h"
#include "resources/Translations.h"
#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"
#include "ui/ChartCommands.h"
#include "ui/ChartReadout.h"
#include "ui/DateTimePicker.h"
#include "ui/Help.h"
#include "ui/KeysWindow.h"
#include "ui/MaskEdit.h"
#include "ui/PaintBox.h"
#include "ui/PeopleDialog.h"
#include "ui/PersonSwitch.h"
#include "ui/StepAnnouncer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <clocale>
#include <functional>
#include <set>

namespace zelvano::test {
namespace {

/// The window at its defaults (born 2004-08-04, today 2024-03-10, 31 days) with a birth time
/// of 12:30.
class ChartReading : public MainFormFixture {
protected:
    // Empties the box recorder so each test sees only its own boxes, sets the birth time, then
    // calls settle before the test starts.
    ChartReading()
    {
        MessageBoxRecorder::instance().take();
        control<DateTimePicker>("DateTimePicker2")->setTime(QTime(12, 30));
        settle();
    }

    PaintBox* box() const { return control<PaintBox>("PaintBox1"); }
    DateTimePicker* startField() const { return control<DateTimePicker>("DateTimePicker3"); }
    QDate startDate() const { return startField()->date(); }
    ChartCommands* commands() const { return control<ChartCommands>("ChartCommands"); }

    // The inputs the window draws from, with the fixture's 31 days; they are used to draw the
    // expected export picture for comparison.
    ChartInputs inputs() const
    {
        return {31, control<DateTimePicker>("DateTimePicker1")->value(),
                control<DateTimePicker>("DateTimePicker2")->value(), startField()->value(), m_form->periods()};
    }

    /// The tooltip the box shows when the pointer rests at (x, y), as plain lines, and as given.
    QString tooltipAt(int x, int y, QString* html = nullptr)
    {
        // A tooltip event carrying the local point and its global twin is what the box reads the
        // day from, so the real pointer never has to move.
        QHelpEvent event(QEvent::ToolTip, QPoint(x, y), box()->mapToGlobal(QPoint(x, y)));
        QApplication::sendEvent(box(), &event);
        const QString shown = QToolTip::text();
        // Hiding the tooltip after reading it keeps the text from leaking into the next call.
        QToolTip::hideText();
        if (html)
            *html = shown;
        // The tooltip is HTML with coloured cycle names; a QTextDocument turns it into plain lines
        // for comparison.
        QTextDocument document;
        document.setHtml(shown);
        return document.toPlainText();
    }

    /// Opens the box's context menu at (x, y) and triggers the item whose text starts with
    /// @p path's last entry, reached through the submenus named before it.
    void chooseFromMenu(QPoint at, const QStringList& path)
    {
        chooseFromMenu(
            [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, box()->mapToGlobal(at));
                QApplication::sendEvent(box(), &event);
            },
            path);
    }

    /// chooseFromMenu with the menu opened by @p open.
    void chooseFromMenu(const std::function<void()>& open, const QStringList& path)
    {
        bool found = false;
        // Fires inside the popup's loop once open() has shown the menu, and walks the path there.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_NE(menu, nullptr) << "no menu open";
            if (!menu)
                return;
            QMenu* current = menu;
            QAction* chosen = nullptr;
            for (const QString& step : path) {
                chosen = nullptr;
                // Only the text before a tab is compared, so the key shown after it does not
                // matter; if two items match, the last one wins.
                for (QAction* action : current->actions())
                    if (action->text().section(u'\t', 0, 0) == step)
                        chosen = action;
                if (!chosen)
                    break;
                // An item with a submenu becomes the menu searched for the next step; a leaf
                // leaves the search in the same menu.
                if (chosen->menu())
                    current = chosen->menu();
            }
            // The whole popup is closed before triggering, so the action, which may open a dialog
            // or a box, runs after the menu is gone.
            menu->close();
            // Only a leaf at the end of the path counts; a missing step or a path ending on a
            // submenu leaves found false, and the check below reports the path.
            if (chosen && !chosen->menu()) {
                found = true;
                chosen->trigger();
            }
        });
        open();
        EXPECT_TRUE(found) << path.join(u'/').toStdString();
        reactivate();
    }

    /// A menu item as it is shown: its text, then its key after a tab. The text alone is the item's
    /// accessible name, so it never holds the key.
    static QString shownText(const QAction* action)
    {
        // The text is the item's accessible name, so a tab in it would make a screen reader read
        // the key as well.
        EXPECT_FALSE(action->text().contains(u'\t')) << action->text().toStdString();
        const QKeySequence key = action->shortcut();
        // NativeText writes the key as the platform shows it, for example Ctrl+P, after a tab as
        // in the menu.
        return action->text() + (key.isEmpty() ? QString() : u'\t' + key.toString(QKeySequence::NativeText));
    }

    /// The last items of the box's context menu before the people's (the separator and "Люди" on): "text",
    /// "[x] text" / "[ ] text" for a check item, "---" for a separator.
    QStringList lastMenuItems(int count)
    {
        QStringList items;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_NE(menu, nullptr) << "no menu open";
            if (!menu)
                return;
            QList<QAction*> actions = menu->actions();
            const auto people = std::find_if(actions.begin(), actions.end(),
                                             [](const QAction* action) { return action->text() == "Люди"; });
            if (people != actions.end())
                actions.erase(people - 1, actions.end());
            for (const QAction* action : actions.last(count)) {
                const QString check = action->isChecked() ? "[x] " : "[ ] ";
                items << (action->isSeparator() ? QStringLiteral("---")
                                                : (action->isCheckable() ? check : QString()) + shownText(action));
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, {200, 100}, box()->mapToGlobal(QPoint(200, 100)));
        QApplication::sendEvent(box(), &event);
        reactivate();
        return items;
    }

    /// The items of the box's context menu's submenu @p title: "[x] text" for a checked item, "---" for a separator.
    QStringList submenuItems(const QString& title)
    {
        QStringList items;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_NE(menu, nullptr) << "no menu open";
            if (!menu)
                return;
            for (const QAction* action : menu->actions())
                if (action->menu() != nullptr && action->text() == title)
                    for (const QAction* item : action->menu()->actions())
                        items << (item->isSeparator() ? QStringLiteral("---")
                                                      : (item->isChecked() ? "[x] " : "") + shownText(item));
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, {200, 100}, box()->mapToGlobal(QPoint(200, 100)));
        QApplication::sendEvent(box(), &event);
        reactivate();
        return items;
    }

    /// The mark switches as stored in the options subkey, "" for a value not stored.
    QStringList storedMarks()
    {
        // Reads the fake settings' Options subkey; if the subkey cannot be opened, nothing is
        // stored and the result is an empty list.
        const std::unique_ptr<SettingsKey> options = m_settings.subkey("Options");
        if (!options->open(KeyAccess::Read))
            return {};
        QStringList stored;
        for (const char* name : {"MarkToday", "MarkCritical"}) {
            // Each switch is read as a four-byte DWORD and reported by its first byte, so a switch
            // that is on reads "1".
            std::array<std::uint8_t, 4> bytes{};
            const auto info = options->read(name, bytes);
            // A missing value, or one of another type, becomes "", which keeps both positions in
            // the list.
            stored << (info && info->type == ValueType::Dword ? QString::number(bytes[0]) : QString());
        }
        options->close();
        return stored;
    }

    QTimer* minuteTimer() const { return control<QTimer>("MinuteTimer"); }

    /// The desktop gives the window back its activation when a menu or a message box closes;
    /// offscreen, the test does.
    void reactivate()
    {
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    /// Types a key into whatever has the focus, as the keyboard would.
    void press(QKeyCombination key)
    {
        // With no focused widget the key goes to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_form.get();
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    /// The window "Клавиши и возможности" once made, visible or not.
    static KeysWindow* keysWindow()
    {
        // Searches every top-level widget, so a keys window that was closed still counts, and the
        // test can tell whether a second one was made.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* keys = qobject_cast<KeysWindow*>(window))
                return keys;
        return nullptr;
    }

    /// The text of the box's context menu's last item.
    QString lastMenuItem()
    {
        QString text;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_NE(menu, nullptr) << "no menu open";
            if (!menu)
                return;
            // constLast is the top menu's last action, not one inside a submenu.
            text = shownText(menu->actions().constLast());
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, {200, 100}, box()->mapToGlobal(QPoint(200, 100)));
        QApplication::sendEvent(box(), &event);
        reactivate();
        return text;
    }

    /// Shift+F1 with @p focus focused, then the last menu item, each open one window "Клавиши и
    /// возможности" showing @p lines.
    void expectKeysWindowOpens(QWidget* focus, const QString& title, const QStringList& lines)
    {
        focus->setFocus();
        settle();
        // Sends the first combination of KeysWindow's key sequence, which the expected menu text
        // shows as Shift+F1.
        press(KeysWindow::key()[0]);
        KeysWindow* keys = keysWindow();
        ASSERT_NE(keys, nullptr) << "Shift+F1 opened no window";
        EXPECT_TRUE(QTest::qWaitForWindowActive(keys));
        EXPECT_EQ(keys->parentWidget(), nullptr) << "kept above the main window";
        EXPECT_EQ(keys->windowTitle(), title);
        EXPECT_EQ(keys->accessibleName(), title);
        auto* view = keys->findChild<QTextEdit*>(QStringLiteral("KeysText"));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isReadOnly());
        EXPECT_FALSE(view->accessibleName().isEmpty());
        // The view must hold exactly the given lines joined with newlines.
        EXPECT_EQ(view->toPlainText(), lines.join(u'\n'));

        keys->close();
        reactivate();
        // Reopening from the menu's last item must bring back the same window object and show it,
        // not build another.
        EXPECT_EQ(lastMenuItem(), title + QStringLiteral("\tShift+F1"));
        chooseFromMenu({200, 100}, {title});
        EXPECT_EQ(keysWindow(), keys) << "a second window";
        EXPECT_TRUE(keys->isVisible());
        keys->close();
    }
};

// clang-format off
struct TooltipCase {
    const char* name;
    int x;
    QStringList lines;
};

// Expected tooltip lines by pixel column. With 31 days across the 631-pixel box, each day spans
// about 20.35 pixels: x 110 is 110·31/631 ≈ 5.4, day 5 counted from 0, and x 630 is day 30.
const TooltipCase Tooltips[] = {
    {"first column, no crossing", 0,
     {"воскресенье, 10.03.2024", "физический: +81% ↑ день 3,5 из 23,6884",
      "эмоциональный: -96% ↑ день 22,5 из 28,4261", "интеллектуальный: -90% ↑ день 27,2 из 33,1638"}},
    {"a double critical day", 110,
     {"пятница, 15.03.2024", "физический: +69% ↓ день 8,9 из 23,6884",
      "эмоциональный: -11% ↑ день 27,9 из 28,4261", "интеллектуальный: -9% ↑ день 32,6 из 33,1638",
      "эмоциональный — критический, 21:33", "интеллектуальный — критический, 21:38",
      "двойной критический день"}},
    {"a physical critical day", 180,
     {"понедельник, 18.03.2024", "физический: -15% ↓ день 12,4 из 23,6884",
      "эмоциональный: +61% ↑ день 2,9 из 28,4261", "интеллектуальный: +53% ↑ день 2,9 из 33,1638",
      "физический — критический, 06:17"}},
    {"last column", 630,
     {"вторник, 09.04.2024", "физический: +26% ↓ день 10,8 из 23,6884",
      "эмоциональный: -68% ↑ день 25,0 из 28,4261", "интеллектуальный: -100% ↑ день 25,0 из 33,1638"}},
};
// clang-format on

TEST_F(ChartReading, TooltipReadsTheDayUnderThePointer)
{
    // Every x in Tooltips depends on this width; a different width would move each column into
    // another day.
    ASSERT_EQ(box()->width(), 631);
    for (const TooltipCase& c : Tooltips) {
        // Anywhere up and down the column, the calendar strip included.
        for (int y : {30, 150, 290}) {
            QString html;
            EXPECT_EQ(tooltipAt(c.x, y, &html), c.lines.join(u'\n')) << c.name << " y=" << y;
            // Each cycle name is coloured like its curve. Only the HTML keeps the spans that the
            // plain text drops.
            EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"color:#0000ff\">физический</span>"))) << c.name;
            // Red reads 3.9 : 1 on the default tooltip's light yellow: the nearest darker red
            // that reads as text.
            EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"color:#ec0000\">эмоциональный</span>"))) << c.name;
            EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"color:#008000\">интеллектуальный</span>")))
                << c.name;
        }
    }
}

TEST_F(ChartReading, HoveringChangesNeitherThePictureNorTheRedraws)
{
    // Two tooltips, one of them on a critical day, must cause no redraw and leave the picture
    // unchanged.
    tooltipAt(110, 150);
    tooltipAt(300, 40);
    EXPECT_EQ(takeRedraws(), 0);
    EXPECT_EQ(pixelsOffChart(31), 0);
}

TEST_F(ChartReading, ContextMenuToday)
{
    startField()->setDate(QDate(2023, 1, 1));
    settle();
    // "Сегодня" moves the start date to the fixture's today, whatever it was before.
    chooseFromMenu({200, 100}, {"Сегодня"});
    EXPECT_EQ(startDate(), QDate(2024, 3, 10));
    EXPECT_GE(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffChart(31), 0);
}

// A two-step menu path, a direction and then a kind of critical day, with the start date it must
// land on from the fixture's start.
struct CriticalCase {
    const char* direction;
    const char* kind;
    QDate expected;
};

TEST_F(ChartReading, ContextMenuCriticalDaysOfEachKind)
{
    // Found by counting the crossings of each day from 2024-03-10, as fractions, by hand.
    const CriticalCase cases[] = {
        {"Следующий критический день", "одиночный", QDate(2024, 3, 15)},
        {"Следующий критический день", "двойной", QDate(2024, 3, 15)},
        {"Следующий критический день", "тройной", QDate(2025, 1, 8)},
        {"Предыдущий критический день", "одиночный", QDate(2024, 3, 6)},
        {"Предыдущий критический день", "двойной", QDate(2024, 2, 11)},
        {"Предыдущий критический день", "тройной", QDate(2023, 8, 29)},
    };
    // Each case starts from the same date, so the order of the cases does not matter; no case may
    // raise a box, which is checked at the end.
    for (const CriticalCase& c : cases) {
        startField()->setDate(QDate(2024, 3, 10));
        settle();
        chooseFromMenu({200, 100}, {c.direction, c.kind});
        EXPECT_EQ(startDate(), c.expected) << c.direction << " " << c.kind;
        EXPECT_GE(takeRedraws(), 1);
    }
    EXPECT_TRUE(MessageBoxRecorder::instance().take().empty());
}

TEST_F(ChartReading, NoCriticalDayWithinThreeHundredYearsIsReported)
{
    // Periods of 20, 30 and 60.002 days have no triple day between about 41 and 2400 years
    // after birth.
    control<DateTimePicker>("DateTimePicker1")->setDate(QDate(1760, 1, 1));
    control<DateTimePicker>("DateTimePicker2")->setTime(QTime(12, 0));
    startField()->setDate(QDate(2160, 1, 1));
    const char* periods[] = {"20.0000", "30.0000", "60.0020"};
    const char* fields[] = {"MaskEdit1", "MaskEdit2", "MaskEdit3"};
    for (int i = 0; i < 3; ++i)
        control<MaskEdit>(fields[i])->setEditText(QString::fromLatin1(periods[i]));
    // Periods are held in ten-thousandths of a day: 20.0000 is 200000 and 60.0020 is 600020.
    ASSERT_EQ(m_form->periods(), (Periods{{200000, 300000, 600020}}));
    settle();

    // The start is 400 years after birth. Searching 300 years forward reaches 700 years, and
    // searching back reaches 100 years, 300 after birth; both spans lie inside the gap with no
    // triple day.
    chooseFromMenu({200, 100}, {"Следующий критический день", "тройной"});
    EXPECT_EQ(startDate(), QDate(2160, 1, 1));
    const std::vector<ShownBox> boxes = MessageBoxRecorder::instance().take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Такого критического дня в пределах 300 лет нет."));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Zelvano"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);

    // Shift+F3 repeats the kind last chosen, triple, backwards: none either.
    reactivate();
    press(Qt::SHIFT | Qt::Key_F3);
    EXPECT_EQ(startDate(), QDate(2160, 1, 1));
    // One more box with the same message, and the start date stays where it was.
    EXPECT_EQ(MessageBoxRecorder::instance().take().size(), 1u);
    // A double day comes every 30 days.
    chooseFromMenu({200, 100}, {"Следующий критический день", "двойной"});
    // With periods of 20 and 30, the half-period crossings fall every 10 and 15 days, so they meet
    // every 30 days and the next double day lies within that span.
    EXPECT_LE(control<DateTimePicker>("DateTimePicker3")->date(), QDate(2160, 1, 31));
    EXPECT_GT(startDate(), QDate(2160, 1, 1));
}

TEST_F(ChartReading, CopyPictureGivesTheExportPicture)
{
    QGuiApplication::clipboard()->clear();
    chooseFromMenu({200, 100}, {"Копировать рисунок"});
    const QImage copied = QGuiApplication::clipboard()->image();
    // The clipboard holds the export size of 2524×1208, not the size of the window's box.
    ASSERT_EQ(copied.size(), QSize(2524, 1208));
    ExportBitmap expected;
    expected.resize(2524, 1208);
    expected.drawChart(inputs());
    // Converted to RGB32 so it can be compared pixel by pixel with ExportBitmap drawing the same
    // inputs.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), expected.image());
    // The window's own picture stays as it was.
    EXPECT_EQ(pixelsOffChart(31), 0);
}

TEST_F(ChartReading, CopyValuesGivesTheReadoutUnderThePointer)
{
    QGuiApplication::clipboard()->clear();
    chooseFromMenu({180, 250}, {"Копировать значения"});
    // The copied text is the tooltip for the pointer's column plus a final newline; x 180 is the
    // column of Tooltips[2].
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Tooltips[2].lines.join(u'\n') + u'\n');
}

// clang-format off
// The second person, born 1999-11-23 06:15, has no name and is shown by the birth date; the
// values were worked out from the birth moments by hand, the first person's as in Tooltips.
const TooltipCase ComparedTooltips[] = {
    {"a double critical day of the first", 110,
     {"пятница, 15.03.2024", "Анна:", "физический: +69% ↓ день 8,9 из 23,6884",
      "эмоциональный: -11% ↑ день 27,9 из 28,4261", "интеллектуальный: -9% ↑ день 32,6 из 33,1638",
      "эмоциональный — критический, 21:33", "интеллектуальный — критический, 21:38",
      "двойной критический день", "23.11.1999:", "физический: -87% ↑ день 19,6 из 23,6884",
      "эмоциональный: +78% ↓ день 10,2 из 28,4261", "интеллектуальный: -100% ↓ день 24,4 из 33,1638",
      "Совместимость (по периодам первого человека): физическая 2%, эмоциональная 14%, интеллектуальная 50%, "
      "общая 22%"}},
    {"a critical day of the second", 630,
     {"вторник, 09.04.2024", "Анна:", "физический: +26% ↓ день 10,8 из 23,6884",
      "эмоциональный: -68% ↑ день 25,0 из 28,4261", "интеллектуальный: -100% ↑ день 25,0 из 33,1638",
      "23.11.1999:", "физический: -54% ↑ день 21,5 из 23,6884", "эмоциональный: +100% ↓ день 7,3 из 28,4261",
      "интеллектуальный: -4% ↓ день 16,7 из 33,1638", "интеллектуальный — критический, 17:46",
      "Совместимость (по периодам первого человека): физическая 2%, эмоциональная 14%, интеллектуальная 50%, "
      "общая 22%"}},
};
// clang-format on

// With a comparison the tooltip and the copied values read both people, each under their
// name, and their compatibility; without it again, exactly the reading of one person.
TEST_F(ChartReading, WithAComparisonTooltipAndCopiedValuesReadBothPeople)
{
    // The compared person uses the standard periods. Going by the rows above, the first person is
    // labelled Анна and the second, who has no name, by birth date.
    m_form->setComparison(Comparison{DateSerial::fromDate(1999, 11, 23),
                                     DateSerial::fromDateTime(1999, 11, 23, 6, 15, 0), StandardPeriods, "Анна", ""});
    settle();
    for (const TooltipCase& c : ComparedTooltips) {
        QString html;
        EXPECT_EQ(tooltipAt(c.x, 150, &html), c.lines.join(u'\n')) << c.name;
        // Two spans, because each person's physical line is coloured.
        EXPECT_EQ(html.count(QStringLiteral("<span style=\"color:#0000ff\">физический</span>")), 2) << c.name;
        QGuiApplication::clipboard()->clear();
        chooseFromMenu({c.x, 250}, {"Копировать значения"});
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.lines.join(u'\n') + u'\n') << c.name;
    }
    // Removing the comparison must give back exactly the one-person reading and copy.
    m_form->setComparison(std::nullopt);
    settle();
    EXPECT_EQ(tooltipAt(Tooltips[1].x, 150), Tooltips[1].lines.join(u'\n'));
    chooseFromMenu({180, 250}, {"Копировать значения"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Tooltips[2].lines.join(u'\n') + u'\n');
}

/// Runs a print through the "Печать…" path into a PDF file instead of the preview dialog.
class PdfPreview {
public:
    // Replaces the preview dialog. The hook gets the prepared printer and the paint callback,
    // counts the call, notes the orientation, then paints into a PDF file.
    PdfPreview(ChartCommands* commands, const QString& file)
    {
        commands->setPrintPreview([this, file](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
            ++calls;
            // The orientation is read before the output is switched to PDF, so it reflects what
            // the print path set.
            landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            paint(&printer);
        });
    }
    int calls = 0;
    bool landscape = false;
};

// Starts a program, waits up to a minute and returns its standard output; a program that cannot
// start gives an empty string, and the checks on it then fail.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

TEST_F(ChartReading, PrintGivesOneLandscapePageWithTheThreeCurves)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    PdfPreview preview(commands(), pdf);
    chooseFromMenu({200, 100}, {"Печать…"});
    ASSERT_EQ(preview.calls, 1);
    EXPECT_TRUE(preview.landscape);

    // pdfinfo prints the page count and the page size in points; width above height means a
    // landscape page.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";

    // Renders at 50 dpi into one PNG; -singlefile leaves the page number out of the name, so the
    // file is page.png.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    int blue = 0, red = 0, green = 0;
    // Counts pixels in three rough colour classes, strong blue, strong red and mid green, one for
    // each curve's colour.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            blue += c.blue() > 200 && c.red() < 90 && c.green() < 90;
            red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
            green += c.green() > 90 && c.green() < 170 && c.red() < 90 && c.blue() < 90;
        }
    // Each curve crosses the page: far more pixels of its colour than its legend word alone.
    EXPECT_GT(blue, page.width() / 2);
    EXPECT_GT(red, page.width() / 2);
    EXPECT_GT(green, page.width() / 2);
}

TEST_F(ChartReading, PrintShowsThePreviewDialogByDefault)
{
    bool previewShown = false;
    // With no print hook set, Ctrl+P opens the preview dialog modally; the timer finds it and
    // rejects it so the key press returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        previewShown = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    press(Qt::CTRL | Qt::Key_P);
    EXPECT_TRUE(previewShown);
}

struct KeyCase {
    const char* name;
    QKeyCombination key;
    QDate expected;
};

// Day keys move by one day, and PgDown and PgUp by the chart's 31 days: forward to the tenth of
// the next month, or back across a 29-day February to the eighth. F3 and Shift+F3 go to the next
// or previous critical day. Each key must work with the focus on a spin field, a memo or a button.
TEST_F(ChartReading, KeysMoveTheStartDateAsTheirButtonsAndMenuItems)
{
    // clang-format off
    const KeyCase cases[] = {
        {"Alt+Right", Qt::ALT | Qt::Key_Right, QDate(2024, 3, 11)},
        {"Alt+Left", Qt::ALT | Qt::Key_Left, QDate(2024, 3, 9)},
        {"Alt+PgDown", Qt::ALT | Qt::Key_PageDown, QDate(2024, 4, 10)},
        {"Alt+PgUp", Qt::ALT | Qt::Key_PageUp, QDate(2024, 2, 8)},
        {"F3", QKeyCombination(Qt::Key_F3), QDate(2024, 3, 15)},
        {"Shift+F3", Qt::SHIFT | Qt::Key_F3, QDate(2024, 3, 6)},
    };
    // clang-format on
    for (QWidget* focus : {static_cast<QWidget*>(control<QWidget>("SpinEdit1")), control<QWidget>("Memo1"),
                           control<QWidget>("BitBtn2")}) {
        for (const KeyCase& c : cases) {
            startField()->setDate(QDate(2024, 3, 10));
            focus->setFocus();
            settle();
            press(c.key);
            EXPECT_EQ(startDate(), c.expected) << c.name << " in " << focus->objectName().toStdString();
            EXPECT_GE(takeRedraws(), 1) << c.name;
        }
    }
    // Alt+Home returns to the fixture's today from any start date.
    startField()->setDate(QDate(2023, 5, 5));
    press(Qt::ALT | Qt::Key_Home);
    EXPECT_EQ(startDate(), QDate(2024, 3, 10));
}

TEST_F(ChartReading, KeysFailAsTheirButtonsDoAtTheLastDate)
{
    // The day after the last date the field shows: the button's message, from its key and
    // from the critical-day keys alike; the start date stays.
    startField()->setDate(QDate(9999, 12, 31));
    settle();
    // The button's click gives the reference failure text that the keys must match.
    QTest::mouseClick(control<QWidget>("SpeedButton2"), Qt::LeftButton);
    const std::vector<ShownBox> byButton = MessageBoxRecorder::instance().take();
    ASSERT_EQ(byButton.size(), 1u);
    for (QKeyCombination key : {Qt::ALT | Qt::Key_Right, QKeyCombination(Qt::Key_F3)}) {
        // A box leaves the offscreen window inactive, so it is activated again before each key.
        reactivate();
        press(key);
        EXPECT_EQ(startDate(), QDate(9999, 12, 31));
        const std::vector<ShownBox> byKey = MessageBoxRecorder::instance().take();
        ASSERT_EQ(byKey.size(), 1u);
        EXPECT_EQ(byKey[0].text, byButton[0].text);
        EXPECT_EQ(byKey[0].text, QStringLiteral("Failed to set calendar date or time."));
    }
}

// F3 and Shift+F3 repeat the kind last chosen, triple here, forward and back, landing on the
// triple days from the critical-days test.
TEST_F(ChartReading, F3RepeatsTheKindLastChosenInTheMenu)
{
    chooseFromMenu({200, 100}, {"Следующий критический день", "тройной"});
    EXPECT_EQ(startDate(), QDate(2025, 1, 8));
    press(Qt::SHIFT | Qt::Key_F3);
    EXPECT_EQ(startDate(), QDate(2023, 8, 29));
    press(QKeyCombination(Qt::Key_F3));
    EXPECT_EQ(startDate(), QDate(2025, 1, 8));
}

TEST_F(ChartReading, KeysForSaveHelpCopyAndPrint)
{
    press(Qt::CTRL | Qt::Key_S);
    // One recorded save answer means Ctrl+S asked the save question exactly once.
    EXPECT_EQ(m_savePresets.size(), 1u) << "the save question was asked";

    THelpForm help;
    // F1 shows whatever help form the window was given; unsetting it afterwards keeps the window
    // from holding this test's local form.
    m_form->setHelpForm(&help);
    press(QKeyCombination(Qt::Key_F1));
    EXPECT_TRUE(help.isVisible());
    m_form->setHelpForm(nullptr);
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));

    QGuiApplication::clipboard()->clear();
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    // Ctrl+Shift+C copies the picture at its export size.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(2524, 1208));

    QTemporaryDir dir;
    PdfPreview preview(commands(), dir.filePath(QStringLiteral("keys.pdf")));
    press(Qt::CTRL | Qt::Key_P);
    EXPECT_EQ(preview.calls, 1);
}

TEST_F(ChartReading, ShiftF1AndTheMenusLastItemOpenKeysAndFeatures)
{
    for (const char* name : {"DateTimePicker1", "SpinEdit1", "MaskEdit2", "Memo1", "BitBtn2"}) {
        SCOPED_TRACE(name);
        // Each of these controls must leave Shift+F1 to the window rather than use it.
        expectKeysWindowOpens(control<QWidget>(name), "Клавиши и возможности", keysTextLines(Language::Russian));
    }
    EXPECT_TRUE(MessageBoxRecorder::instance().take().empty());
}

/// The keys a text names: its words of letters, digits and "+", where "Ctrl+1 … Ctrl+9" (or with
/// a dash) names every key between.
std::set<QString> keysNamedIn(QString text)
{
    // Matches a range such as "Ctrl+1 … Ctrl+9", written with an ellipsis, an en dash or three
    // dots and optional quotes; the backreference requires the same prefix at both ends.
    static const QRegularExpression range(
        QStringLiteral("([A-Za-z]+\\+)(\\d)[\\s\"]*(?:…|–|\\.\\.\\.)[\\s\"]*\\1(\\d)"));
    // Each range is replaced by its keys spelled out and the text is searched again until no range
    // is left; for example, "Ctrl+1 … Ctrl+3" becomes "Ctrl+1 Ctrl+2 Ctrl+3".
    for (QRegularExpressionMatch m = range.match(text); m.hasMatch(); m = range.match(text)) {
        QStringList keys;
        for (int digit = m.captured(2).toInt(); digit <= m.captured(3).toInt(); ++digit)
            keys << m.captured(1) + QString::number(digit);
        text.replace(m.capturedStart(), m.capturedLength(), keys.join(u' '));
    }
    // Words are runs of ASCII letters, digits and '+', so "Shift+F1" is one word and Cyrillic text
    // yields none.
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9+]+"));
    std::set<QString> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(text))
        words.insert(m.captured());
    return words;
}

/// The section KEYS of the window's manual page, its font changes left out.
QString manualPageKeys()
{
    QFile file(QStringLiteral(ZELVANO_WINDOW_MANUAL_PAGE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ZELVANO_WINDOW_MANUAL_PAGE;
    const QString page = QString::fromUtf8(file.readAll());
    // The section runs from its ".SH KEYS" line to the next ".SH" line.
    const qsizetype start = page.indexOf(QStringLiteral("\n.SH KEYS\n"));
    EXPECT_GE(start, 0) << "no section KEYS";
    QString keys = page.mid(start + 1, page.indexOf(QStringLiteral("\n.SH "), start + 1) - start);
    // \fB, \fI, \fR and \fP are roff font changes, and \(en is roff's en dash, turned into the
    // character the range pattern accepts.
    keys.replace(QRegularExpression(QStringLiteral("\\\\f[BIRP]")), QString());
    keys.replace(QStringLiteral("\\(en"), QStringLiteral("–"));
    return keys;
}

// A key added to the window and left out of what tells the reader about keys.
TEST_F(ChartReading, EveryKeyOfTheWindowIsInKeysAndFeaturesAndTheManualPage)
{
    std::set<QString> keys;
    for (const QShortcut* shortcut : m_form->findChildren<QShortcut*>())
        keys.insert(shortcut->key().toString(QKeySequence::PortableText));
    // Requiring twenty or more shortcuts keeps a lookup that found none from passing.
    ASSERT_GE(keys.size(), 20u);
    const std::pair<const char*, QString> documents[] = {
        {"the Russian text", keysTextLines(Language::Russian).join(u'\n')},
        {"the English text", keysTextLines(Language::English).join(u'\n')},
        {"Zelvano(1)", manualPageKeys()},
    };
    // count on a set is 0 or 1, so each check only asks whether the key is named.
    for (const auto& [name, text] : documents) {
        const std::set<QString> named = keysNamedIn(text);
        for (const QString& key : keys)
            EXPECT_EQ(named.count(key), 1u) << key.toStdString() << " is not in " << name;
    }
}

TEST_F(ChartReading, MenuKeyAndShiftF10OpenTheChartMenuForTheStartDayFromAnyControl)
{
    // From the keyboard the menu acts on the start day, column 0, whose reading is Tooltips[0].
    const QString startDay = Tooltips[0].lines.join(u'\n') + u'\n';
    for (const char* name : {"DateTimePicker1", "SpinEdit1", "MaskEdit3", "Memo1"}) {
        for (const QKeyCombination key : {QKeyCombination(Qt::Key_Menu), Qt::SHIFT | Qt::Key_F10}) {
            control<QWidget>(name)->setFocus();
            QGuiApplication::clipboard()->clear();
            // The key itself opens the menu, so it is sent as chooseFromMenu's open step.
            chooseFromMenu([&] { press(key); }, {"Копировать значения"});
            EXPECT_EQ(QGuiApplication::clipboard()->text(), startDay) << name;
        }
    }
    // A platform may send the key as a context-menu request to the focused control itself.
    auto* field = control<QLineEdit>("SpinEdit1");
    QGuiApplication::clipboard()->clear();
    chooseFromMenu(
        [&] {
            // A keyboard context-menu request sent to the field must still open the chart's menu.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, {5, 5}, field->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(field, &request);
        },
        {"Копировать значения"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), startDay);
    EXPECT_TRUE(MessageBoxRecorder::instance().take().empty());
}

TEST_F(ChartReading, ChartBoxIsAnImageDescribedInWordsAfterEveryRedraw)
{
    QAccessibleInterface* image = QAccessible::queryAccessibleInterface(box());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->role(), QAccessible::Graphic);
    EXPECT_EQ(image->text(QAccessible::Name), "Диаграмма биоритмов");
    EXPECT_EQ(image->text(QAccessible::Description),
              "Расчетная дата 10.03.2024: физический +81%, растёт; эмоциональный -96%, растёт; "
              "интеллектуальный -90%, растёт. Следующий критический день: 15.03.2024.");
    EXPECT_EQ(box()->focusPolicy(), Qt::NoFocus);

    // A critical start day is said with its crossings, at the times the readout gives them.
    chooseFromMenu({0, 0}, {"Следующий критический день", "одиночный"});
    // Choosing the next single critical day from the menu opened at 0,0 makes the start day
    // critical, so the description adds its crossing times.
    const QString reading = "Расчетная дата 15.03.2024: физический +76%, падает; эмоциональный -20%, растёт; "
                            "интеллектуальный -17%, растёт. Критический день: эмоциональный в 21:33; "
                            "интеллектуальный в 21:38. Следующий критический день: 18.03.2024.";
    EXPECT_EQ(image->text(QAccessible::Description), reading);
    // The tooltip for the start column, x 5, must give the same crossing times as the description.
    const QString readout = tooltipAt(5, 150);
    EXPECT_TRUE(readout.contains("эмоциональный — критический, 21:33")
                && readout.contains("интеллектуальный — критический, 21:38"))
        << readout.toStdString();

    // The step is told to a screen reader as a notification that appears with the reading.
    auto* announcer = m_form->findChild<StepAnnouncer*>();
    ASSERT_NE(announcer, nullptr);
    EXPECT_TRUE(announcer->isVisible());
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), reading);
    EXPECT_EQ(announcer->focusPolicy(), Qt::NoFocus);
}

TEST_F(ChartReading, FieldsKeepTheKeysTheyUse)
{
    auto* birth = control<DateTimePicker>("DateTimePicker1");
    birth->setFocus();
    settle();
    // Left and Right move between the parts of the field; nothing moves the start date.
    auto* text = birth->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const QDate born = birth->date();
    // The field reads day, month, year: with the cursor at the start, Right selects the month part
    // and Left selects the day again.
    text->setCursorPosition(0);
    press(QKeyCombination(Qt::Key_Right));
    EXPECT_EQ(text->selectedText(), "08");
    press(QKeyCombination(Qt::Key_Left));
    EXPECT_EQ(text->selectedText(), "04");
    EXPECT_EQ(birth->date(), born);
    // Alt+Down is the field's (no key of the window is bound to it).
    press(Qt::ALT | Qt::Key_Down);
    EXPECT_EQ(startDate(), QDate(2024, 3, 10));

    auto* period = control<MaskEdit>("MaskEdit1");
    period->setFocus();
    // In the period field, Right and Home move the cursor instead of the start date, and the
    // periods stay standard.
    period->setCursorPosition(0);
    press(QKeyCombination(Qt::Key_Right));
    EXPECT_EQ(period->cursorPosition(), 1);
    press(QKeyCombination(Qt::Key_Home));
    EXPECT_EQ(period->cursorPosition(), 0);
    EXPECT_EQ(startDate(), QDate(2024, 3, 10));
    EXPECT_EQ(m_form->periods(), StandardPeriods);
}

// The marks the chart is drawn with at a moment: the two switches and that moment as a DateSerial
// down to milliseconds.
ChartMarks marksAt(bool criticalDays, bool today, const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return {criticalDays, today,
            DateSerial::fromDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec())};
}

TEST_F(ChartReading, MarkSwitchesAreOffAtFirstAndEachSwitchRedrawsOnceAndIsStoredAtOnce)
{
    // The last five items before the people section, with all three switches off.
    EXPECT_EQ(lastMenuItems(5), (QStringList{"Печать…\tCtrl+P", "---", "[ ] Отмечать сегодня",
                                             "[ ] Отмечать критические дни", "[ ] Напоминать о критических днях"}));
    EXPECT_EQ(pixelsOffChart(31), 0);
    EXPECT_FALSE(minuteTimer()->isActive());
    // Nothing is stored yet: the Options subkey does not open, so the list is empty.
    EXPECT_EQ(storedMarks(), QStringList());

    const QDateTime now = m_clock.now();
    chooseFromMenu({200, 100}, {"Отмечать критические дни"});
    EXPECT_EQ(takeRedraws(), 1);
    // The stored order is MarkToday, then MarkCritical, so only the critical-day mark is on.
    EXPECT_EQ(storedMarks(), (QStringList{"0", "1"}));
    EXPECT_EQ(pixelsOffChart(31, marksAt(true, false, now)), 0);
    // The picture now differs from an unmarked chart, so the marks are drawn.
    EXPECT_GT(pixelsOffChart(31), 0);
    // The minute timer runs only while today is marked.
    EXPECT_FALSE(minuteTimer()->isActive());

    chooseFromMenu({200, 100}, {"Отмечать сегодня"});
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(storedMarks(), (QStringList{"1", "1"}));
    EXPECT_EQ(pixelsOffChart(31, marksAt(true, true, now)), 0);
    EXPECT_TRUE(minuteTimer()->isActive());
    EXPECT_EQ(lastMenuItems(3), (QStringList{"[x] Отмечать сегодня", "[x] Отмечать критические дни",
                                             "[ ] Напоминать о критических днях"}));

    chooseFromMenu({200, 100}, {"Отмечать сегодня"});
    chooseFromMenu({200, 100}, {"Отмечать критические дни"});
    EXPECT_EQ(takeRedraws(), 2);
    EXPECT_EQ(storedMarks(), (QStringList{"0", "0"}));
    EXPECT_EQ(pixelsOffChart(31), 0);
    EXPECT_FALSE(minuteTimer()->isActive());
    // The six values are written before the subkey, so that the key never holds it without them.
    std::vector<std::string> sixTimesFour;
    // Four switch writes, each preceded by the six values: twenty-four names in this order.
    for (int i = 0; i < 4; ++i)
        sixTimesFour.insert(sixTimesFour.end(), {"Interval", "BirthDate", "BirthTime", "FT", "ET", "IT"});
    EXPECT_EQ(m_settings.writeLog(), sixTimesFour);
}

TEST_F(ChartReading, PeopleSubmenusListTwentyEndWithAllPeopleAndTheCurrentIsChecked)
{
    // The window is closed first, so the restarted window reads the people written below.
    m_form->close();
    {
        PeopleStore store(m_settings);
        // Twenty-five people, the twelfth with an ampersand in the name; all share one birth-time
        // value.
        for (int i = 1; i <= 25; ++i)
            store.add(i == 12 ? std::string("Tom & Jerry") : "Человек " + std::to_string(i),
                      {DateSerial::fromDate(1950 + i, 1, 1), DateSerial(38203.0)});
    }
    restartForm();
    DialogAnswers answers;
    // Queues a No as the answer to the question asked on switching person.
    answers.answer(QMessageBox::No);
    chooseFromMenu({200, 100}, {"Люди", "Человек 3"});
    EXPECT_EQ(m_form->windowTitle(), "Zelvano — Человек 3");
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker1")->date(), QDate(1953, 1, 1));

    const QStringList items = submenuItems("Люди");
    // Twenty people, a separator and the dialog item; the five after the twentieth are reachable
    // only through the dialog.
    ASSERT_EQ(items.size(), 22);
    EXPECT_EQ(items[0], "Человек 1\tCtrl+1");
    EXPECT_EQ(items[2], "[x] Человек 3\tCtrl+3");
    // Only the first nine items get Ctrl+digit keys, so the tenth has none.
    EXPECT_EQ(items[9], "Человек 10");
    // An ampersand in a name is shown, not taken for a menu accelerator.
    EXPECT_EQ(items[11], "Tom && Jerry");
    EXPECT_EQ(items[19], "Человек 20");
    EXPECT_EQ(items[20], "---");
    EXPECT_EQ(items[21], "Все люди…\tCtrl+Shift+L");
    EXPECT_EQ(lastMenuItems(1), QStringList{"[ ] Напоминать о критических днях"});

    // "Сравнить с" lists the first twenty others, and all of them are a dialog away.
    const QStringList others = submenuItems("Сравнить с");
    // 23 items: "ни с кем", twenty others with the current person left out (so Человек 21 is the
    // twentieth), a separator and the dialog item.
    ASSERT_EQ(others.size(), 23);
    EXPECT_EQ(others[0], "[x] ни с кем");
    EXPECT_EQ(others[1], "Человек 1");
    EXPECT_EQ(others[3], "Человек 4");
    EXPECT_EQ(others[20], "Человек 21");
    EXPECT_EQ(others[21], "---");
    EXPECT_EQ(others[22], "Все люди…\tCtrl+Shift+L");
    QString opened;
    QTimer closer;
    // A repeating timer, because the dialog opens after the menu has closed, past the single-shot
    // timer that chooseFromMenu uses.
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = dialog->objectName();
            dialog->reject();
        }
    });
    // Every 10 ms the closer rejects whatever modal dialog is open and records its object name.
    closer.start(10);
    chooseFromMenu({200, 100}, {"Сравнить с", "Все люди…"});
    EXPECT_EQ(opened, "PeopleDialog");
}

TEST_F(ChartReading, CompareWithFromTheMenuDrawsOnceReadsBothAndEndsWhenTheOtherIsDeleted)
{
    m_form->close();
    {
        PeopleStore store(m_settings);
        store.add("Анна", {DateSerial::fromDate(1980, 1, 1), DateSerial(38203.0)});
        store.add("Борис", {DateSerial::fromDate(1999, 11, 23), DateSerial(38203.25)});
    }
    restartForm();
    DialogAnswers answers;
    answers.answer(QMessageBox::No);
    chooseFromMenu({200, 100}, {"Люди", "Анна"});
    settle();
    // Drops the redraws from choosing Анна, so the next count covers the comparison alone.
    takeRedraws();
    chooseFromMenu({200, 100}, {"Сравнить с", "Борис"});
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_GT(pixelsOffChart(31), 0); // the dashed curves
    const QString compared = tooltipAt(200, 150);
    EXPECT_TRUE(compared.contains("Анна")) << compared.toStdString();
    EXPECT_TRUE(compared.contains("Борис")) << compared.toStdString();
    EXPECT_TRUE(compared.contains("Совместимость")) << compared.toStdString();
    // Борис was added second and has id 2; the comparison is kept in the store.
    EXPECT_EQ(PeopleStore(m_settings).load().compareId(), 2u);

    // Yes confirms the deletion that remove asks about.
    answers.answer(QMessageBox::Yes);
    m_form->findChild<PersonSwitch*>()->remove(2);
    EXPECT_EQ(pixelsOffChart(31), 0);
    EXPECT_FALSE(tooltipAt(200, 150).contains("Совместимость"));
    // Deleting the compared person ends the comparison on screen and in the store, where the id
    // becomes 0.
    EXPECT_EQ(PeopleStore(m_settings).load().compareId(), 0u);
}

TEST_F(ChartReading, ReminderIsTheCurrentPersonsOrElseTheInputsOwnInOptions)
{
    chooseFromMenu({200, 100}, {"Напоминать о критических днях"});
    // With no current person, the switch belongs to the inputs and is stored with the options.
    EXPECT_TRUE(loadInputsReminder(m_settings));
    EXPECT_EQ(lastMenuItems(1), QStringList{"[x] Напоминать о критических днях"});

    PeopleStore store(m_settings);
    store.load();
    const std::uint32_t id = store.add("Аня", {});
    // Added by another copy: read back, then chosen here, leaving the inputs to no one.
    auto* people = m_form->findChild<PersonSwitch*>();
    people->reread();
    people->flush();
    DialogAnswers answers;
    answers.answer(QMessageBox::No);
    people->choose(id);
    settle();
    EXPECT_EQ(lastMenuItems(1), QStringList{"[ ] Напоминать о критических днях"});
    chooseFromMenu({200, 100}, {"Напоминать о критических днях"});
    // Once a person is chosen, the switch is that person's own remind flag.
    EXPECT_TRUE(store.load().find(id)->remind);
    EXPECT_EQ(lastMenuItems(1), QStringList{"[x] Напоминать о критических днях"});

    chooseFromMenu({200, 100}, {"Напоминать о критических днях"});
    EXPECT_FALSE(store.load().find(id)->remind);
    EXPECT_TRUE(loadInputsReminder(m_settings)); // the inputs' switch is not the person's
    // The six values, written before each subkey, hold the inputs on screen.
    ASSERT_EQ(m_settings.values().size(), 6u);
    // Interval is stored as a four-byte little-endian DWORD, so 31 days is 31, 0, 0, 0.
    EXPECT_EQ(m_settings.values().at("Interval").data, (std::vector<std::uint8_t>{31, 0, 0, 0}));
}

/// The information boxes shown since the last call, as (text, owned by the window) pairs.
std::vector<std::pair<QString, bool>> informationBoxes()
{
    std::vector<std::pair<QString, bool>> texts;
    for (const ShownBox& box : MessageBoxRecorder::instance().take()) {
        // Every box shown in this stretch must be an information box.
        EXPECT_EQ(box.icon, QMessageBox::Information) << box.text.toStdString();
        texts.emplace_back(box.text, box.owned);
    }
    return texts;
}

using Calls = std::vector<std::string>;
using Boxes = std::vector<std::pair<QString, bool>>;

// The daily timer is enabled when the first person becomes reminded and disabled when the last one
// stops. Аня and Борис both start reminded, with Аня current.
TEST_F(ChartReading, TheDailyTimerIsOnWhileAnyoneIsRemindedAndTheWindowSaysSo)
{
    const QString started =
        "Напоминания включены: они придут ежедневно в 08:00 и при входе в систему (таймер systemd запущен).";
    std::uint32_t anna = 0, boris = 0;
    {
        PeopleStore store(m_settings);
        store.load();
        anna = store.add("Аня", {}, true);
        boris = store.add("Борис", {}, true);
        store.setCurrent(anna);
    }
    restartForm();
    MessageBoxRecorder::instance().take();

    chooseFromMenu({200, 100}, {"Напоминать о критических днях"});
    // Turning Аня off still leaves Борис reminded, so there is no timer call and no box.
    EXPECT_EQ(m_reminderTimer.take(), Calls{}) << "Борис is still reminded";
    EXPECT_EQ(informationBoxes(), Boxes{});

    {
        PeopleStore store(m_settings);
        store.load();
        // Борис is switched off in the store directly, so Аня's next switch is the only reminder.
        store.setRemind(boris, false);
    }
    chooseFromMenu({200, 100}, {"Напоминать о критических днях"});
    // Аня on again is the first reminder, so the timer is enabled and a box owned by the window
    // says so.
    EXPECT_EQ(m_reminderTimer.take(), Calls{"enable"});
    EXPECT_EQ(informationBoxes(), (Boxes{{started, true}}));

    chooseFromMenu({200, 100}, {"Напоминать о критических днях"});
    EXPECT_EQ(m_reminderTimer.take(), Calls{"disable"}) << "the last reminder is off";
    EXPECT_EQ(informationBoxes(), (Boxes{{"Напоминания выключены: таймер systemd остановлен.", true}}));
}

TEST_F(ChartReading, WithoutASystemdManagerRemindersComeAtLogin)
{
    // With the timer manager unavailable, enabling still succeeds and reports that reminders come
    // at login.
    m_reminderTimer.setOutcome(TimerChange::Unavailable);
    MessageBoxRecorder::instance().take();
    chooseFromMenu({200, 100}, {"Напоминать о критических днях"});
    EXPECT_EQ(m_reminderTimer.take(), Calls{"enable"});
    EXPECT_EQ(informationBoxes(), (Boxes{{"Напоминания включены: они придут при входе в систему.", true}}));

    chooseFromMenu({200, 100}, {"Напоминать о критических днях"});
    EXPECT_EQ(m_reminderTimer.take(), Calls{"disable"});
    // Disabling reports nothing, because no timer was running.
    EXPECT_EQ(informationBoxes(), Boxes{}) << "nothing was switched";
}

TEST_F(ChartReading, MarksComeBackAtTheNextStartAndTheSixValuesAreUntouched)
{
    m_form->close();
    // Closing the window stores the six values; neither the mark switches nor the restarts may
    // change them.
    const MemorySettingsKey::Values six = m_settings.values();
    ASSERT_EQ(six.size(), 6U);
    restartForm();
    chooseFromMenu({200, 100}, {"Отмечать сегодня"});
    chooseFromMenu({200, 100}, {"Отмечать критические дни"});
    EXPECT_EQ(m_settings.values(), six);

    restartForm();
    EXPECT_EQ(lastMenuItems(3), (QStringList{"[x] Отмечать сегодня", "[x] Отмечать критические дни",
                                             "[ ] Напоминать о критических днях"}));
    EXPECT_EQ(pixelsOffChart(31, marksAt(true, true, m_clock.now())), 0);
    EXPECT_TRUE(minuteTimer()->isActive());
    EXPECT_EQ(m_settings.values(), six);
}

TEST_F(ChartReading, TodayLineFollowsTheClockPastMidnightWithoutInput)
{
    // A chart that starts tomorrow: the line enters it at midnight, at its left edge.
    startField()->setDate(QDate(2024, 3, 11));
    // 100 ms before midnight, so the minute timer's next tick falls at midnight.
    m_clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59, 900)));
    chooseFromMenu({200, 100}, {"Отмечать сегодня"});
    settle();
    const QImage before = box()->image().copy();
    EXPECT_EQ(pixelsOffChart(31), 0);
    // The tick is due within the 100 ms left before midnight.
    EXPECT_LE(minuteTimer()->remainingTime(), 100);

    m_clock.setNow(QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
    // The timer is due 100 ms after the switch; the wait allows for a loaded machine.
    int redraws = 0;
    // Polls every 10 ms, for up to 5 s, until the tick's redraw arrives.
    for (const QDeadlineTimer deadline(5000); redraws == 0 && !deadline.hasExpired();) {
        QTest::qWait(10);
        redraws += takeRedraws();
    }
    // Exactly one redraw at midnight. After it the timer is set for the next whole minute, over 59
    // s away, and nothing redraws before then.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(pixelsOffChart(31, marksAt(false, true, m_clock.now())), 0);
    EXPECT_NE(box()->image(), before);
    // The next tick is a whole minute on, and no redraw comes before it.
    EXPECT_GT(minuteTimer()->remainingTime(), 59'000);
    settle();
    EXPECT_EQ(takeRedraws(), 0);
}

TEST_F(ChartReading, MarkThatCannotBeStoredIsShownSwitchedOnAndTheFailureReported)
{
    // Makes the fake settings fail every write of MarkToday.
    m_settings.failWritesOf("MarkToday");
    chooseFromMenu({200, 100}, {"Отмечать сегодня"});
    const auto shown = MessageBoxRecorder::instance().take();
    ASSERT_EQ(shown.size(), 1U);
    // The settings' failure text is shown as it is, without a stop added.
    EXPECT_EQ(shown[0].text, "Failed to set data for 'MarkToday'");
    reactivate();
    // The switch still takes effect on screen even though it could not be stored.
    EXPECT_EQ(pixelsOffChart(31, marksAt(false, true, m_clock.now())), 0);
    EXPECT_TRUE(minuteTimer()->isActive());
}

// In English a date reads in the system locale's long form, British English's where the locale
// is not English; in Russian as the date fields show it, whatever the locale.
TEST(ReadoutDates, FollowTheLanguageAndInEnglishTheLocalesLongForm)
{
    // One locale and language pair, with the expected date text and day text.
    struct Case {
        QLocale system;
        Language language;
        const char* date;
        const char* day;
    };
    // clang-format off
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), Language::English,
         "Sunday, December 27, 2026", "Sunday, December 27, 2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), Language::English,
         "Sunday, 27 December 2026", "Sunday, 27 December 2026"},
        {QLocale(QLocale::English, QLocale::Ireland), Language::English,
         "Sunday 27 December 2026", "Sunday 27 December 2026"},
        {QLocale(QLocale::English, QLocale::Belize), Language::English,
         "Sunday, 27 December 2026", "Sunday, 27 December 2026"},
        {QLocale(QLocale::English, QLocale::India), Language::English,
         "Sunday, 27 December, 2026", "Sunday, 27 December, 2026"},
        {QLocale(QLocale::German, QLocale::Germany), Language::English,
         "Sunday, 27 December 2026", "Sunday, 27 December 2026"},
        {QLocale::c(), Language::English, "Sunday, 27 December 2026", "Sunday, 27 December 2026"},
        {QLocale(QLocale::Russian, QLocale::Russia), Language::Russian, "27.12.2026", "воскресенье, 27.12.2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), Language::Russian, "27.12.2026", "воскресенье, 27.12.2026"},
    };
    // clang-format on
    const DateSerial date = DateSerial::fromDate(2026, 12, 27);
    for (const Case& c : cases) {
        // englishLongDate takes the long date format from the system locale; with Russian, the
        // wording ignores the locale.
        const DateWording wording{c.language, englishLongDate(c.system)};
        EXPECT_EQ(dateText(date, wording), c.date) << c.system.name().toStdString();
        EXPECT_EQ(dayText(date, wording), c.day) << c.system.name().toStdString();
    }
}

// ---- the window on an English desktop ------------------------------------------------------

/// Run by the ChartReadingTest.english entry, whose locale is en_US.UTF-8; elsewhere skipped.
class EnglishWindow : public ChartReading {
protected:
    void SetUp() override
    {
        // Skips unless the environment sets LC_ALL to en_US.UTF-8.
        if (qEnvironmentVariable("LC_ALL") != QLatin1String("en_US.UTF-8"))
            GTEST_SKIP() << "runs in the ChartReadingTest.english entry (LC_ALL=en_US.UTF-8)";
        // setlocale with an empty string applies the environment's locale and returns null when
        // that locale is not installed.
        ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr)
            << "the en_US.UTF-8 locale is not generated on this machine (scripts/install-deps makes it)";
        ASSERT_EQ(currentLanguage(), Language::English) << "the program chose Russian under LC_ALL=en_US.UTF-8";
    }
};

TEST_F(EnglishWindow, ControlsAboutBoxAndHelpSpeakEnglish)
{
    EXPECT_EQ(control<QWidget>("SpeedButton1")->toolTip(), "Day back");
    EXPECT_EQ(control<QLabel>("StaticText1")->text(), "Birth date:");
    EXPECT_EQ(control<QWidget>("Button2")->accessibleName(), "Open the home page");
    EXPECT_EQ(control<QWidget>("Button3")->accessibleName(), "Write an e-mail");
    // Shorter than the Russian texts, the labels still end where their fields begin.
    for (const char* label : {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText6", "StaticText7"})
        EXPECT_EQ(control<QLabel>(label)->alignment(), Qt::AlignRight | Qt::AlignVCenter) << label;

    QTest::mouseClick(control<QWidget>("BitBtn2"), Qt::LeftButton);
    const std::vector<ShownBox> boxes = MessageBoxRecorder::instance().take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "About");
    // The recorded text has newlines, as the box itself shows them.
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Zelvano v09.2004\n\n")));

    THelpForm help;
    EXPECT_EQ(help.windowTitle(), "Help");
    const QStringList lines = helpTextLines(Language::English);
    ASSERT_FALSE(lines.isEmpty());
    // The help window's first line must match the first line of the English help text.
    EXPECT_EQ(lines.constFirst(), "     A number of researchers hold that human life is governed by three");
    EXPECT_EQ(help.findChild<QTextEdit*>(QStringLiteral("RichEdit1"))->toPlainText().section(u'\n', 0, 0),
              lines.constFirst());
}

TEST_F(EnglishWindow, KeysAndFeaturesSpeakEnglish)
{
    expectKeysWindowOpens(control<QWidget>("SpinEdit1"), "Keys and features", keysTextLines(Language::English));
}

TEST_F(EnglishWindow, MenuTooltipAndCopiedValuesSpeakEnglish)
{
    startField()->setDate(QDate(2023, 1, 1));
    settle();
    chooseFromMenu({200, 100}, {"Today"});
    EXPECT_EQ(startDate(), QDate(2024, 3, 10));

    // 2024-03-10 is a Sunday, written in en_US's long form; the cycle names and phrases are English.
    const QString tooltip = tooltipAt(5, 150);
    // In English the period uses a point as its decimal mark, " of 23.6884".
    EXPECT_TRUE(tooltip.startsWith(QStringLiteral("Sunday, March 10, 2024\nphysical: "))) << tooltip.toStdString();
    EXPECT_TRUE(tooltip.contains(QStringLiteral("\nemotional: "))) << tooltip.toStdString();
    EXPECT_TRUE(tooltip.contains(QStringLiteral(" of 23.6884\n"))) << tooltip.toStdString();
    // What a screen reader hears of the chart is English too.
    const QString description = control<QWidget>("PaintBox1")->accessibleDescription();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Start date Sunday, March 10, 2024: physical ")))
        << description.toStdString();

    QGuiApplication::clipboard()->clear();
    chooseFromMenu({5, 250}, {"Copy values"});
    // x 5 is column 0, so the copied values equal the start-day tooltip plus a final newline.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), tooltip + u'\n');
}

TEST_F(EnglishWindow, PeopleDialogSpeaksEnglishWithDatesAsTheDateFieldShowsThem)
{
    m_form->close();
    PeopleStore(m_settings).add("Anna", {DateSerial::fromDate(1980, 1, 31), DateSerial(38203.0)});
    restartForm();
    PeopleDialog dialog(*m_form->findChild<PersonSwitch*>(), m_form.get());
    EXPECT_EQ(dialog.windowTitle(), "People");
    const QAbstractItemModel* table = dialog.findChild<QTreeView*>("PeopleList")->model();
    EXPECT_EQ(table->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(table->headerData(1, Qt::Horizontal).toString(), "Birth date");
    auto* birth = control<DateTimePicker>("DateTimePicker1");
    birth->setValue(DateSerial::fromDate(1980, 1, 31));
    // The date column is formatted as the birth field shows dates, M/d/yyyy under en_US.
    EXPECT_EQ(table->index(0, 1).data().toString(), birth->text());
    EXPECT_EQ(table->index(0, 1).data().toString(), "1/31/1980");
    EXPECT_EQ(dialog.findChild<QPushButton*>("CompareButton")->text(), "Compare");
    EXPECT_EQ(dialog.findChild<QPushButton*>("ChooseButton")->text(), "Choose");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("PeopleFind")->accessibleName(), "Find");
}

} // namespace
} // namespace zelvano::test
