#include "export/PictureFile.h"

#include "files/FileError.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>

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
std::filesystem::path linkTarget(const std::string& fileName)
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
    return name;
}

void writeAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failWrite();
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

} // namespace

PictureFile::PictureFile(const std::string& fileName)
{
    struct stat existing {};
    const bool exists = ::stat(fileName.c_str(), &existing) == 0;
    const bool isFolder = exists && S_ISDIR(existing.st_mode);
    const bool isDevice = exists && !S_ISREG(existing.st_mode) && !isFolder; // or a pipe
    if (isDevice) {
        // Renaming over it would replace the device itself with a plain file.
        m_descriptor = ::open(fileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    } else if (!isFolder) {
        const auto mode =
            exists ? static_cast<std::filesystem::perms>(existing.st_mode & 0777) : std::filesystem::perms(0666);
        try {
            m_replacement.emplace(linkTarget(fileName), mode);
        } catch (const FileError&) {
            // Nothing is written where no new file can be made beside the old one: the old one
            // stays whole rather than be emptied by a write in place that might fail.
        }
    }
    if (!m_replacement && m_descriptor < 0)
        throw std::runtime_error("Cannot create file " + fileName);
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
}

void PictureFile::write(std::span<const std::uint8_t> bytes)
{
    if (!m_replacement) {
        writeAll(m_descriptor, bytes);
        return;
    }
    try {
        m_replacement->write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } catch (const FileError&) {
        failWrite();
    }
}

void PictureFile::commit()
{
    if (m_replacement) {
        try {
            m_replacement->commit();
        } catch (const FileError&) {
            failWrite();
        }
        return;
    }
    if (!m_ownsDescriptor)
        return;
    const bool closed = ::close(m_descriptor) == 0;
    m_descriptor = -1;
    if (!closed)
        failWrite();
}

} // namespace zelvano
