#include "files/FileLock.h"

#include "files/FileError.h"

#include <thread>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace zelvano {

namespace {

/// How long to sleep between two tries: short against the writes it waits for, which take milliseconds.
constexpr std::chrono::milliseconds PollInterval{10};

// Calls tryLock until it holds the lock (true) or wait has passed; throws on the timeout.
template <typename TryLock>
void pollFor(const std::filesystem::path& path, std::chrono::milliseconds wait, TryLock tryLock)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!tryLock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw FileError(path, "timed out waiting for the lock", std::make_error_code(std::errc::timed_out));
        std::this_thread::sleep_for(PollInterval);
    }
}

} // namespace

#ifdef _WIN32

FileLock::FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait)
    : m_handle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (m_handle == INVALID_HANDLE_VALUE)
        throw lastSystemError(path);
    try {
        pollFor(path, wait, [&] {
            OVERLAPPED whole{};
            if (LockFileEx(m_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                           &whole))
                return true;
            if (GetLastError() != ERROR_LOCK_VIOLATION)
                throw lastSystemError(path);
            return false;
        });
    } catch (...) {
        CloseHandle(m_handle);
        throw;
    }
}

FileLock::~FileLock()
{
    // Closing the handle releases the lock.
    CloseHandle(m_handle);
}

#else

FileLock::FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait)
    : m_descriptor(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
{
    if (m_descriptor < 0)
        throw lastSystemError(path);
    try {
        pollFor(path, wait, [&] {
            if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno != EWOULDBLOCK && errno != EINTR)
                throw lastSystemError(path);
            return false;
        });
    } catch (...) {
        ::close(m_descriptor);
        throw;
    }
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock.
    ::close(m_descriptor);
}

#endif

} // namespace zelvano
