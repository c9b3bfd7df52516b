#ifndef ZELVANO_SETTINGS_FILESETTINGSKEY_H
#define ZELVANO_SETTINGS_FILESETTINGSKEY_H

#include "settings/RegistryExport.h"
#include "settings/SettingsKey.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace zelvano {

/**
 * @brief The settings key kept in a file of the registry-export text format (RegistryExport),
 * for systems without a registry.
 *
 * Opening reads the whole file; every write then replaces the file at once (a new file
 * renamed over the old one), so a reader never meets half a file and values written before
 * a failure stay written. Each write holds an exclusive lock on `settings.reg.lock` beside
 * the file and starts from the file as it is then, so what another process wrote meanwhile
 * to other values and keys is kept; so are keys and values the program does not know. The
 * file is readable and writable by its owner only.
 *
 * A transaction reads the file once and writes it at most once, however many keys its step
 * reaches; so loading or changing a long list of subkeys costs one pass over the file.
 *
 * A subkey is a bracketed key of the same file; it exists when the file holds it. Opening it
 * with full access writes it into the file at once when it is missing.
 *
 * The key exists when the file does and may be read. Opening for reading fails when it is
 * no regular file or not in the format. Opening with full access fails when the file exists
 * but may not be read or changed, when it is no regular file, or when its folder cannot be
 * made or written; a file not in the format then counts as an empty key.
 *
 * What the user stored is never lost without a copy. A file that loading rejected
 * (keepAsRejected), and a file not in the format that a write is about to replace, are kept
 * byte for byte as `settings.reg.bad`, or when that exists as the first free one of
 * `settings.reg.bad.1`, `settings.reg.bad.2`, …; an earlier copy is never replaced, and a copy
 * already there with the same bytes is not made again. The first write after opening also
 * keeps the file it replaces as `settings.reg.bak`, as a courtesy: when that copy cannot be written
 * the write goes on all the same.
 */
class FileSettingsKey final : public SettingsKey {
public:
    explicit FileSettingsKey(QString path);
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
    /**
     * @brief Reading: the step works on one reading of the file. Full access: the step works on
     * the file as it is once the lock is held, and the file is written once, when the step
     * returns true, the lock held throughout; a step that returns false or throws writes nothing.
     */
    bool transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step) override;

private:
    FileSettingsKey(QString path, std::string keyPath);

    bool openForWriting();
    const RegistryValue* find(std::string_view name) const;
    /// Applies @p change to the file as it is now and writes the result, all under the lock.
    bool modify(const std::function<bool(RegistryExport&)>& change);

    QString m_path;
    std::string m_keyPath;                  ///< below the program's key; empty for that key itself
    std::optional<RegistryExport> m_values; ///< the file's keys as last read or written while open
    KeyAccess m_access = KeyAccess::Read;
    std::optional<QByteArray> m_opened; ///< the file as it was when opened, when there was one
    bool m_backupDue = false;           ///< the next write keeps the file it replaces as the backup
};

} // namespace zelvano

#endif
