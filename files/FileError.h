#ifndef ZELVANO_FILES_FILEERROR_H
#define ZELVANO_FILES_FILEERROR_H

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zelvano {

/**
 * @brief A file that could not be read, written, replaced or locked: an internal failure,
 * never a user's refusal. The message names the file and the reason, "<path>: <reason>",
 * as the error box shows it.
 */
class FileError : public std::runtime_error {
public:
    /// @brief The system's error @p code on @p path; the reason is the code's own text.
    FileError(const std::filesystem::path& path, std::error_code code);
    /// @brief A reason of our own (a lock waited for too long) with the code that best says it.
    FileError(const std::filesystem::path& path, std::string reason, std::error_code code);

    const std::filesystem::path& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }
    std::error_code code() const noexcept { return m_code; }
    /// @brief Whether the file or its folder may be read but not changed by this user: permission
    /// denied, an operation not permitted or a read-only file system.
    bool isReadOnly() const noexcept;

    /// @brief @p path as UTF-8 on Windows, as its bytes elsewhere: the way messages show paths.
    static std::string pathText(const std::filesystem::path& path);

private:
    std::filesystem::path m_path;
    std::string m_reason;
    std::error_code m_code;
};

/// @brief The error of the last failed system call (errno, or GetLastError() on Windows) on @p path.
[[nodiscard]] FileError lastSystemError(const std::filesystem::path& path);

} // namespace zelvano

#endif
