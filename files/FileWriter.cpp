#include "files/FileWriter.h"

#include "files/FileError.h"

#include <random>
#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zelvano {

namespace {

/// How many taken names to try before giving up on the folder.
constexpr int NameAttempts = 100;

constexpr std::string_view TemporaryMark = ".tmp-";
constexpr std::string_view TemporaryCharacters = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t TemporaryLength = 6;

// A name beside the target that no other writer is using: the target's name, ".tmp-" and six
// random characters; a name taken meanwhile is met by the exclusive create and another drawn.
std::filesystem::path temporaryName(const std::filesystem::path& target)
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, TemporaryCharacters.size() - 1);
    std::string suffix(TemporaryMark);
    for (std::size_t i = 0; i < TemporaryLength; ++i)
        suffix += TemporaryCharacters[pick(random)];
    std::filesystem::path name = target;
    name += suffix;
    return name;
}

// Whether @p name is one temporaryName() gives for a target named @p targetName.
bool isTemporaryOf(const std::string& name, const std::string& targetName)
{
    const std::string prefix = targetName + std::string(TemporaryMark);
    return name.size() == prefix.size() + TemporaryLength && name.starts_with(prefix)
           && name.find_first_not_of(TemporaryCharacters, prefix.size()) == std::string::npos;
}

} // namespace

void removeStrayTemporaries(const std::filesystem::path& target) noexcept
{
    try {
        const std::string targetName = target.filename().string();
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (isTemporaryOf(entry.path().filename().string(), targetName))
                std::filesystem::remove(entry.path(), error);
        }
    } catch (...) {
        // Best effort: a stray file costs only its room.
    }
}

#ifdef _WIN32

FileWriter::FileWriter(std::filesystem::path target, [[maybe_unused]] std::filesystem::perms mode)
    : m_target(std::move(target)), m_handle(INVALID_HANDLE_VALUE)
{
    // Windows has no mode bits beyond the read-only attribute, which nothing written asks for.
    const DWORD attributes = GetFileAttributesW(m_target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        throw FileError(m_target, std::error_code(ERROR_ACCESS_DENIED, std::system_category()));
    for (int attempt = 1; m_handle == INVALID_HANDLE_VALUE; ++attempt) {
        m_temporary = temporaryName(m_target);
        m_handle =
            CreateFileW(m_temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_handle == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_FILE_EXISTS || attempt == NameAttempts)) {
            m_temporary.clear();
            throw lastSystemError(m_target);
        }
    }
}

void FileWriter::write(std::span<const char> chunk)
{
    while (!chunk.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(chunk.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(m_handle, chunk.data(), size, &written, nullptr))
            fail();
        chunk = chunk.subspan(written);
    }
}

void FileWriter::commit()
{
    if (!FlushFileBuffers(m_handle))
        fail();
    closeFile();
    // Write-through: the rename is on the disk when the call returns.
    if (!MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail();
    m_temporary.clear();
}

void FileWriter::closeFile() noexcept
{
    if (m_handle != INVALID_HANDLE_VALUE)
        CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
}

void FileWriter::abort() noexcept
{
    closeFile();
    if (!m_temporary.empty())
        DeleteFileW(m_temporary.c_str());
    m_temporary.clear();
}

#else

FileWriter::FileWriter(std::filesystem::path target, std::filesystem::perms mode)
    : m_target(std::move(target)), m_descriptor(-1)
{
    // A file its owner made read-only is refused, as a save in place would be refused, and
    // not replaced behind their back by the rename, which only asks the folder.
    if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        throw lastSystemError(m_target);
    for (int attempt = 1; m_descriptor < 0; ++attempt) {
        m_temporary = temporaryName(m_target);
        m_descriptor = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              static_cast<mode_t>(mode));
        if (m_descriptor < 0 && (errno != EEXIST || attempt == NameAttempts)) {
            m_temporary.clear();
            throw lastSystemError(m_target);
        }
    }
}

void FileWriter::write(std::span<const char> chunk)
{
    while (!chunk.empty()) {
        const ssize_t written = ::write(m_descriptor, chunk.data(), chunk.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail();
        // A short count is no error: the rest goes in the next call, which reports why it cannot.
        chunk = chunk.subspan(static_cast<std::size_t>(written));
    }
}

void FileWriter::commit()
{
    int synced = 0;
    do
        synced = ::fdatasync(m_descriptor);
    while (synced != 0 && errno == EINTR);
    if (synced != 0)
        fail();
    // close() reports what a network file system could not store; after EINTR the descriptor is gone all the same.
    const int closed = ::close(m_descriptor);
    m_descriptor = -1;
    if (closed != 0 && errno != EINTR)
        fail();
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail();
    m_temporary.clear();

    // The new name lives in the folder, which is flushed for it to survive a power cut.
    std::filesystem::path folder = m_target.parent_path();
    if (folder.empty())
        folder = ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw lastSystemError(folder);
    // EINVAL: a file system that keeps nothing of a folder to flush.
    if (::fsync(descriptor) != 0 && errno != EINVAL) {
        const FileError error = lastSystemError(folder);
        ::close(descriptor);
        throw error;
    }
    ::close(descriptor);
}

void FileWriter::closeFile() noexcept
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

void FileWriter::abort() noexcept
{
    closeFile();
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

#endif

FileWriter::~FileWriter()
{
    abort();
}

void FileWriter::fail()
{
    // The system's reason first: cleaning up may overwrite it.
    const FileError error = lastSystemError(m_target);
    abort();
    throw error;
}

void replaceFile(const std::filesystem::path& target, std::string_view bytes, std::filesystem::perms mode)
{
    FileWriter writer(target, mode);
    writer.write(bytes);
    writer.commit();
}

} // namespace zelvano
