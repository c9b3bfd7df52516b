#ifndef ZELVANO_SETTINGS_REGISTRYEXPORTKEY_H
#define ZELVANO_SETTINGS_REGISTRYEXPORTKEY_H

#include "settings/RegistryExport.h"
#include "settings/SettingsKey.h"

#include <optional>
#include <string>

namespace zelvano {

/**
 * @brief A key of a RegistryExport held in memory: what a file-backed transaction hands its
 * step, so that the step reads and writes the one copy of the file it started from and the
 * file is written once, when the step ends.
 *
 * Every subkey named through it works on the same RegistryExport, which must outlive them all.
 * Opening with full access creates the key there; it is refused when the whole view was made
 * with read rights only. Keeping rejected values does nothing: that copy is the file's to make.
 */
class RegistryExportKey final : public SettingsKey {
public:
    /// @param rights the most that any key of this view may be opened with.
    RegistryExportKey(RegistryExport& values, std::string path, KeyAccess rights);

    bool exists() override;
    bool open(KeyAccess access) override;
    std::optional<ValueInfo> read(std::string_view name, std::span<std::uint8_t> buffer) override;
    bool write(std::string_view name, ValueType type, std::span<const std::uint8_t> data) override;
    std::optional<std::string> readString(std::string_view name) override;
    bool writeString(std::string_view name, std::string_view text) override;
    std::unique_ptr<SettingsKey> subkey(std::string_view name) override;
    std::vector<std::string> subkeys() override;
    bool removeSubkey(std::string_view name) override;
    void keepAsRejected() noexcept override {}
    void close() noexcept override { m_open.reset(); }
    std::optional<KeyAccess> openAccess() const noexcept override { return m_open; }

private:
    const RegistryValue* find(std::string_view name) const;

    RegistryExport& m_values;
    std::string m_path;
    KeyAccess m_rights;
    std::optional<KeyAccess> m_open;
};

} // namespace zelvano

#endif
