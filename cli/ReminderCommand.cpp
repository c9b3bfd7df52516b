/*
 * Runs one reminder pass. It reads the due reminders through a read-only key and warns of any
 * damage. It then opens the sent log and prints or notifies each reminder not yet logged for the
 * day, recording each one while the lock is held.
 */
#include "cli/ReminderCommand.h"

#include "cli/DueReminders.h"
#include "cli/SentReminders.h"
#include "settings/ReadOnlySettingsKey.h"

#include <stdexcept>
#include <vector>

namespace zelvano {

bool runReminders(const ReminderRequest& request, const ReminderServices& services)
{
    RemindersDue due;
    {
        // The key exists only in this block, so it is released before any notification goes out.
        ReadOnlySettingsKey key(services.settingsKey());
        due = dueReminders(key, request.day, request.language);
    }
    if (!due.damage.empty())
        services.warn(due.damage);
    if (due.reminders.empty())
        return true;

    // A dry run opens the log only for reading. It makes no folder and takes no lock, but it still
    // skips what was already sent.
    const SentReminders::Access access = request.dryRun ? SentReminders::Access::Read : SentReminders::Access::Record;
    SentReminders sent(services.stateFolder, access);
    // Without the folder the reminders still go out; only a later run may send them again.
    const bool recording = !request.dryRun && sent.isLocked();
    if (!request.dryRun && !recording)
        services.warn("warning: cannot write the state folder " + services.stateFolder.toStdString()
                      + ": the reminders sent are not recorded");
    for (const Reminder& reminder : due.reminders) {
        if (sent.contains(reminder.record, request.day))
            continue;
        if (request.dryRun) {
            services.print(reminder.summary + " — " + reminder.body);
            continue;
        }
        services.notify(reminder.summary, reminder.body);
        if (!recording)
            continue;
        try {
            sent.add(reminder.record, request.day);
        } catch (const std::runtime_error& e) {
            services.warn(std::string("warning: ") + e.what());
        }
    }
    return due.damage.empty();
}

} // namespace zelvano
