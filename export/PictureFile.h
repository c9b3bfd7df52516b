#ifndef ZELVANO_EXPORT_PICTUREFILE_H
#define ZELVANO_EXPORT_PICTUREFILE_H

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <sys/types.h>

namespace zelvano {

/**
 * @brief A picture file being written: the new contents replace the file only at commit().
 *
 * The name is the file system's bytes, as given, whatever their encoding. A regular file (or
 * a new one) is written beside its final name, synced, and renamed over it at commit(), so a
 * failure, or a PictureFile dropped without commit(), leaves no partial file and an existing
 * file untouched; the replacement keeps the permissions of the file it replaces, and a
 * symbolic link keeps pointing where it did. Two cases are written in place instead: a device
 * or pipe (such as /dev/null), since it cannot be replaced, and an existing file the user may
 * write in a folder that takes no new files, since nothing can be written beside it. Such a
 * file is emptied when the PictureFile is made and keeps what was written up to a failure.
 * The process's standard output is written directly too.
 */
class PictureFile {
public:
    /// Selects the process's standard output as the file.
    struct StandardOutput {};

    /// @throws std::runtime_error "Cannot create file <name>" (a missing folder, a read-only
    ///         file, a folder of that name, a new file in a folder that takes no new files).
    explicit PictureFile(const std::string& fileName);
    /// @throws std::runtime_error "Cannot create file -" when standard output is closed.
    explicit PictureFile(StandardOutput);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    /// @throws std::runtime_error "Stream write error" when not all bytes can be written.
    void write(std::span<const std::uint8_t> bytes);
    /// Puts the written bytes in place. @throws std::runtime_error "Stream write error".
    void commit();

private:
    /// Opens a new file beside where @p fileName leads, with @p replacedPermissions when it
    /// replaces a file, or else that file in place when its folder takes no new files.
    void openReplacement(const std::string& fileName, std::optional<mode_t> replacedPermissions);

    int m_descriptor = -1;
    bool m_ownsDescriptor = true;  ///< false for standard output, which stays open
    std::string m_finalName;       ///< where a replacement goes
    std::string m_replacementName; ///< the file written beside it; empty when writing in place
};

/// The bytes of a picture Qt encoded, as PictureFile::write takes them.
inline std::span<const std::uint8_t> bytesOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

} // namespace zelvano

#endif
