#ifndef ZELVANO_SETTINGS_READONLYSETTINGSKEY_H
#define ZELVANO_SETTINGS_READONLYSETTINGSKEY_H

#include "settings/SettingsKey.h"

#include <memory>

namespace zelvano {

/**
 * @brief Another key seen through reading only, for a program that uses the stored settings
 * without owning them: it opens for reading alone, writes nothing, and keeps no copy of
 * values that loading rejects (that copy is the window's to make, as it is the one that
 * saves over them).
 */
class ReadOnlySettingsKey final : public SettingsKey {
public:
    explicit ReadOnlySettingsKey(std::unique_ptr<SettingsKey> key);
    /// @brief A view of @p key, which the caller keeps alive meanwhile.
    explicit ReadOnlySettingsKey(SettingsKey& key);

    bool exists() override;
    /// @brief Opens the key for reading; full access is refused.
    bool open(KeyAccess access) override;
    std::optional<ValueInfo> read(std::string_view name, std::span<std::uint8_t> buffer) override;
    /// @brief Refused: always false.
    bool write(std::string_view name, ValueType type, std::span<const std::uint8_t> data) override;
    std::optional<std::string> readString(std::string_view name) override;
    /// @brief Refused: always false.
    bool writeString(std::string_view name, std::string_view text) override;
    /// @brief The subkey, seen through reading only as well.
    std::unique_ptr<SettingsKey> subkey(std::string_view name) override;
    std::vector<std::string> subkeys() override;
    /// @brief Refused: always false.
    bool removeSubkey(std::string_view name) override;
    /// @brief Does nothing.
    void keepAsRejected() noexcept override;
    void close() noexcept override;
    /// @brief Reading, while the key seen is open.
    std::optional<KeyAccess> openAccess() const noexcept override;
    KeyFailure lastFailure() const override { return m_key.lastFailure(); }
    /// @brief Runs the step on a reading of the key, seen through reading only; full access is refused.
    bool transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step) override;

private:
    std::unique_ptr<SettingsKey> m_owned; ///< the key, when this view owns it
    SettingsKey& m_key;
};

} // namespace zelvano

#endif
