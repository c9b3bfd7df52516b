#include "cli/SentReminders.h"

#include "files/FileError.h"
#include "files/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace zelvano {

namespace {

/// A run holds the lock while its notifications go out, which may wait for the notification
/// service to start at login: longer than a settings change waits.
constexpr std::chrono::seconds RecordLockWait{60};

/// Records older than this many days before the one being added are dropped.
constexpr std::int64_t KeptDays = 31;

QString logPath(const QString& folder)
{
    return folder + QStringLiteral("/reminders-sent");
}

std::string dateText(std::int64_t dayNumber)
{
    const CalendarDate d = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

} // namespace

SentReminders::SentReminders(const QString& folder, Access access) : m_folder(folder)
{
    // The record names people: the folder is the user's alone, as the file is.
    if (access == Access::Record && QDir().mkpath(folder)
        && QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        try {
            m_lock = std::make_unique<FileLock>(
                QFile::encodeName(folder + QStringLiteral("/reminders.lock")).toStdString(), RecordLockWait);
        } catch (const FileError&) {
            // Unlocked, the reminders still go out; the caller warns that they are not recorded.
        }
    }
    // Read under the lock, so that what a run holding it recorded is seen.
    QFile log(logPath(folder));
    if (!log.open(QIODevice::ReadOnly))
        return;
    static const QRegularExpression line(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (.+)$"));
    while (!log.atEnd()) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(log.readLine()).trimmed());
        if (m.hasMatch())
            m_records.emplace(
                DateSerial::fromDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).dateNumber(),
                m.captured(4).toStdString());
    }
}

SentReminders::~SentReminders() = default;

QString SentReminders::defaultFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG base directories: a relative path is invalid and is ignored.
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Zelvano");
}

bool SentReminders::contains(const std::string& record, DateSerial day) const
{
    return m_records.contains({day.dateNumber(), record});
}

void SentReminders::add(const std::string& record, DateSerial day)
{
    m_records.emplace(day.dateNumber(), record);
    std::erase_if(m_records, [&](const auto& r) { return r.first < day.dateNumber() - KeptDays; });
    std::string text;
    for (const auto& [dayNumber, name] : m_records)
        text += dateText(dayNumber) + ' ' + name + '\n';
    const std::filesystem::path path(QFile::encodeName(logPath(m_folder)).toStdString());
    try {
        // Whole or not at all: a record cut short by a full disk would send that day's reminders again.
        replaceFile(path, text, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } catch (const FileError& failure) {
        throw std::runtime_error(std::string("cannot record the reminder sent in ") + failure.what());
    }
}

} // namespace zelvano
