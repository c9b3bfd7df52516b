#include "settings/WindowsSettingsKey.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <limits>

namespace zelvano {

namespace {

constexpr REGSAM ReadRights = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | READ_CONTROL;

std::wstring widen(std::string_view s)
{
    if (s.empty())
        return {};
    const int size = static_cast<int>(s.size());
    std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, s.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), size, out.data(), static_cast<int>(out.size()));
    return out;
}

} // namespace

WindowsSettingsKey::WindowsSettingsKey(std::wstring subKey) : m_subKey(std::move(subKey)) {}

WindowsSettingsKey::~WindowsSettingsKey()
{
    close();
}

bool WindowsSettingsKey::exists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, ReadRights, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool WindowsSettingsKey::open(KeyAccess access)
{
    close();
    HKEY key = nullptr;
    const LSTATUS status = access == KeyAccess::Read
                               ? RegOpenKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, ReadRights, &key)
                               : RegCreateKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, nullptr,
                                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return false;
    m_key = key;
    return true;
}

std::optional<ValueInfo> WindowsSettingsKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    if (!m_key)
        return std::nullopt;
    DWORD type = REG_NONE;
    auto size = static_cast<DWORD>(buffer.size());
    if (RegQueryValueExW(m_key, widen(name).c_str(), nullptr, &type, buffer.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return ValueInfo{static_cast<ValueType>(type), size};
}

bool WindowsSettingsKey::write(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    return m_key && data.size() <= std::numeric_limits<DWORD>::max()
           && RegSetValueExW(m_key, widen(name).c_str(), 0, static_cast<DWORD>(type), data.data(),
                             static_cast<DWORD>(data.size()))
                  == ERROR_SUCCESS;
}

void WindowsSettingsKey::close() noexcept
{
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
}

} // namespace zelvano
