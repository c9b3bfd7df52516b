#include "settings/SettingsStore.h"

#include "chart/CycleModel.h"
#include "settings/DateFieldRange.h"
#include "settings/LittleEndian.h"
#include "settings/ScopedKey.h"
#include "settings/SettingsFields.h"
#include "settings/SettingsKey.h"

#include <array>
#include <bit>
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

std::runtime_error failure(std::string_view format, std::string_view name)
{
    std::string message(format);
    message.replace(message.find("%s"), 2, name);
    return std::runtime_error(message);
}

std::uint32_t readDword(SettingsKey& key, std::string_view name)
{
    std::array<std::uint8_t, 4> bytes{};
    const auto info = key.read(name, bytes);
    if (!info)
        throw failure("Failed to get data for '%s'", name);
    if (info->type != ValueType::Dword)
        throw failure("Invalid data type for '%s'", name);
    return static_cast<std::uint32_t>(fromLittleEndian(bytes));
}

DateSerial readDate(SettingsKey& key, std::string_view name)
{
    std::array<std::uint8_t, 8> bytes{};
    const auto info = key.read(name, bytes);
    if (!info)
        throw failure("Failed to get data for '%s'", name);
    const DateSerial date(std::bit_cast<double>(fromLittleEndian(bytes)));
    if (info->type != ValueType::Binary || info->length < bytes.size() || !DateFieldRange::contains(date))
        throw failure("Invalid data type for '%s'", name);
    return date;
}

PeriodUnits readPeriod(SettingsKey& key, CycleKind kind)
{
    // The chart divides by the period; a stored value it cannot use falls back to the standard.
    const PeriodUnits stored = readDword(key, cycleSettingsName(kind));
    return stored >= MinPeriod && stored <= MaxPeriod ? stored : StandardPeriods[kind];
}

bool readSwitch(SettingsKey& key, std::string_view name)
{
    std::array<std::uint8_t, 4> bytes{};
    const auto info = key.read(name, bytes);
    return info && info->type == ValueType::Dword && fromLittleEndian(bytes) == 1;
}

void writeValue(SettingsKey& key, std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    if (!key.write(name, type, data))
        throw failure("Failed to set data for '%s'", name);
}

void writeDword(SettingsKey& key, std::string_view name, std::uint32_t value)
{
    writeValue(key, name, ValueType::Dword, toLittleEndian<4>(value));
}

void writeDate(SettingsKey& key, std::string_view name, DateSerial value)
{
    writeValue(key, name, ValueType::Binary, toLittleEndian<8>(std::bit_cast<std::uint64_t>(value.value())));
}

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
    } catch (const std::runtime_error&) {
        // The values after the bad one stay unread, and the next save replaces them.
        key.keepAsRejected();
        throw;
    }
}

void saveSettings(SettingsKey& key, const SettingsFields& fields)
{
    const ScopedKey opened(key, KeyAccess::Full);
    if (!opened.isOpen())
        return;
    writeDword(key, IntervalName, static_cast<std::uint32_t>(fields.interval()));
    writeDate(key, BirthDateName, fields.birthDate());
    writeDate(key, BirthTimeName, fields.birthTime());
    const Periods periods = fields.periods();
    for (const CycleKind kind : AllCycles)
        writeDword(key, cycleSettingsName(kind), periods[kind]);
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

} // namespace zelvano
