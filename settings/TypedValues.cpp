/*
 * Converts the program's values to and from the typed values of an open SettingsKey: DWORDs and
 * switches as 4 little-endian bytes, dates as the 8 little-endian bytes of a double, and strings
 * through the key's own string write. Each read fills a zeroed buffer of fixed size, so a shorter
 * value leaves its high bytes zero. Each failure becomes a std::runtime_error whose message names
 * the value.
 */
#include "settings/TypedValues.h"

#include "chart/SoftExtended.h" // bitCast: the page's standard library has no std::bit_cast
#include "settings/DateFieldRange.h"
#include "settings/LittleEndian.h"

#include <array>
#include <stdexcept>
#include <string>

namespace zelvano {

namespace {

// Replaces the first %s of the format with the name; every format passed here holds one.
std::runtime_error failure(std::string_view format, std::string_view name)
{
    std::string message(format);
    message.replace(message.find("%s"), 2, name);
    return std::runtime_error(message);
}

} // namespace

std::uint32_t readDword(SettingsKey& key, std::string_view name)
{
    std::array<std::uint8_t, 4> bytes{};
    // A value that is missing and one too long for the 4-byte buffer both come back empty here,
    // and both become the "get" failure.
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
    // The date is decoded before the type is checked, so that one condition rejects a wrong type,
    // a binary shorter than 8 bytes and a date outside the field's range alike.
    const DateSerial date(bitCast<double>(fromLittleEndian(bytes)));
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
    writeValue(key, name, ValueType::Binary, toLittleEndian<8>(bitCast<std::uint64_t>(value.value())));
}

void writeString(SettingsKey& key, std::string_view name, std::string_view text)
{
    if (!key.writeString(name, text))
        throw failure("Failed to set data for '%s'", name);
}

} // namespace zelvano
