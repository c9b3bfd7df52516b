/*
 * Builds FileError values from system error codes. On Windows, system-category codes become the
 * system's own message text in UTF-8; elsewhere the code's message() is used. isReadOnly sorts
 * codes into permission-like ones, and lastSystemError wraps errno or GetLastError() for a path.
 */
#include "files/FileError.h"

#include <cerrno>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace zelvano {

namespace {

#ifdef _WIN32
std::string windowsMessage(DWORD code)
{
    wchar_t* text = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer
    // through &text, hence the cast; the text is freed with LocalFree.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A code the system has no message for reads as, for example, "error 1234".
    if (length == 0)
        return "error " + std::to_string(code);
    std::wstring wide(text, length);
    LocalFree(text);
    // The system's messages end with a full stop and a line break, which ours supply themselves.
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.'))
        wide.pop_back();
    // The first call only measures the UTF-8 length; the second writes into a string of exactly
    // that size.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}
#endif

std::string reasonOf(std::error_code code)
{
#ifdef _WIN32
    if (code.category() == std::system_category())
        return windowsMessage(static_cast<DWORD>(code.value()));
#endif
    return code.message();
}

} // namespace

FileError::FileError(const std::filesystem::path& path, std::error_code code) : FileError(path, reasonOf(code), code) {}

FileError::FileError(const std::filesystem::path& path, std::string reason, std::error_code code)
    : std::runtime_error(pathText(path) + ": " + reason), m_path(path), m_reason(std::move(reason)), m_code(code)
{
}

bool FileError::isReadOnly() const noexcept
{
#ifdef _WIN32
    if (m_code.category() == std::system_category())
        return m_code.value() == ERROR_ACCESS_DENIED || m_code.value() == ERROR_WRITE_PROTECT;
#endif
    // Comparing with std::errc matches codes of any category that are equivalent, such as a
    // generic EACCES.
    return m_code == std::errc::permission_denied || m_code == std::errc::operation_not_permitted
           || m_code == std::errc::read_only_file_system;
}

std::string FileError::pathText(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    // Elsewhere the native path is already a byte string and is shown as it is.
    return path.native();
#endif
}

FileError lastSystemError(const std::filesystem::path& path)
{
#ifdef _WIN32
    return FileError(path, std::error_code(static_cast<int>(GetLastError()), std::system_category()));
#else
    return FileError(path, std::error_code(errno, std::generic_category()));
#endif
}

} // namespace zelvano
