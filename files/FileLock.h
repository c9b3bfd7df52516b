#ifndef ZELVANO_FILES_FILELOCK_H
#define ZELVANO_FILES_FILELOCK_H

#include <chrono>
#include <filesystem>

namespace zelvano {

/**
 * @brief An exclusive advisory lock on a lock file (flock(), LockFileEx() on Windows), held from
 * construction to destruction. The file is created (readable by its owner only) when missing
 * and never removed, so that every process locks the same file.
 *
 * The lock is waited for a bounded time: a copy of the program that hangs while holding it
 * must not hang every other one. Two objects lock each other out also within one process.
 */
class FileLock {
public:
    /// @brief How long a lock is waited for unless the caller says otherwise.
    static constexpr std::chrono::milliseconds DefaultWait{5000};

    /**
     * @brief Waits until the lock on the file @p path is held, for @p wait at most.
     * @throws FileError naming @p path when the file cannot be opened or locked, or with the
     *         reason "timed out waiting for the lock" when @p wait passed first.
     */
    explicit FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait = DefaultWait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
#ifdef _WIN32
    void* m_handle;
#else
    int m_descriptor;
#endif
};

} // namespace zelvano

#endif
