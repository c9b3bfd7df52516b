#include "settings/ReadOnlySettingsKey.h"

namespace zelvano {

ReadOnlySettingsKey::ReadOnlySettingsKey(std::unique_ptr<SettingsKey> key) : m_key(std::move(key)) {}

bool ReadOnlySettingsKey::exists()
{
    return m_key->exists();
}

bool ReadOnlySettingsKey::open(KeyAccess access)
{
    return access == KeyAccess::Read && m_key->open(access);
}

std::optional<ValueInfo> ReadOnlySettingsKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    return m_key->read(name, buffer);
}

bool ReadOnlySettingsKey::write(std::string_view, ValueType, std::span<const std::uint8_t>)
{
    return false;
}

void ReadOnlySettingsKey::keepAsRejected() noexcept {}

void ReadOnlySettingsKey::close() noexcept
{
    m_key->close();
}

} // namespace zelvano
