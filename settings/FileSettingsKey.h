#ifndef ZELVANO_SETTINGS_FILESETTINGSKEY_H
#define ZELVANO_SETTINGS_FILESETTINGSKEY_H

#include "files/FileLock.h"
#include "settings/RegistryExport.h"
#include "settings/SettingsKey.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace zelvano {

class FileError;

/**
 * @brief The settings key kept in a file of the registry-export text format (RegistryExport),
 * for systems without a registry.
 *
 * Opening reads the whole file; every change then replaces the file whole (FileWriter: a new
 * file flushed and renamed over the old one), so a reader never meets half a file and values
 * written before a failure stay written. Each change holds an exclusive lock on
 * `settings.reg.lock` beside the file, waited for a bounded time, and starts from the file as
 * it is once the lock is held, so what another process wrote meanwhile to other values and
 * keys is kept; so are keys and values the program does not know. The file is readable and
 * writable by its owner only.
 *
 * A transaction reads the file once under the lock and writes it at most once, however many
 * keys its step reaches; so loading or changing a long list of subkeys costs one pass over the
 * file, and one change of the user's is one replace of the file.
 *
 * A subkey is a bracketed key of the same file; it exists when the file holds it. Opening it
 * with full access writes it into the file at once when it is missing.
 *
 * The key exists when the file does and may be read. Opening for reading fails when it is
 * no regular file or not in the format. Opening with full access fails when the file exists
 * but may not be read or changed, when it is no regular file, when its folder cannot be
 * made or written, or when the lock is not had in time (it reads the file under the lock);
 * a file not in the format then counts as an empty key.
 *
 * What the user stored is never lost without a copy. A file that loading rejected
 * (keepAsRejected), and a file not in the format that a write is about to replace, are kept
 * byte for byte as `settings.reg.bad`, or when that exists as the first free one of
 * `settings.reg.bad.1`, `settings.reg.bad.2`, …; an earlier copy is never replaced, and a copy
 * already there with the same bytes is not made again. The first change this process makes
 * to the file keeps the file it replaces as `settings.reg.bak`, so that the copy holds the file
 * as it was before this run; it is a courtesy: when it cannot be written the change goes on
 * all the same.
 *
 * A change that fails says why in lastFailure(): the file (or its folder, or its lock) and the
 * system's reason.
 */
class FileSettingsKey final : public SettingsKey {
public:
    /// @param lockWait how long a change waits for the lock before it fails.
    explicit FileSettingsKey(QString path, std::chrono::milliseconds lockWait = FileLock::DefaultWait);
    ~FileSettingsKey() override;

    /// @brief `$XDG_CONFIG_HOME/Zelvano/settings.reg`, by default `~/.config/Zelvano/settings.reg`.
    static QString defaultPath();

    bool exists() override;
    bool open(KeyAccess access) override;
    std::optional<ValueInfo> read(std::string_view name, std::span<std::uint8_t> buffer) override;
    bool write(std::string_view name, ValueType type, std::span<const std::uint8_t> data) override;
    std::optional<std::string> readString(std::string_view name) override;
    bool writeString(std::string_view name, std::string_view text) override;
    std::unique_ptr<SettingsKey> subkey(std::string_view name) override;
    std::vector<std::string> subkeys() override;
    bool removeSubkey(std::string_view name) override;
    void keepAsRejected() noexcept override;
    void close() noexcept override;
    std::optional<KeyAccess> openAccess() const noexcept override;
    KeyFailure lastFailure() const override { return m_failure; }
    /**
     * @brief Reading: the step works on one reading of the file (on the key's own, when it is
     * open). Full access: the step works on the file as it is once the lock is held, and the
     * file is written once, when the step returns true, the lock held throughout; a step that
     * returns false or throws writes nothing. An open key stays open, with the file as written.
     */
    bool transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step) override;

private:
    /// What a change made of the file's keys.
    enum class Edit {
        Refused,   ///< nothing, and the change fails
        Unchanged, ///< nothing, and nothing needs writing
        Changed,   ///< the file is to be written
    };

    FileSettingsKey(QString path, std::string keyPath, std::chrono::milliseconds lockWait);

    bool openForWriting();
    /// Whether the file may be replaced: a regular file (or none) that may be written, in a folder
    /// that is there (it is made) and may be written; otherwise the failure is noted.
    bool mayWrite();
    const RegistryValue* find(std::string_view name) const;
    /// Applies @p change to the file as it is once the lock is held and writes the result, all
    /// under the lock; the key's values follow while it is open with full access.
    bool modify(const std::function<Edit(RegistryExport&)>& change);
    /// Writes @p changed over @p current (the file as read under the lock; nullopt: none).
    void store(const std::optional<QByteArray>& current, bool currentReadable, const RegistryExport& changed);
    /// Notes @p error as the last failure, ReadOnly when it says so and @p kind otherwise; false.
    bool fail(const FileError& error, KeyFailure::Kind kind);

    QString m_path;
    std::string m_keyPath;                  ///< below the program's key; empty for that key itself
    std::optional<RegistryExport> m_values; ///< the file's keys as last read or written while open
    KeyAccess m_access = KeyAccess::Read;
    std::optional<QByteArray> m_opened; ///< the file as it was when opened for reading, when there was one
    std::chrono::milliseconds m_lockWait;
    KeyFailure m_failure;
};

} // namespace zelvano

#endif
