#include "export/PictureFile.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvano {

namespace {

[[noreturn]] void failWrite()
{
    throw std::runtime_error("Stream write error");
}

/// The name a chain of symbolic links ends at, whether or not that file exists yet: the
/// replacement goes there, so the links stay links.
std::string linkTarget(const std::string& fileName)
{
    namespace fs = std::filesystem;
    constexpr int MaxLinks = 40; // the kernel's own limit on links followed in one lookup
    fs::path name(fileName);
    std::error_code error;
    for (int links = 0; links < MaxLinks && fs::is_symlink(fs::symlink_status(name, error)); ++links) {
        const fs::path target = fs::read_symlink(name, error);
        if (error)
            break;
        name = name.parent_path() / target; // a relative target counts from the link's folder
    }
    return name.native();
}

/// A new file beside @p finalName, its name followed by a random suffix, created with
/// @p mode (less the umask); -1 with errno set when none can be made.
int createBeside(const std::string& finalName, mode_t mode, std::string& createdName)
{
    constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int Attempts = 100;
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, Letters.size() - 1);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        createdName = finalName + '.';
        for (int i = 0; i < 6; ++i)
            createdName += Letters[letter(random)];
        const int descriptor = ::open(createdName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

int openInPlace(const std::string& fileName)
{
    return ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

} // namespace

PictureFile::PictureFile(const std::string& fileName)
{
    struct stat existing {};
    const bool exists = ::stat(fileName.c_str(), &existing) == 0;
    const bool isFolder = exists && S_ISDIR(existing.st_mode);
    const bool isDevice = exists && !S_ISREG(existing.st_mode) && !isFolder; // or a pipe
    if (isDevice) // renaming over it would replace the device itself with a plain file
        m_descriptor = openInPlace(fileName);
    else if (!exists)
        openReplacement(fileName, std::nullopt);
    else if (!isFolder && ::access(fileName.c_str(), W_OK) == 0)
        openReplacement(fileName, existing.st_mode & 0777);
    if (m_descriptor < 0)
        throw std::runtime_error("Cannot create file " + fileName);
}

void PictureFile::openReplacement(const std::string& fileName, std::optional<mode_t> replacedPermissions)
{
    m_finalName = linkTarget(fileName);
    // Private until it has the permissions of the file it replaces.
    m_descriptor = createBeside(m_finalName, replacedPermissions ? 0600 : 0666, m_replacementName);
    if (m_descriptor < 0) {
        m_replacementName.clear();
        // In a folder that takes no new files nothing can be written beside the file: a file
        // the user may write is then written in place rather than not at all.
        if (replacedPermissions && errno == EACCES)
            m_descriptor = openInPlace(m_finalName);
    } else if (replacedPermissions) {
        // At best: a file system without Unix permissions refuses them, and the picture is
        // still worth writing.
        (void)::fchmod(m_descriptor, *replacedPermissions);
    }
}

PictureFile::PictureFile(StandardOutput) : m_descriptor(STDOUT_FILENO), m_ownsDescriptor(false)
{
    if (::fcntl(m_descriptor, F_GETFL) < 0)
        throw std::runtime_error("Cannot create file -");
}

PictureFile::~PictureFile()
{
    if (m_ownsDescriptor && m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_replacementName.empty())
        ::unlink(m_replacementName.c_str()); // an uncommitted replacement is discarded
}

void PictureFile::write(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failWrite();
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void PictureFile::commit()
{
    if (!m_ownsDescriptor)
        return;
    // Synced before the rename, so that a crash cannot leave the name on an empty file.
    const bool synced = m_replacementName.empty() || ::fdatasync(m_descriptor) == 0;
    const bool closed = ::close(m_descriptor) == 0;
    m_descriptor = -1;
    if (!synced || !closed)
        failWrite();
    if (m_replacementName.empty())
        return;
    if (::rename(m_replacementName.c_str(), m_finalName.c_str()) != 0)
        failWrite();
    m_replacementName.clear();
}

} // namespace zelvano
