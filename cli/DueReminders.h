#ifndef ZELVANO_CLI_DUEREMINDERS_H
#define ZELVANO_CLI_DUEREMINDERS_H

#include "chart/DateSerial.h"
#include "chart/Language.h"

#include <string>
#include <vector>

namespace zelvano {

class SettingsKey;

/// One desktop notification of a critical day, for one person.
struct Reminder {
    std::string record; ///< who it is for, as the log of sent reminders keeps it: "person <id>" or "inputs"
    std::string body;   ///< "<name>: <cycle> <direction> HH:MM, …"
};

/// The summary every reminder shares: "Критический день", or "Critical day" in English.
std::string reminderSummary(Language language);

/**
 * @brief The reminders due on the calendar day @p day: one for every stored person whose
 * "Remind" is on, and for the inputs that belong to no person (the six values, named by their
 * birth date) when no one is current and their switch in "Options" is on, whose cycles cross
 * zero within that day; the crossings are the readout's (dayReadout), so their minutes are
 * the tooltip's. In the order of the list, the inputs last.
 *
 * @p programKey is only read. The six values are read only when their switch is on.
 * @throws std::runtime_error with the window's message when what is needed cannot be read: a
 *         file that is not in the settings format, a person's subkey left out as damaged, or
 *         one of the six values that cannot be used.
 */
std::vector<Reminder> dueReminders(SettingsKey& programKey, DateSerial day, Language language);

} // namespace zelvano

#endif
