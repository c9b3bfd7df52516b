#ifndef ZELVANO_SETTINGS_SETTINGSSTORE_H
#define ZELVANO_SETTINGS_SETTINGSSTORE_H

namespace zelvano {

class SettingsFields;
class SettingsKey;

/**
 * @brief Loads the stored inputs into @p fields: "Interval", "BirthDate", "BirthTime", then
 * the three periods, each applied as soon as it is read.
 *
 * A key that does not exist, or cannot be read, leaves every field as it is. A value that
 * cannot be used ends the loading there with std::runtime_error "Failed to get data for '%s'"
 * (missing, or longer than 4 or 8 bytes) or "Invalid data type for '%s'" (wrong type, a
 * binary shorter than 8 bytes, or a date that is no number or lies outside DateFieldRange);
 * what was applied before stays applied, and the key is asked to keep its values as they were
 * (SettingsKey::keepAsRejected). A DWORD shorter than 4 bytes reads its missing high
 * bytes as zero; a period outside MinPeriod..MaxPeriod is replaced by its standard period.
 * Reading needs only read rights. The key is closed on every path.
 */
void loadSettings(SettingsKey& key, SettingsFields& fields);

/**
 * @brief Stores the six values, read from @p fields, in the order loadSettings reads them.
 *
 * A key that cannot be opened for writing saves nothing, silently. A write that fails ends
 * the saving with std::runtime_error "Failed to set data for '%s'"; the values written
 * before it stay written. The key is closed on every path.
 */
void saveSettings(SettingsKey& key, const SettingsFields& fields);

} // namespace zelvano

#endif
