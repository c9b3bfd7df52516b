#include "cli/ReminderCommand.h"

#include "cli/DueReminders.h"
#include "cli/SentReminders.h"
#include "settings/ReadOnlySettingsKey.h"

#include <stdexcept>
#include <vector>

namespace zelvano {

void runReminders(const ReminderRequest& request, const ReminderServices& services)
{
    std::vector<Reminder> due;
    {
        ReadOnlySettingsKey key(services.settingsKey());
        due = dueReminders(key, request.day, request.language);
    }
    if (due.empty())
        return;
    const std::string summary = reminderSummary(request.language);

    const SentReminders::Access access = request.dryRun ? SentReminders::Access::Read : SentReminders::Access::Record;
    SentReminders sent(services.stateFolder, access);
    // Without the folder the reminders still go out; only a later run may send them again.
    const bool recording = !request.dryRun && sent.isLocked();
    if (!request.dryRun && !recording)
        services.warn("warning: cannot write the state folder " + services.stateFolder.toStdString()
                      + ": the reminders sent are not recorded");
    for (const Reminder& reminder : due) {
        if (sent.contains(reminder.record, request.day))
            continue;
        if (request.dryRun) {
            services.print(summary + " — " + reminder.body);
            continue;
        }
        services.notify(summary, reminder.body);
        if (!recording)
            continue;
        try {
            sent.add(reminder.record, request.day);
        } catch (const std::runtime_error& e) {
            services.warn(std::string("warning: ") + e.what());
        }
    }
}

} // namespace zelvano
