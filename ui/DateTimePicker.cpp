#include "ui/DateTimePicker.h"

#include "resources/Translations.h"
#include "settings/DateFieldRange.h"
#include "ui/Guarded.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

#include <stdexcept>

namespace zelvano {

namespace {

QDate toQDate(DateSerial value)
{
    const CalendarDate date = value.calendarDate();
    return QDate(date.year, date.month, date.day);
}

DateSerial toDateSerial(QDate date)
{
    return DateSerial::fromDate(date.year(), date.month(), date.day());
}

DateSerial toDateSerial(QTime time)
{
    // The time field carries a fixed date, which no input changes; it is stored with the time.
    return DateSerial::fromDateTime(2004, 8, 4, time.hour(), time.minute(), time.second(), time.msec());
}

} // namespace

QString fieldDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The field is laid out for a numeric date; Qt's C locale spells the month out.
    if (format.contains(QLatin1String("MMM")))
        return QStringLiteral("dd.MM.yyyy");
    // Two-digit years cannot tell the centuries of the field's range apart.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString fieldDateText(DateSerial date, const QLocale& locale)
{
    return locale.toString(toQDate(date), fieldDateFormat(locale));
}

QString fieldTimeFormat(const QLocale& locale)
{
    // The long format is the one with seconds; the field has no time zone to show.
    const QString localeFormat = locale.timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false;
    for (const QChar c : localeFormat) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            format += c;
    }
    return format.simplified();
}

DateTimePicker::DateTimePicker(Kind kind, QWidget* parent) : QDateTimeEdit(parent), m_kind(kind)
{
    const QLocale locale;
    if (kind == Kind::Date) {
        setDisplayFormat(fieldDateFormat(locale));
        setDateRange(toQDate(DateFieldRange::Earliest), toQDate(DateFieldRange::Latest));
        setCalendarPopup(true);
    } else {
        setDisplayFormat(fieldTimeFormat(locale));
    }
    lineEdit()->installEventFilter(this);
}

DateSerial DateTimePicker::value() const
{
    return m_kind == Kind::Date ? toDateSerial(date()) : toDateSerial(time());
}

bool DateTimePicker::event(QEvent* event)
{
    bool handled = true;
    runGuarded([&] {
        // Tab and Backtab leave the field; QDateTimeEdit would move between its sections first.
        // Only these keys: a typed separator must still move to the next section.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool modified = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if (!modified && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                QWidget::focusNextPrevChild(!back);
                return;
            }
        }
        // Typing starts afresh wherever the cursor is when the field comes back.
        if (event->type() == QEvent::FocusIn)
            m_cursorAfterEdit = -1;
        handled = QDateTimeEdit::event(event);
    });
    return handled;
}

void DateTimePicker::resizeEvent(QResizeEvent* event)
{
    runGuarded([this, event] {
        QDateTimeEdit::resizeEvent(event);
        if (m_kind == Kind::Time)
            fitTimeFormat();
    });
}

void DateTimePicker::fitTimeFormat()
{
    const QLocale locale;
    const QString withSeconds = fieldTimeFormat(locale);
    // The room QLineEdit leaves for its text: its margins of 2 pixels each side and the cursor.
    const int room = lineEdit()->contentsRect().width() - 5;
    const QFontMetrics metrics(lineEdit()->font());
    int widest = 0;
    for (const int hour : {0, 10, 12, 22})
        widest = std::max(widest, metrics.horizontalAdvance(locale.toString(QTime(hour, 58, 58), withSeconds)));
    // The 24-hour form is the narrowest that still shows and sets the seconds.
    const QString format = widest <= room ? withSeconds : QStringLiteral("HH:mm:ss");
    // Only what is shown changes: the value stays as it was.
    if (format != displayFormat()) {
        const QSignalBlocker quiet(this);
        setDisplayFormat(format);
    }
}

bool DateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    bool filtered = false;
    runGuarded([&] {
        // Qt leaves the cursor inside the clicked part, where a typed digit fits nowhere and is
        // dropped. A drag or a double click keeps the selection it made.
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText())
            setSelectedSection(currentSection());
        filtered = QDateTimeEdit::eventFilter(watched, event);
    });
    return filtered;
}

void DateTimePicker::mousePressEvent(QMouseEvent* event)
{
    runGuarded([this, event] {
        // The calendar spells out month and day names: in the interface's language, whatever the
        // locale the digits follow. Qt makes it as it first opens (a press on the arrow, which the
        // drop-down keys give too), not at start-up, where it would cost a tenth of the time.
        if (calendarPopup() && currentLanguage() == Language::Russian)
            calendarWidget()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        QDateTimeEdit::mousePressEvent(event);
    });
}

void DateTimePicker::keyPressEvent(QKeyEvent* event)
{
    runGuarded([this, event] {
        if (calendarPopup() && isDropDownKey(*event)) {
            openCalendar();
            event->accept();
            return;
        }
        if (const int section = sectionIndexForKey(*event); section >= 0) {
            setSelectedSection(sectionAt(section));
            event->accept();
            return;
        }
        // Qt inserts a digit at the cursor, and drops it where the part would then read no date
        // (a 3 before the 8 of August): a digit typed where the cursor was put, not where the
        // last key left it, replaces the part the cursor is in, as after a click.
        const bool digit = event->text().size() == 1 && event->text().front().isDigit();
        if (digit && !lineEdit()->hasSelectedText() && lineEdit()->cursorPosition() != m_cursorAfterEdit)
            setSelectedSection(currentSection());
        // A digit that completes a part moves on to the next; the separator typed after it
        // ("3/15" into M/d) is then already behind, and must not move on once more.
        if (m_advancedByDigit && separatorBeforeSection() == event->text() && !event->text().isEmpty()) {
            m_advancedByDigit = false;
            event->accept();
            return;
        }
        const int sectionBefore = currentSectionIndex();
        QDateTimeEdit::keyPressEvent(event);
        m_advancedByDigit = digit && currentSectionIndex() > sectionBefore;
        m_cursorAfterEdit = lineEdit()->cursorPosition();
    });
}

QString DateTimePicker::separatorBeforeSection() const
{
    const QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    int from = start;
    while (from > 0 && !text.at(from - 1).isLetterOrNumber())
        --from;
    return text.mid(from, start - from);
}

int DateTimePicker::sectionIndexForKey(const QKeyEvent& event) const
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return -1;
    const int last = sectionCount() - 1;
    switch (event.key()) {
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return last;
    case Qt::Key_Left: return std::max(0, currentSectionIndex() - 1);
    case Qt::Key_Right: return std::min(last, currentSectionIndex() + 1);
    default: return -1;
    }
}

bool DateTimePicker::isDropDownKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_F4 && held == Qt::NoModifier)
           || (event.key() == Qt::Key_Down && held == Qt::AltModifier);
}

void DateTimePicker::openCalendar()
{
    if (isReadOnly())
        return;
    // Qt opens its calendar only for a press on the drop-down arrow; give it one there.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

void DateTimePicker::setValue(DateSerial value)
{
    const QSignalBlocker quiet(this);
    m_cursorAfterEdit = -1;
    if (m_kind == Kind::Time) {
        setTime(QTime::fromMSecsSinceStartOfDay(static_cast<int>(value.msOfDay())));
        return;
    }
    if (!DateFieldRange::contains(value))
        throw std::runtime_error("Failed to set calendar date or time");
    setDate(toQDate(value));
}

} // namespace zelvano
