#ifndef ZELVANO_SETTINGS_WINDOWSSETTINGSKEY_H
#define ZELVANO_SETTINGS_WINDOWSSETTINGSKEY_H

#include "settings/SettingsKey.h"

#include <string>

struct HKEY__; // the registry's key handle, HKEY

namespace zelvano {

/**
 * @brief A key under HKEY_CURRENT_USER in the Windows registry.
 *
 * Testing for the key opens it with KEY_QUERY_VALUE, KEY_ENUMERATE_SUB_KEYS and READ_CONTROL
 * and closes it at once; KeyAccess::Read opens it with the same rights, KeyAccess::Full with
 * KEY_ALL_ACCESS, creating it (non-volatile, default security) when it is missing. Closing
 * does not force the key to disk. Strings go through the wide API: the registry holds them
 * as UTF-16, the interface as UTF-8.
 */
class WindowsSettingsKey final : public SettingsKey {
public:
    /// @param subKey path below HKEY_CURRENT_USER, without a leading backslash.
    explicit WindowsSettingsKey(std::wstring subKey = L"Software\\Zelvano");
    ~WindowsSettingsKey() override;

    bool exists() override;
    bool open(KeyAccess access) override;
    std::optional<ValueInfo> read(std::string_view name, std::span<std::uint8_t> buffer) override;
    bool write(std::string_view name, ValueType type, std::span<const std::uint8_t> data) override;
    std::optional<std::string> readString(std::string_view name) override;
    bool writeString(std::string_view name, std::string_view text) override;
    std::unique_ptr<SettingsKey> subkey(std::string_view name) override;
    std::vector<std::string> subkeys() override;
    bool removeSubkey(std::string_view name) override;
    /// @brief Does nothing: the values stay in the registry until the next save replaces them.
    void keepAsRejected() noexcept override {}
    void close() noexcept override;
    std::optional<KeyAccess> openAccess() const noexcept override;
    /**
     * @brief Runs the step holding the mutex `Local\Zelvano-settings`, which every transaction
     * of this program's keys takes: the registry keeps each value whole, the mutex keeps a step's
     * reads and writes together. Writes made before a failure stay written.
     */
    bool transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step) override;

private:
    std::wstring m_subKey;
    HKEY__* m_key = nullptr; ///< the open key, if any
    KeyAccess m_access = KeyAccess::Read;
};

} // namespace zelvano

#endif
