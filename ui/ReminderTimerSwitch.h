#ifndef ZELVANO_UI_REMINDERTIMERSWITCH_H
#define ZELVANO_UI_REMINDERTIMERSWITCH_H

class QWidget;

namespace zelvano {

class ReminderTimer;
class SettingsKey;

/**
 * @brief Lets the reminders' daily timer follow the reminder switch just stored under
 * @p programKey: switched on (@p remind), the timer is enabled and started; switched off with
 * no reminder left on in the store (anyReminderOn), it is stopped and disabled. An information
 * box owned by @p window then says what the reminders will do; a switch-off that leaves the
 * timer as it was, or finds no systemd manager, shows none.
 *
 * @throws std::runtime_error from the timer or the store.
 */
void followReminderSwitch(QWidget* window, ReminderTimer& timer, SettingsKey& programKey, bool remind);

} // namespace zelvano

#endif
