#ifndef ZELVANO_SETTINGS_TYPEDVALUES_H
#define ZELVANO_SETTINGS_TYPEDVALUES_H

#include "chart/CycleModel.h"
#include "chart/DateSerial.h"
#include "settings/SettingsKey.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zelvano {

/**
 * @name The stored forms of the program's values, read from and written to an open key.
 *
 * A read that cannot use the value throws std::runtime_error "Failed to get data for '%s'"
 * (missing, or longer than the type allows) or "Invalid data type for '%s'"; a write that
 * fails throws "Failed to set data for '%s'", with the value's name for %s.
 */
///@{

/// @brief A REG_DWORD; one shorter than 4 bytes reads its missing high bytes as zero.
std::uint32_t readDword(SettingsKey& key, std::string_view name);
/// @brief A date: REG_BINARY of 8 bytes, a little-endian double within DateFieldRange.
DateSerial readDate(SettingsKey& key, std::string_view name);
/// @brief The period of @p kind, a DWORD named by cycleSettingsName(); outside
/// MinPeriod..MaxPeriod it is replaced by the standard period.
PeriodUnits readPeriod(SettingsKey& key, CycleKind kind);
/// @brief A switch: on only when it is the DWORD 1; missing or anything else reads as off, silently.
bool readSwitch(SettingsKey& key, std::string_view name);

void writeValue(SettingsKey& key, std::string_view name, ValueType type, std::span<const std::uint8_t> data);
void writeDword(SettingsKey& key, std::string_view name, std::uint32_t value);
void writeDate(SettingsKey& key, std::string_view name, DateSerial value);
/// @brief A REG_SZ holding the UTF-8 @p text.
void writeString(SettingsKey& key, std::string_view name, std::string_view text);

///@}

} // namespace zelvano

#endif
