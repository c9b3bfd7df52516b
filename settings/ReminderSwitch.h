#ifndef ZELVANO_SETTINGS_REMINDERSWITCH_H
#define ZELVANO_SETTINGS_REMINDERSWITCH_H

namespace zelvano {

class SettingsKey;

/**
 * @brief Whether the chart's current inputs are reminded of their critical days: the current
 * person's "Remind" (PeopleStore's "Current"), or with no one current the "Remind" of "Options"
 * (loadInputsReminder) under the program's key @p programKey.
 */
bool loadReminderSwitch(SettingsKey& programKey);

/**
 * @brief Stores that switch where loadReminderSwitch reads it.
 * @throws std::runtime_error with the store's message when it cannot be stored.
 */
void saveReminderSwitch(SettingsKey& programKey, bool remind);

/**
 * @brief Whether anyone is reminded: a readable stored person's "Remind" or the inputs' own in
 * "Options" (loadInputsReminder) is on, under the program's key @p programKey.
 */
bool anyReminderOn(SettingsKey& programKey);

} // namespace zelvano

#endif
