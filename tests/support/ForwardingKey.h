#ifndef ZELVANO_TESTS_SUPPORT_FORWARDINGKEY_H
#define ZELVANO_TESTS_SUPPORT_FORWARDINGKEY_H

#include "settings/SettingsKey.h"

namespace zelvano {

/// A settings key that forwards to a key the test keeps, so that what the code under test
/// stores outlives the key object it was handed; a test overrides what it wants to watch.
class ForwardingKey : public SettingsKey {
public:
    explicit ForwardingKey(SettingsKey& target) : m_target(target) {}
    bool exists() override { return m_target.exists(); }
    bool open(KeyAccess access) override { return m_target.open(access); }
    std::optional<ValueInfo> read(std::string_view name, std::span<std::uint8_t> buffer) override
    {
        return m_target.read(name, buffer);
    }
    bool write(std::string_view name, ValueType type, std::span<const std::uint8_t> data) override
    {
        return m_target.write(name, type, data);
    }
    std::optional<std::string> readString(std::string_view name) override { return m_target.readString(name); }
    bool writeString(std::string_view name, std::string_view text) override { return m_target.writeString(name, text); }
    std::unique_ptr<SettingsKey> subkey(std::string_view name) override { return m_target.subkey(name); }
    std::vector<std::string> subkeys() override { return m_target.subkeys(); }
    bool removeSubkey(std::string_view name) override { return m_target.removeSubkey(name); }
    void keepAsRejected() noexcept override { m_target.keepAsRejected(); }
    void close() noexcept override { m_target.close(); }
    std::optional<KeyAccess> openAccess() const noexcept override { return m_target.openAccess(); }
    KeyFailure lastFailure() const override { return m_target.lastFailure(); }
    bool transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step) override
    {
        return m_target.transaction(access, step);
    }

private:
    SettingsKey& m_target;
};

} // namespace zelvano

#endif
