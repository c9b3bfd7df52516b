#ifndef ZELVANO_SETTINGS_FIELDVALUES_H
#define ZELVANO_SETTINGS_FIELDVALUES_H

#include "settings/SettingsFields.h"

namespace zelvano {

/**
 * @brief The six values as plain data, taken from the fields at one moment, so that they can be
 * stored later or on another thread than the fields live on. Unlike StoredInputs it keeps the
 * interval exactly as read, out of range or not, since that is what the fields would store.
 */
class FieldValues final : public SettingsFields {
public:
    explicit FieldValues(const SettingsFields& fields)
        : m_interval(fields.interval()),
          m_birthDate(fields.birthDate()),
          m_birthTime(fields.birthTime()),
          m_periods(fields.periods())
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
