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
 * dates of DateFieldRange; the time field shows the locale's time with
 * seconds where they fit its width, else without them (the value keeps its seconds). Every change the user makes, by
 * typing, stepping or picking a day in the calendar, raises dateTimeChanged(); a value written by setValue() raises
 * nothing. Tab and Backtab leave the field rather than step through its sections. A click on a part of the date or time
 * (the day, the minutes) selects that part, so that digits typed next replace it. F4 and
 * Alt+Down open the date field's calendar, and step nothing.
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
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool isDropDownKey(const QKeyEvent& event);
    void openCalendar();
    /// The time format with seconds when the widest time in it fits the field, else without.
    void fitTimeFormat();

    Kind m_kind;
};

/// @brief The locale's short date format, widened to a four-digit year where it has two;
/// "dd.MM.yyyy" where it spells the month out.
QString fieldDateFormat(const QLocale& locale);
/// @brief The calendar date of @p date as a date field shows it in @p locale.
QString fieldDateText(DateSerial date, const QLocale& locale);
enum class TimeDetail { Seconds, Minutes };
/// @brief The locale's time format down to @p detail, without a time zone.
QString fieldTimeFormat(const QLocale& locale, TimeDetail detail);

} // namespace zelvano

#endif
