#ifndef ZELVANO_UI_DATETIMEPICKER_H
#define ZELVANO_UI_DATETIMEPICKER_H

#include "chart/DateSerial.h"

#include <QDateTimeEdit>

namespace zelvano {

/**
 * @brief A date field with a drop-down calendar, or a time field with up/down arrows, that
 * holds its value as a DateSerial.
 *
 * The date field shows the locale's short numeric date (fieldDateFormat()) and accepts the
 * dates of DateFieldRange; the time field shows the locale's time with seconds where it fits
 * the field's width, else the 24-hour time with seconds ("HH:mm:ss"). Every change the user makes, by
 * typing, stepping or picking a day in the calendar, raises dateTimeChanged(); a value written by setValue() raises
 * nothing. Tab and Backtab leave the field rather than step through its sections. A click on a part of the date or time
 * (the day, the minutes) selects that part, so that digits typed next replace it; so do Home
 * (the first part), End (the last), Left and Right (the part before or after), and a digit typed
 * where the cursor was put goes into the part the cursor is in. F4 and Alt+Down open the date
 * field's calendar, and step nothing. The calendar names months and weekdays in the
 * interface's language: Russian under a Russian interface, whatever the locale.
 */
class DateTimePicker final : public QDateTimeEdit {
    Q_OBJECT
public:
    enum class Kind { Date, Time };

    explicit DateTimePicker(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }

    /// The date as a whole-day DateSerial, or the time of day as its fraction.
    DateSerial value() const;

    /**
     * @brief Shows @p value: its calendar date, or its time of day.
     * @throws std::runtime_error "Failed to set calendar date or time" for a date the field
     * cannot show; the field keeps its value.
     */
    void setValue(DateSerial value);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool isDropDownKey(const QKeyEvent& event);
    /// The part Home, End, Left or Right selects, as in a date field of Windows; -1 for other keys.
    int sectionIndexForKey(const QKeyEvent& event) const;
    /// The separator that ends just before the cursor or the selected part.
    QString separatorBeforeSection() const;
    void openCalendar();
    /// The locale's time format with seconds when the widest time in it fits the field, else the
    /// 24-hour one.
    void fitTimeFormat();

    Kind m_kind;
    /// Where the last key the field took left the cursor: typing goes on from there.
    int m_cursorAfterEdit = -1;
    /// The last key was a digit that completed its part and moved on to the next one.
    bool m_advancedByDigit = false;
};

/// @brief The locale's short date format, widened to a four-digit year where it has two;
/// "dd.MM.yyyy" where it spells the month out.
QString fieldDateFormat(const QLocale& locale);
/// @brief The calendar date of @p date as a date field shows it in @p locale.
QString fieldDateText(DateSerial date, const QLocale& locale);
/// @brief The locale's time format with seconds, without a time zone.
QString fieldTimeFormat(const QLocale& locale);

} // namespace zelvano

#endif
