#ifndef ZELVANO_SETTINGS_FIELDVALUES_H
#define ZELVANO_SETTINGS_FIELDVALUES_H

#include "settings/SettingsFields.h"

namespace zelvano {

/**
 * @brief The six values as plain data: taken from the fields at one moment, so that they can be
 * stored later or on another thread than the fields live on, or loaded by a program without
 * fields (StoredInputs). The interval is kept exactly as given, out of range or not, since that
 * is what the fields would store.
 */
class FieldValues : public SettingsFields {
public:
    FieldValues(std::int32_t interval, DateSerial birthDate, DateSerial birthTime, Periods periods)
        : m_interval(interval), m_birthDate(birthDate), m_birthTime(birthTime), m_periods(periods)
    {
    }
    explicit FieldValues(const SettingsFields& fields)
        : FieldValues(fields.interval(), fields.birthDate(), fields.birthTime(), fields.periods())
    {
    }

    void applyInterval(std::int32_t days) override { m_interval = days; }
    void applyBirthDate(DateSerial value) override { m_birthDate = value; }
    void applyBirthTime(DateSerial value) override { m_birthTime = value; }
    void applyPeriod(CycleKind kind, PeriodUnits period) override { m_periods[kind] = period; }

    std::int32_t interval() const override { return m_interval; }
    DateSerial birthDate() const override { return m_birthDate; }
    DateSerial birthTime() const override { return m_birthTime; }
    Periods periods() const override { return m_periods; }

private:
    std::int32_t m_interval;
    DateSerial m_birthDate;
    DateSerial m_birthTime;
    Periods m_periods;
};

} // namespace zelvano

#endif
