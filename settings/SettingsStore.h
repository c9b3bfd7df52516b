#ifndef ZELVANO_SETTINGS_SETTINGSSTORE_H
#define ZELVANO_SETTINGS_SETTINGSSTORE_H

#include <functional>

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
 * @brief Stores the six values, read from @p fields, in the order loadSettings reads them, and
 * then whatever @p alongside writes through the key it is handed (the marks a switch changed
 * with them), all in one transaction: one change of the user's, one write of the store.
 *
 * A key that cannot be opened for writing saves nothing, silently. A write that fails ends
 * the saving with std::runtime_error "Failed to set data for '%s'"; so does a store that was
 * opened but could not store the change (a full disk, a lock not had in time), naming
 * "Interval"; the key's lastFailure() then says why. The key is closed on every path, unless
 * it was open before.
 */
void saveSettings(SettingsKey& key, const SettingsFields& fields,
                  const std::function<void(SettingsKey& open)>& alongside = {});

/// @brief The chart marks the user has switched on; both off until the user asks for them.
struct MarkOptions {
    bool today = false;
    bool criticalDays = false;
    friend bool operator==(const MarkOptions&, const MarkOptions&) = default;
};

/**
 * @brief Reads the marks from the subkey "Options" of @p key: "MarkToday" and "MarkCritical",
 * each a DWORD that is on when it is 1. A subkey or value that is missing, unreadable or of
 * another type or number reads as off, silently: the marks are extras the chart does without.
 */
MarkOptions loadMarkOptions(SettingsKey& key);

/**
 * @brief Stores both marks as DWORDs 0/1 in the subkey "Options" of @p key, apart from the six
 * values. A subkey that cannot be opened for writing stores nothing, silently; a write that
 * fails throws std::runtime_error "Failed to set data for '%s'".
 */
void saveMarkOptions(SettingsKey& key, const MarkOptions& options);

/**
 * @brief Whether the inputs that belong to no person are reminded of their critical days:
 * "Remind" in the subkey "Options" of @p key, read as the marks are (off unless it is 1).
 */
bool loadInputsReminder(SettingsKey& key);

/// @brief Stores that switch as a DWORD 0/1, failing as saveMarkOptions does.
void saveInputsReminder(SettingsKey& key, bool remind);

} // namespace zelvano

#endif
