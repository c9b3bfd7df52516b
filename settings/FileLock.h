#ifndef ZELVANO_SETTINGS_FILELOCK_H
#define ZELVANO_SETTINGS_FILELOCK_H

#include <string>

namespace zelvano {

/**
 * @brief An exclusive flock() on a lock file, held from construction to destruction; the
 * file is created (readable by its owner only) when missing and is never removed, so that
 * every process locks the same file.
 */
class FileLock {
public:
    /// @brief Waits until the lock on the file @p path is held, or fails.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// @brief Whether the lock is held; false when the file could not be opened or locked.
    bool isHeld() const noexcept { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace zelvano

#endif
