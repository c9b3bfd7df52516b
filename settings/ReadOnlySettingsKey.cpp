/*
 * Wraps another SettingsKey so that it can be read through but never changed: reads, subkey
 * listings and closing go to the wrapped key, while writes and removals return false and opens for
 * full access are refused. Subkeys and transaction steps are handed out wrapped in the same kind
 * of view, so nothing reached through it can write.
 */
#include "settings/ReadOnlySettingsKey.h"

namespace zelvano {

// m_owned is declared before m_key, so it already holds the key when m_key binds to it.
ReadOnlySettingsKey::ReadOnlySettingsKey(std::unique_ptr<SettingsKey> key) : m_owned(std::move(key)), m_key(*m_owned) {}

ReadOnlySettingsKey::ReadOnlySettingsKey(SettingsKey& key) : m_key(key) {}

bool ReadOnlySettingsKey::exists()
{
    return m_key.exists();
}

bool ReadOnlySettingsKey::open(KeyAccess access)
{
    // The check comes first, so a request for full access never opens the wrapped key at all.
    return access == KeyAccess::Read && m_key.open(access);
}

std::optional<ValueInfo> ReadOnlySettingsKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    return m_key.read(name, buffer);
}

bool ReadOnlySettingsKey::write(std::string_view, ValueType, std::span<const std::uint8_t>)
{
    return false;
}

std::optional<std::string> ReadOnlySettingsKey::readString(std::string_view name)
{
    return m_key.readString(name);
}

bool ReadOnlySettingsKey::writeString(std::string_view, std::string_view)
{
    return false;
}

std::unique_ptr<SettingsKey> ReadOnlySettingsKey::subkey(std::string_view name)
{
    // The new view owns the subkey it wraps, so the subkey lives as long as the view.
    return std::make_unique<ReadOnlySettingsKey>(m_key.subkey(name));
}

std::vector<std::string> ReadOnlySettingsKey::subkeys()
{
    return m_key.subkeys();
}

bool ReadOnlySettingsKey::removeSubkey(std::string_view)
{
    return false;
}

void ReadOnlySettingsKey::keepAsRejected() noexcept {}

void ReadOnlySettingsKey::close() noexcept
{
    m_key.close();
}

std::optional<KeyAccess> ReadOnlySettingsKey::openAccess() const noexcept
{
    return m_key.openAccess() ? std::optional(KeyAccess::Read) : std::nullopt;
}

bool ReadOnlySettingsKey::transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step)
{
    return access == KeyAccess::Read && m_key.transaction(access, [&](SettingsKey& key) {
        // This view only borrows the transaction's key and lasts just as long as the step.
        ReadOnlySettingsKey view(key);
        return step(view);
    });
}

} // namespace zelvano
