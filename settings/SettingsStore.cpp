#include "settings/SettingsStore.h"

#include "chart/CycleModel.h"
#include "settings/FailureWithDetail.h"
#include "settings/ScopedKey.h"
#include "settings/SettingsFields.h"
#include "settings/SettingsKey.h"
#include "settings/TypedValues.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace zelvano {

namespace {

constexpr std::string_view IntervalName = "Interval";
constexpr std::string_view BirthDateName = "BirthDate";
constexpr std::string_view BirthTimeName = "BirthTime";
constexpr std::string_view OptionsName = "Options";
constexpr std::string_view MarkTodayName = "MarkToday";
constexpr std::string_view MarkCriticalName = "MarkCritical";
constexpr std::string_view RemindName = "Remind";

} // namespace

void loadSettings(SettingsKey& key, SettingsFields& fields)
{
    if (!key.exists())
        return;
    // Read rights suffice: a key the user may read but not change still loads.
    const ScopedKey opened(key, KeyAccess::Read);
    try {
        fields.applyInterval(static_cast<std::int32_t>(readDword(key, IntervalName)));
        fields.applyBirthDate(readDate(key, BirthDateName));
        fields.applyBirthTime(readDate(key, BirthTimeName));
        for (const CycleKind kind : AllCycles)
            fields.applyPeriod(kind, readPeriod(key, kind));
    } catch (const std::runtime_error& failure) {
        // The values after the bad one stay unread, and the next save replaces them.
        key.keepAsRejected();
        // A file that could not be read at all (a folder in its place) is named, with the reason.
        if (const std::string reason = key.lastFailure().reason; !reason.empty())
            throw FailureWithDetail(failure.what(), reason);
        throw;
    }
}

void saveSettings(SettingsKey& key, const SettingsFields& fields,
                  const std::function<void(SettingsKey& open)>& alongside)
{
    // One transaction: a program stopped halfway must not leave a file with some of the six
    // values only, which the next start would refuse.
    bool stepRan = false;
    const bool saved = key.transaction(KeyAccess::Full, [&](SettingsKey& open) {
        stepRan = true;
        writeDword(open, IntervalName, static_cast<std::uint32_t>(fields.interval()));
        writeDate(open, BirthDateName, fields.birthDate());
        writeDate(open, BirthTimeName, fields.birthTime());
        const Periods periods = fields.periods();
        for (const CycleKind kind : AllCycles)
            writeDword(open, cycleSettingsName(kind), periods[kind]);
        if (alongside)
            alongside(open);
        return true;
    });
    // Written in memory but not stored (a full disk), or the store not locked in time: nothing
    // of it reached the store. A key that could not be opened for writing stays silent.
    if (!saved && (stepRan || key.lastFailure().kind == KeyFailure::Kind::NotStored))
        throw std::runtime_error("Failed to set data for '" + std::string(IntervalName) + "'");
}

MarkOptions loadMarkOptions(SettingsKey& key)
{
    const std::unique_ptr<SettingsKey> options = key.subkey(OptionsName);
    const ScopedKey opened(*options, KeyAccess::Read);
    if (!opened.isOpen())
        return {};
    return {readSwitch(*options, MarkTodayName), readSwitch(*options, MarkCriticalName)};
}

void saveMarkOptions(SettingsKey& key, const MarkOptions& options)
{
    const std::unique_ptr<SettingsKey> subkey = key.subkey(OptionsName);
    const ScopedKey opened(*subkey, KeyAccess::Full);
    if (!opened.isOpen())
        return;
    writeDword(*subkey, MarkTodayName, options.today ? 1 : 0);
    writeDword(*subkey, MarkCriticalName, options.criticalDays ? 1 : 0);
}

bool loadInputsReminder(SettingsKey& key)
{
    const std::unique_ptr<SettingsKey> options = key.subkey(OptionsName);
    const ScopedKey opened(*options, KeyAccess::Read);
    return opened.isOpen() && readSwitch(*options, RemindName);
}

void saveInputsReminder(SettingsKey& key, bool remind)
{
    const std::unique_ptr<SettingsKey> options = key.subkey(OptionsName);
    const ScopedKey opened(*options, KeyAccess::Full);
    if (opened.isOpen())
        writeDword(*options, RemindName, remind ? 1 : 0);
}

} // namespace zelvano
