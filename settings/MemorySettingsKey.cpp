#include "settings/MemorySettingsKey.h"

#include <algorithm>

namespace zelvano {

void MemorySettingsKey::put(const std::string& name, ValueType type, std::vector<std::uint8_t> data)
{
    m_exists = true;
    m_values[name] = Value{type, std::move(data)};
}

bool MemorySettingsKey::open(KeyAccess access)
{
    if (access == KeyAccess::Full ? m_readOnly : !m_exists)
        return false;
    m_exists = true;
    m_open = access;
    return true;
}

std::optional<ValueInfo> MemorySettingsKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    const auto it = m_values.find(name);
    if (!m_open || it == m_values.end() || it->second.data.size() > buffer.size())
        return std::nullopt;
    std::ranges::copy(it->second.data, buffer.begin());
    return ValueInfo{it->second.type, it->second.data.size()};
}

bool MemorySettingsKey::write(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    if (m_open != KeyAccess::Full || name == m_failingWrite)
        return false;
    m_values[std::string(name)] = Value{type, {data.begin(), data.end()}};
    m_writeLog.emplace_back(name);
    return true;
}

void MemorySettingsKey::keepAsRejected() noexcept
{
    if (m_open)
        m_rejectedCopies.push_back(m_values);
}

} // namespace zelvano
