#ifndef ZELVANO_CLI_DUEREMINDERS_H
#define ZELVANO_CLI_DUEREMINDERS_H

#include "chart/DateSerial.h"
#include "chart/Language.h"

#include <string>
#include <vector>

namespace zelvano {

class SettingsKey;

/// One desktop notification: of a critical day for one person, or of people left out as damaged.
struct Reminder {
    std::string record;  ///< for the log of sent reminders: "person <id>", "inputs" or "damaged People\<id> …"
    std::string summary; ///< "Критический день" ("Critical day"), or "Zelvano" for the damage
    std::string body;    ///< "<name>: <cycle> <direction> HH:MM, …", or the damage message
};

/// What a reminder run finds in the settings for one day.
struct RemindersDue {
    std::vector<Reminder> reminders;
    std::string damage; ///< empty, or the message naming the person subkeys left out as damaged
};

/**
 * @brief The reminders due on the calendar day @p day: one for every stored person whose
 * "Remind" is on, and for the inputs that belong to no person (the six values, named by their
 * birth date) when no one is current and their switch in "Options" is on, whose cycles cross
 * zero within that day; the crossings are the readout's (dayReadout), so their minutes are
 * the tooltip's. In the order of the list, the inputs last.
 *
 * A person's subkey that cannot be read (PeopleStore::damaged) stops no one else: it is left
 * out, and one more reminder, after the others, names every such subkey with the window's
 * message (damagedPeopleMessage); its record names them too, so a new damage is told the same day.
 *
 * @p programKey is only read. The six values are read only when their switch is on.
 * @throws std::runtime_error with the window's message when what is needed cannot be read: a
 *         file that is not in the settings format, or one of the six values that cannot be used.
 */
RemindersDue dueReminders(SettingsKey& programKey, DateSerial day, Language language);

} // namespace zelvano

#endif
