#ifndef ZELVANO_CLI_REMINDERCOMMAND_H
#define ZELVANO_CLI_REMINDERCOMMAND_H

#include "chart/DateSerial.h"
#include "chart/Language.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace zelvano {

class SettingsKey;

/// zelvano-chart --remind: the day to check and how.
struct ReminderRequest {
    DateSerial day{};
    Language language = Language::Russian;
    bool dryRun = false; ///< print what would be sent; send and record nothing
};

/// What a reminder run reaches outside the program.
struct ReminderServices {
    std::function<std::unique_ptr<SettingsKey>()> settingsKey;
    QString stateFolder; ///< where the sent reminders are logged
    std::function<void(const std::string& summary, const std::string& body)> notify; ///< throws when it cannot
    std::function<void(const std::string& line)> print;                              ///< standard output
    std::function<void(const std::string& warning)> warn;                            ///< standard error
};

/**
 * @brief Sends each reminder due on the request's day (dueReminders) that the log of sent
 * reminders (SentReminders) does not hold yet, and logs it, under the log's lock.
 *
 * With no reminder due, nothing else is touched: no notification service, no state folder.
 * A log that cannot be written does not stop the sending: each failure is a warning. A dry run
 * prints "<summary> — <body>" for each reminder that would be sent and changes nothing.
 * People left out as damaged are named by a warning on every run, before anything is sent.
 *
 * @return false when people were left out as damaged (the others were reminded all the same).
 * @throws std::runtime_error with the settings' message when they cannot be read (nothing is
 *         sent), or with the notification's when it cannot be sent (that one and those after it
 *         are neither sent nor logged).
 */
[[nodiscard]] bool runReminders(const ReminderRequest& request, const ReminderServices& services);

} // namespace zelvano

#endif
