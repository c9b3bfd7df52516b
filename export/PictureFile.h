#ifndef ZELVANO_EXPORT_PICTUREFILE_H
#define ZELVANO_EXPORT_PICTUREFILE_H

#include "files/FileWriter.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zelvano {

/**
 * @brief A picture file being written: the new contents replace the file only at commit().
 *
 * The name is the file system's bytes, as given, whatever their encoding. A regular file (or
 * a new one) is replaced whole or not at all through a FileWriter: written beside its final
 * name, synced, and renamed over it at commit(), so a failure, or a PictureFile dropped
 * without commit(), leaves no partial file and an existing file untouched; the replacement
 * keeps the permissions of the file it replaces (as far as the umask allows), and a symbolic
 * link keeps pointing where it did. A folder that takes no new files takes no picture either:
 * the old file is left as it was. A device or pipe (such as /dev/null), which cannot be
 * replaced, is written in place, and so is the process's standard output.
 */
class PictureFile {
public:
    /// Selects the process's standard output as the file.
    struct StandardOutput {};

    /// @throws std::runtime_error "Cannot create file <name>" (a missing folder, a read-only
    ///         file, a folder of that name, a folder that takes no new files).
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
    std::optional<FileWriter> m_replacement; ///< a regular file, replaced at commit()
    int m_descriptor = -1;                   ///< a device, a pipe or standard output, written in place
    bool m_ownsDescriptor = true;            ///< false for standard output, which stays open
};

/// The bytes of a picture Qt encoded, as PictureFile::write takes them.
inline std::span<const std::uint8_t> bytesOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

} // namespace zelvano

#endif
