#ifndef ZELVANO_CHART_PICTUREFILE_H
#define ZELVANO_CHART_PICTUREFILE_H

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class QFileDevice;

namespace zelvano {

/**
 * @brief A picture file being written: the new contents replace the file only at commit().
 *
 * A regular file (or a new one) is written beside its final name and renamed over it at
 * commit(), so a failure, or a PictureFile dropped without commit(), leaves no partial file
 * and an existing file untouched. A device or pipe (such as /dev/null) is written directly,
 * since it cannot be replaced; so is the process's standard output.
 */
class PictureFile {
public:
    /// Selects the process's standard output as the file.
    struct StandardOutput {};

    /// @throws std::runtime_error "Cannot create file <name>" (a missing folder, a read-only
    ///         file, a folder of that name, a folder that takes no new files).
    explicit PictureFile(const QString& fileName);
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
    std::unique_ptr<QFileDevice> m_file;
};

} // namespace zelvano

#endif
