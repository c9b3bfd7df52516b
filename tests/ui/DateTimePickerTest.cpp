/*
 * Checks DateTimePicker, a QDateTimeEdit that holds a DateSerial. It covers the display formats
 * each locale gets, the range and round trip of setValue and value, and how keys, separators,
 * clicks and Tab move between the date and time sections and fill them. Most tests build a real
 * window and wait for it to become active, because focus, cursor placement and the calendar popup
 * only behave as in use once a window is shown. setValue is expected never to raise
 * dateTimeChanged, while a user's step must raise it. The calendar-language test changes the
 * default QLocale for each case and puts the starting one back at the end.
 */
#include "ui/DateTimePicker.h"
#include "QStringPrinter.h"
#include "resources/Translations.h"

#include <QCalendarWidget>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvano {
namespace {

TEST(DateTimePickerFormats, ShowNumericDatesWithFourDigitYearsAndTimesWithSeconds)
{
    // In the cases shown, Russia and the C locale get two-digit day and month fields, the US form
    // keeps its single-digit month and day, each date format has a four-digit year and each time
    // format shows seconds.
    EXPECT_EQ(fieldDateFormat(QLocale(QLocale::Russian, QLocale::Russia)), "dd.MM.yyyy");
    EXPECT_EQ(fieldDateFormat(QLocale(QLocale::English, QLocale::UnitedStates)), "M/d/yyyy");
    EXPECT_EQ(fieldDateFormat(QLocale::c()), "dd.MM.yyyy");
    EXPECT_EQ(fieldTimeFormat(QLocale(QLocale::Russian, QLocale::Russia)), "HH:mm:ss");
    EXPECT_EQ(fieldTimeFormat(QLocale(QLocale::English, QLocale::UnitedStates)), "h:mm:ss AP");
    EXPECT_EQ(fieldTimeFormat(QLocale(QLocale::German, QLocale::Germany)), "HH:mm:ss");
}

TEST(DateTimePickerTest, DateFieldHoldsWholeDaysOfItsRange)
{
    // The spy is attached before any value is set, so it must stay at zero if setValue never
    // raises dateTimeChanged.
    DateTimePicker field(DateTimePicker::Kind::Date);
    QSignalSpy changes(&field, &QDateTimeEdit::dateTimeChanged);
    struct Day {
        QDate date;
        double serial;
    };
    // The pairs cover an ordinary day, the day before serial zero, and the two ends of the
    // accepted range: 1753-01-01 at -53688 and 9999-12-31 at 2958465.
    for (const Day day : {Day{QDate(2004, 8, 4), 38203}, Day{QDate(1899, 12, 29), -1}, Day{QDate(1753, 1, 1), -53688},
                          Day{QDate(9999, 12, 31), 2958465}}) {
        field.setValue(DateSerial(day.serial));
        EXPECT_EQ(field.date(), day.date);
        // value() must give back the exact serial, so whole days survive the trip through the
        // field's QDate unchanged.
        EXPECT_EQ(field.value(), DateSerial(day.serial));
    }
    EXPECT_EQ(changes.count(), 0);

    // One day past each end of the range: the day before -53688 and the day after 2958465.
    for (const double outside : {-53689.0, 2958466.0}) {
        try {
            field.setValue(DateSerial(outside));
            // Reached only if setValue took the value instead of throwing.
            ADD_FAILURE() << outside << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Failed to set calendar date or time");
        }
        // A refused value leaves the field as it was; the last accepted day is 9999-12-31, set at
        // the end of the first loop.
        EXPECT_EQ(field.date(), QDate(9999, 12, 31));
    }
}

TEST(DateTimePickerTest, TimeFieldHoldsTheTimeOfDayOnly)
{
    // A time field keeps only the time of day from the serial it is given.
    DateTimePicker field(DateTimePicker::Kind::Time);
    field.setValue(DateSerial::fromDateTime(1980, 5, 17, 10, 15, 30));
    EXPECT_EQ(field.time(), QTime(10, 15, 30));
    // 10:15:30 is 36930 seconds into the day.
    EXPECT_EQ(field.value().secondOfDay(), 10 * 3600 + 15 * 60 + 30);
    // Whatever date came in, the field's own date is the fixed one it is stored with.
    EXPECT_EQ(field.value().dateNumber(), 38203);

    // A date before 1899-12-30 carries its time of day as the fraction's absolute value.
    field.setValue(DateSerial(-1.25));
    // -1.25 is day -1 with a quarter of a day, 6 hours, taken as +0.25 rather than -0.25, so the
    // field shows 06:00.
    EXPECT_EQ(field.time(), QTime(6, 0));
}

TEST(DateTimePickerTest, SeparatorsMoveBetweenSectionsAndTabLeavesTheField)
{
    // A shared top-level window lets Tab move focus from one field to the other.
    QWidget window;
    auto* field = new DateTimePicker(DateTimePicker::Kind::Date, &window);
    auto* next = new DateTimePicker(DateTimePicker::Kind::Time, &window);
    // A fixed format makes the typed keys independent of the machine's locale.
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setValue(DateSerial::fromDate(2004, 8, 4));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus(Qt::TabFocusReason);
    // Typing the day 15 and then the separator moves the cursor to the month section instead of
    // leaving the field.
    QTest::keyClicks(field, QStringLiteral("15."));
    EXPECT_TRUE(field->hasFocus()) << "a typed separator stays in the field";
    // 03 fills the month and 1985 the year, so the field holds 15.03.1985.
    QTest::keyClicks(field, QStringLiteral("031985"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->value(), DateSerial::fromDate(1985, 3, 15));

    // Tab and Backtab, unlike a typed separator, leave the field for its neighbour and come back.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    QTest::keyClick(next, Qt::Key_Backtab);
    EXPECT_TRUE(field->hasFocus());
}

TEST(DateTimePickerTest, UserSteppingRaisesTheChange)
{
    DateTimePicker field(DateTimePicker::Kind::Date);
    field.setValue(DateSerial::fromDate(2004, 8, 4));
    // The spy is attached after setValue, so it counts only the user's step.
    QSignalSpy changes(&field, &QDateTimeEdit::dateTimeChanged);
    field.setFocus(Qt::TabFocusReason);
    // Focusing by Tab leaves the day section current, so Up turns 4 August into 5 August and
    // raises exactly one signal.
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(field.value(), DateSerial::fromDate(2004, 8, 5));
}

// A point inside the field's text where a click puts the cursor at @p position.
QPoint pointAtCursorPosition(QLineEdit& edit, int position)
{
    // Scans the edit's middle row from the left and returns the first x whose click would put the
    // cursor at position; if no x does, it records a failure and returns (0, 0).
    for (int x = 0; x < edit.width(); ++x) {
        const QPoint point(x, edit.height() / 2);
        if (edit.cursorPositionAt(point) == position)
            return point;
    }
    ADD_FAILURE() << "no point puts the cursor at " << position;
    return {};
}

TEST(DateTimePickerTest, AClickOnAPartSelectsItForTheDigitsTypedNext)
{
    QWidget window;
    auto* date = new DateTimePicker(DateTimePicker::Kind::Date, &window);
    auto* time = new DateTimePicker(DateTimePicker::Kind::Time, &window);
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // A fixed geometry gives each edit a known width for pointAtCursorPosition to scan.
    date->setGeometry(0, 0, 120, 24);
    time->setGeometry(0, 30, 120, 24);
    date->setValue(DateSerial::fromDate(2004, 8, 4));
    time->setValue(DateSerial::fromDateTime(2004, 8, 4, 10, 15, 30));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    struct Click {
        DateTimePicker* field;
        int position; ///< between the two digits of the part
        const char* typed;
        const char* shown;
    };
    // Each position lies between the two digits of a section: in 04.08.2004, 4 is inside the month
    // and 1 inside the day; in 10:15:30, 4 is inside the minutes and 7 inside the seconds. Each
    // row starts from the text the row before left, so the date reads 04.11.2004 and then
    // 02.11.2004.
    const Click clicks[] = {{date, 4, "11", "04.11.2004"},
                            {date, 1, "02", "02.11.2004"},
                            {time, 4, "45", "10:45:30"},
                            {time, 7, "05", "10:45:05"}};
    for (const Click& click : clicks) {
        auto* edit = click.field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // A click between the digits must select the whole section, so the two typed digits
        // replace it instead of being inserted.
        QTest::mouseClick(edit, Qt::LeftButton, {}, pointAtCursorPosition(*edit, click.position));
        QTest::keyClicks(click.field, QString::fromLatin1(click.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(click.shown)) << click.typed;
    }
    EXPECT_EQ(date->value(), DateSerial::fromDate(2004, 11, 2));
    EXPECT_EQ(time->value().secondOfDay(), 10 * 3600 + 45 * 60 + 5);
}

/// Keys pressed in a field, then digits typed: what the field shows and holds.
struct Typing {
    // The display format set on the field before the keys are pressed.
    const char* format;
    int cursor; ///< where the cursor is put first; -1 leaves it where focusing the field put it
    std::vector<Qt::Key> keys;
    const char* typed;
    // The edit's text after typing.
    const char* shown;
    const char* held; ///< ISO date or time
};

// clang-format off
const Typing Typings[] = {
    // From 8/4/2004 (English) and 04.08.2004 (Russian).
    {"M/d/yyyy",   -1, {Qt::Key_Home},                             "3/15/1990",  "3/15/1990",  "1990-03-15"},
    {"M/d/yyyy",   -1, {Qt::Key_End},                              "1990",       "8/4/1990",   "1990-08-04"},
    {"M/d/yyyy",   -1, {Qt::Key_Home, Qt::Key_Right},              "15",         "8/15/2004",  "2004-08-15"},
    {"M/d/yyyy",   -1, {Qt::Key_End, Qt::Key_Left, Qt::Key_Left},  "12",         "12/4/2004",  "2004-12-04"},
    {"M/d/yyyy",   -1, {Qt::Key_Home, Qt::Key_Left},               "3",          "3/4/2004",   "2004-03-04"},
    {"M/d/yyyy",   -1, {Qt::Key_End, Qt::Key_Right},               "1999",       "8/4/1999",   "1999-08-04"},
    {"M/d/yyyy",    0, {},                                         "3/15/1990",  "3/15/1990",  "1990-03-15"},
    {"M/d/yyyy",    3, {},                                         "15",         "8/15/2004",  "2004-08-15"},
    {"dd.MM.yyyy", -1, {Qt::Key_Home},                             "15.03.1990", "15.03.1990", "1990-03-15"},
    {"dd.MM.yyyy", -1, {Qt::Key_End, Qt::Key_Left},                "11",         "04.11.2004", "2004-11-04"},
    {"dd.MM.yyyy",  4, {},                                         "11",         "04.11.2004", "2004-11-04"},
    {"dd.MM.yyyy",  9, {},                                         "1990",       "04.08.1990", "1990-08-04"},
    // From 10:15:30.
    {"HH:mm:ss",   -1, {Qt::Key_Home},                             "23",         "23:15:30",   "23:15:30"},
    {"HH:mm:ss",   -1, {Qt::Key_End},                              "05",         "10:15:05",   "10:15:05"},
    {"HH:mm:ss",   -1, {Qt::Key_Home, Qt::Key_Right},              "45",         "10:45:30",   "10:45:30"},
    {"HH:mm:ss",    1, {},                                         "09",         "09:15:30",   "09:15:30"},
    {"h:mm:ss AP", -1, {Qt::Key_Home},                             "9",          "9:15:30 AM", "09:15:30"},
    {"h:mm:ss AP", -1, {Qt::Key_End, Qt::Key_Left},                "05",         "10:15:05 AM","10:15:05"},
};
// clang-format on

TEST(DateTimePickerTest, DigitsTypedAfterHomeEndArrowsOrAPlacedCursorGoIntoThatPart)
{
    QWidget window;
    auto* date = new DateTimePicker(DateTimePicker::Kind::Date, &window);
    auto* time = new DateTimePicker(DateTimePicker::Kind::Time, &window);
    date->setGeometry(0, 0, 140, 24);
    time->setGeometry(0, 30, 140, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // One date field and one time field serve every row; a 'y' in the row's format decides which
    // one the row drives.
    for (const Typing& t : Typings) {
        const QString format = QString::fromLatin1(t.format);
        const bool isDate = format.contains(u'y');
        DateTimePicker* field = isDate ? date : time;
        field->setDisplayFormat(format);
        // Each row starts from 4 August 2004 or 10:15:30, whatever the previous row left in the
        // field.
        field->setValue(isDate ? DateSerial::fromDate(2004, 8, 4) : DateSerial::fromDateTime(2004, 8, 4, 10, 15, 30));
        field->setFocus(Qt::OtherFocusReason);
        auto* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // A negative cursor keeps the position that focusing chose, so the keys alone pick the
        // section.
        if (t.cursor >= 0)
            edit->setCursorPosition(t.cursor);
        for (const Qt::Key key : t.keys)
            QTest::keyClick(field, key);
        QTest::keyClicks(field, QString::fromLatin1(t.typed));

        const std::string row = std::string(t.format) + " cursor " + std::to_string(t.cursor) + " typed " + t.typed;
        EXPECT_EQ(edit->text(), QString::fromLatin1(t.shown)) << row;
        if (isDate)
            EXPECT_EQ(field->date(), QDate::fromString(QString::fromLatin1(t.held), Qt::ISODate)) << row;
        else
            EXPECT_EQ(field->time(), QTime::fromString(QString::fromLatin1(t.held), Qt::ISODate)) << row;
        // Dropping focus lets the next row's setFocus focus the field afresh.
        field->clearFocus();
    }
}

TEST(DateTimePickerTest, F4AndAltDownOpenTheCalendarAndLeaveTheDate)
{
    // Each chord gets a fresh window and field, so the first popup cannot affect the second.
    for (const QKeyCombination chord : {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        QWidget window;
        auto* field = new DateTimePicker(DateTimePicker::Kind::Date, &window);
        field->setValue(DateSerial::fromDate(2004, 8, 4));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::TabFocusReason);
        QSignalSpy changes(field, &QDateTimeEdit::dateTimeChanged);
        // The calendar popup is its own top-level, so visibility is read from the calendar
        // widget's window.
        QWidget* calendar = field->calendarWidget()->window();
        ASSERT_FALSE(calendar->isVisible());

        QTest::keyClick(field, chord.key(), chord.keyboardModifiers());
        EXPECT_TRUE(calendar->isVisible()) << QKeySequence(chord).toString().toStdString();
        // Opening the popup must preselect the field's date, keep the value and raise no
        // dateTimeChanged.
        EXPECT_EQ(field->calendarWidget()->selectedDate(), QDate(2004, 8, 4));
        EXPECT_EQ(field->value(), DateSerial::fromDate(2004, 8, 4));
        EXPECT_EQ(changes.count(), 0);
        calendar->close();
    }
}

// The calendar spells out months and weekdays in the interface's language: a Russian interface
// on an English or C locale still gets a Russian calendar; an English one follows the locale.
TEST(DateTimePickerTest, CalendarSpeaksTheInterfacesLanguage)
{
    struct Case {
        Language language;
        QLocale locale;
        QString month;
        Qt::DayOfWeek firstDay;
    };
    const Case cases[] = {
        {Language::Russian, QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("август"), Qt::Monday},
        {Language::Russian, QLocale::c(), QStringLiteral("август"), Qt::Monday},
        {Language::English, QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("August"), Qt::Sunday},
        {Language::English, QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("August"), Qt::Monday},
    };
    // The default locale at the start, restored after all cases.
    const QLocale before;
    for (const Case& c : cases) {
        const std::string row = c.locale.name().toStdString() + (c.language == Language::English ? " en" : " ru");
        // Only the English cases construct a Translations for English; it is destroyed at the end
        // of that iteration, before the next case.
        std::optional<Translations> english;
        if (c.language == Language::English)
            english.emplace(Language::English);
        // The default locale is set before the field is built, so the field and its calendar are
        // created under it.
        QLocale::setDefault(c.locale);
        QWidget window;
        auto* field = new DateTimePicker(DateTimePicker::Kind::Date, &window);
        field->setValue(DateSerial::fromDate(2004, 8, 4));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << row;
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_F4);
        const QCalendarWidget* calendar = field->calendarWidget();
        ASSERT_TRUE(calendar->isVisible()) << row;
        // The month button is found by the object name QCalendarWidget gives it.
        const auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr) << row;
        EXPECT_EQ(month->text(), c.month) << row;
        // For English the first weekday follows the locale (Sunday in the US, Monday in the UK);
        // for the Russian interface it is Monday under both locales tried.
        EXPECT_EQ(calendar->firstDayOfWeek(), c.firstDay) << row;
        calendar->window()->close();
    }
    QLocale::setDefault(before);
}

} // namespace
} // namespace zelvano
