#ifndef ZELVANO_SETTINGS_SETTINGSFIELDS_H
#define ZELVANO_SETTINGS_SETTINGSFIELDS_H

#include "chart/CycleModel.h"
#include "chart/DateSerial.h"

#include <cstdint>

namespace zelvano {

/**
 * @brief The inputs the settings store fills at start and reads back at close; the main
 * window implements it over its controls and its Periods.
 */
class SettingsFields {
public:
    virtual ~SettingsFields() = default;

    /// @brief The interval field takes the stored number, clamps it to 1..366 and shows it.
    virtual void applyInterval(std::int32_t days) = 0;
    /// @brief The birth-date field takes the date of @p value and keeps its own time of day.
    virtual void applyBirthDate(DateSerial value) = 0;
    /// @brief The birth-time field takes the time of day of @p value and keeps its own date.
    virtual void applyBirthTime(DateSerial value) = 0;
    /// @brief Periods[@p kind] := @p period (already within MinPeriod..MaxPeriod).
    virtual void applyPeriod(CycleKind kind, PeriodUnits period) = 0;

    /// @brief The interval as the field reads it now: its text as a number, not clamped.
    virtual std::int32_t interval() const = 0;
    /// @brief The birth-date field's whole value, time of day included.
    virtual DateSerial birthDate() const = 0;
    /// @brief The birth-time field's whole value, date included.
    virtual DateSerial birthTime() const = 0;
    virtual Periods periods() const = 0;
};

} // namespace zelvano

#endif
