/*
 * Implements SettingsKey over the registry below HKEY_CURRENT_USER. The object holds only the
 * subkey path until open() gets a handle. Every value call works on that handle and fails or reads
 * nothing while none is open, and close(), also run by the destructor and by each open(), drops
 * it. widen and narrow convert names and strings between the interface's UTF-8 and the registry's
 * UTF-16. transaction runs the base class's transaction while holding a named mutex of the
 * session, so the program's writers take turns.
 */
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

// exists() uses these rights too, so a key that exists but refuses them counts as missing.
constexpr REGSAM ReadRights = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | READ_CONTROL;

// Converts in two passes: the first call, with no output buffer, returns the wide length, and the
// second converts into a string of exactly that size. Empty input returns early, so neither call
// sees a zero length.
std::wstring widen(std::string_view s)
{
    if (s.empty())
        return {};
    const int size = static_cast<int>(s.size());
    std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, s.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), size, out.data(), static_cast<int>(out.size()));
    return out;
}

// Uses the same two passes as widen, in the other direction.
std::string narrow(std::wstring_view s)
{
    if (s.empty())
        return {};
    const int size = static_cast<int>(s.size());
    std::string out(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, s.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), size, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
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
    // A handle from an earlier open is released first, so opening again with another access leaves
    // no handle behind.
    close();
    HKEY key = nullptr;
    // Read only opens a key that already exists, while Full creates a missing key with every
    // right.
    const LSTATUS status = access == KeyAccess::Read
                               ? RegOpenKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, ReadRights, &key)
                               : RegCreateKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, nullptr,
                                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return false;
    m_key = key;
    m_access = access;
    return true;
}

std::optional<ValueInfo> WindowsSettingsKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    if (!m_key)
        return std::nullopt;
    DWORD type = REG_NONE;
    // size goes in as the buffer's capacity and comes back as the value's length; a value that
    // does not fit makes the query fail, so it reads as missing.
    auto size = static_cast<DWORD>(buffer.size());
    if (RegQueryValueExW(m_key, widen(name).c_str(), nullptr, &type, buffer.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return ValueInfo{static_cast<ValueType>(type), size};
}

bool WindowsSettingsKey::write(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    // A span longer than a DWORD can count is refused instead of being cut short by the cast.
    return m_key && data.size() <= std::numeric_limits<DWORD>::max()
           && RegSetValueExW(m_key, widen(name).c_str(), 0, static_cast<DWORD>(type), data.data(),
                             static_cast<DWORD>(data.size()))
                  == ERROR_SUCCESS;
}

std::optional<std::string> WindowsSettingsKey::readString(std::string_view name)
{
    if (!m_key)
        return std::nullopt;
    const std::wstring wideName = widen(name);
    // RegGetValueW adds the terminating NUL a stored string may lack; the size is asked first.
    DWORD size = 0;
    if (RegGetValueW(m_key, nullptr, wideName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // One wchar_t is added beyond the reported size, so a reported 10 bytes gives 6 characters (12
    // bytes); the resize then cuts the text at its first NUL.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(m_key, nullptr, wideName.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(text.find(L'\0'));
    return narrow(text);
}

bool WindowsSettingsKey::writeString(std::string_view name, std::string_view text)
{
    const std::wstring wide = widen(text);
    // The count includes the terminating NUL a REG_SZ carries: "ab" is 3 wchar_t, 6 bytes.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    return m_key && bytes <= std::numeric_limits<DWORD>::max()
           && RegSetValueExW(m_key, widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                             static_cast<DWORD>(bytes))
                  == ERROR_SUCCESS;
}

std::unique_ptr<SettingsKey> WindowsSettingsKey::subkey(std::string_view name)
{
    // Only the child's path is built here; the child is a separate key that is not yet open.
    return std::make_unique<WindowsSettingsKey>(m_subKey + L'\\' + widen(name));
}

std::vector<std::string> WindowsSettingsKey::subkeys()
{
    std::vector<std::string> names;
    if (!m_key)
        return names;
    // A key name is at most 255 characters.
    std::wstring name(256, L'\0');
    // The loop enumerates by index until any failure, the end of the list included. length is
    // reset on each turn because the call overwrites it with the name's length.
    for (DWORD index = 0;; ++index) {
        auto length = static_cast<DWORD>(name.size());
        if (RegEnumKeyExW(m_key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.push_back(narrow(std::wstring_view(name.data(), length)));
    }
}

bool WindowsSettingsKey::removeSubkey(std::string_view name)
{
    // Deleting a subkey needs no rights on this key's handle, so the access it was opened with decides.
    if (!m_key || m_access != KeyAccess::Full || name.empty() || name.find('\\') != std::string_view::npos)
        return false;
    const LSTATUS status = RegDeleteTreeW(m_key, widen(name).c_str());
    // A child that is already gone counts as removed.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool WindowsSettingsKey::transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step)
{
    // Wine offers no registry transactions over several keys, so the program's own writers
    // take turns through one mutex of the session.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\Zelvano-settings");
    // Each call creates or opens the same named mutex, with a handle that belongs to this call
    // alone.
    if (!mutex)
        return false;
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    // WAIT_ABANDONED still grants ownership, so a writer that ended while holding the mutex does
    // not block the ones after it.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return false;
    }
    // Releases and closes the mutex on every way out of the base transaction, a throw included.
    struct Release {
        HANDLE mutex;
        ~Release()
        {
            ReleaseMutex(mutex);
            CloseHandle(mutex);
        }
    } const release{mutex};
    return SettingsKey::transaction(access, step);
}

std::optional<KeyAccess> WindowsSettingsKey::openAccess() const noexcept
{
    // The access is reported only while a handle is open.
    return m_key ? std::optional(m_access) : std::nullopt;
}

void WindowsSettingsKey::close() noexcept
{
    // Clearing the handle makes a second close, such as the destructor's after close(), do
    // nothing.
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
}

} // namespace zelvano
