#ifndef ZELVANO_TESTS_SETTINGS_RECORDINGFIELDS_H
#define ZELVANO_TESTS_SETTINGS_RECORDINGFIELDS_H

#include "settings/SettingsFields.h"

#include <string>
#include <vector>

namespace zelvano {

/**
 * @brief Fields that keep what the store hands them unchanged (no clamping, no date or time
 * split) and note the names of the values applied, in order; saving reads the members.
 * Starts with the main window's defaults.
 */
class RecordingFields final : public SettingsFields {
public:
    std::int32_t intervalValue = 31;
    DateSerial birthDateValue{38203.0}; // 2004-08-04 00:00
    DateSerial birthTimeValue{38203.0};
    Periods periodsValue = StandardPeriods;
    std::vector<std::string> applied;

    /// @brief Fields that differ from the defaults in every value.
    static RecordingFields changed()
    {
        RecordingFields fields;
        fields.intervalValue = 45;
        fields.birthDateValue = DateSerial(29221.75); // 1980-01-01 18:00
        fields.birthTimeValue = DateSerial(38203.25); // 06:00 on the time field's fixed date
        fields.periodsValue = Periods{{230000, 280000, 330000}};
        return fields;
    }

    void applyInterval(std::int32_t days) override
    {
        intervalValue = days;
        applied.emplace_back("Interval");
    }
    void applyBirthDate(DateSerial value) override
    {
        birthDateValue = value;
        applied.emplace_back("BirthDate");
    }
    void applyBirthTime(DateSerial value) override
    {
        birthTimeValue = value;
        applied.emplace_back("BirthTime");
    }
    void applyPeriod(CycleKind kind, PeriodUnits period) override
    {
        periodsValue[kind] = period;
        applied.emplace_back(cycleSettingsName(kind));
    }

    std::int32_t interval() const override { return intervalValue; }
    DateSerial birthDate() const override { return birthDateValue; }
    DateSerial birthTime() const override { return birthTimeValue; }
    Periods periods() const override { return periodsValue; }
};

} // namespace zelvano

#endif
