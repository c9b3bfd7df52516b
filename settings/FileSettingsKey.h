#ifndef ZELVANO_SETTINGS_FILESETTINGSKEY_H
#define ZELVANO_SETTINGS_FILESETTINGSKEY_H

#include "settings/RegistryExport.h"
#include "settings/SettingsKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvano {

/**
 * @brief The settings key kept in a file of the registry-export text format (RegistryExport),
 * for systems without a registry.
 *
 * Opening reads the whole file; every write then replaces the file at once (a new file
 * renamed over the old one), so a reader never meets half a file and values written before
 * a failure stay written. Values the program does not know are kept. The file is readable
 * and writable by its owner only.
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
 * keeps the old file as `settings.reg.bak`, as a courtesy: when that copy cannot be written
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
    void keepAsRejected() noexcept override;
    void close() noexcept override;

private:
    bool openForWriting();
    bool replaceFile(const RegistryExport& values);

    /// What the first write after opening keeps of the file as it was.
    enum class FirstWriteCopy { None, Backup, Rejected };

    QString m_path;
    std::optional<RegistryExport> m_values; ///< the open key's values
    KeyAccess m_access = KeyAccess::Read;
    std::optional<QByteArray> m_opened; ///< the file as it was when opened, when there was one
    FirstWriteCopy m_firstWriteCopy = FirstWriteCopy::None;
};

} // namespace zelvano

#endif
