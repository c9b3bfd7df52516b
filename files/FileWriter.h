#ifndef ZELVANO_FILES_FILEWRITER_H
#define ZELVANO_FILES_FILEWRITER_H

#include <filesystem>
#include <span>
#include <string_view>

namespace zelvano {

/**
 * @brief Replaces a file whole or not at all, written in chunks as they are made.
 *
 * The chunks go into a new temporary file beside the target (the same folder, so that the
 * rename stays within one file system), created exclusively under a name of its own. Every
 * write is unbuffered and checked to the last byte, so a full disk fails the write that met
 * it. commit() flushes the data to the disk (fdatasync), renames the file over the target in
 * one atomic replace, and flushes the folder (fsync), so that the new name survives a power
 * cut. Until then the target stays as it was; abort(), a failure or the destructor removes the
 * temporary file. A process killed midway leaves the target intact (and at worst a stray
 * temporary file).
 *
 * Every failure throws FileError naming the file and the system's reason, after the
 * temporary file is removed; the writer is then done.
 */
class FileWriter {
public:
    /**
     * @brief Starts replacing @p target with a new file of the permissions @p mode (less the
     * process's umask, as open(2) gives them).
     * @throws FileError when @p target exists but may not be written, or when no file can be
     *         created in its folder.
     */
    FileWriter(std::filesystem::path target, std::filesystem::perms mode);
    /// @brief Aborts unless committed.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    /// @brief Appends @p chunk. @throws FileError when it cannot be written whole.
    void write(std::span<const char> chunk);
    /**
     * @brief Puts the file in place of the target.
     * @throws FileError when that fails; when only the flush of the folder fails (naming the
     *         folder), the new file is in place but might not survive a power cut.
     */
    void commit();
    /// @brief Drops what was written; the target stays as it was. Does nothing once done.
    void abort() noexcept;

    const std::filesystem::path& target() const noexcept { return m_target; }

private:
    [[noreturn]] void fail();
    void closeFile() noexcept;

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
#ifdef _WIN32
    void* m_handle;
#else
    int m_descriptor;
#endif
};

/**
 * @brief Removes the temporary files a FileWriter of @p target killed midway left beside it.
 * Only for a caller that every writer of @p target waits for (the file lock), else it could
 * remove the file of a writer at work. Best effort: what cannot be removed stays.
 */
void removeStrayTemporaries(const std::filesystem::path& target) noexcept;

/// @brief Replaces @p target by @p bytes, whole or not at all, through a FileWriter.
/// @throws FileError naming the file and the reason when that fails.
void replaceFile(const std::filesystem::path& target, std::string_view bytes, std::filesystem::perms mode);

} // namespace zelvano

#endif
