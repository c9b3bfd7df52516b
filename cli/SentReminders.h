#ifndef ZELVANO_CLI_SENTREMINDERS_H
#define ZELVANO_CLI_SENTREMINDERS_H

#include "chart/DateSerial.h"
#include "files/FileLock.h"

#include <QString>

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace zelvano {

/**
 * @brief The log of the reminders sent, so that each goes out once a day: the file
 * `reminders-sent` in the state folder, a line "YYYY-MM-DD <record>" per reminder, and beside
 * it the lock `reminders.lock`, held from construction to destruction so that two runs at once
 * send one reminder between them.
 *
 * To record, the folder is made when missing. Every record rewrites the file at once (a new file renamed
 * over the old one), keeping the records of the last 31 days before the day recorded.
 */
class SentReminders {
public:
    enum class Access {
        Read,   ///< only read the log: the folder and its files stay as they are
        Record, ///< make the folder, take the lock, then read the log
    };

    /// @brief The log in @p folder; a log that cannot be read is empty.
    SentReminders(const QString& folder, Access access);
    ~SentReminders();
    SentReminders(const SentReminders&) = delete;
    SentReminders& operator=(const SentReminders&) = delete;

    /// @brief `$XDG_STATE_HOME/Zelvano`, by default `~/.local/state/Zelvano`.
    static QString defaultFolder();

    /// @brief Whether the lock is held; false when only reading, when the folder cannot be made or
    /// written, or when another run held the lock for longer than a minute.
    bool isLocked() const noexcept { return m_lock != nullptr; }
    bool contains(const std::string& record, DateSerial day) const;
    /// @brief Adds the record and writes the log. @throws std::runtime_error naming the file when that fails.
    void add(const std::string& record, DateSerial day);

private:
    QString m_folder;
    std::unique_ptr<FileLock> m_lock;
    std::set<std::pair<std::int64_t, std::string>> m_records; ///< the day's serial number, the record
};

} // namespace zelvano

#endif
