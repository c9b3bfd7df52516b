#ifndef ZELVANO_EXPORT_EXPORTJPEG_H
#define ZELVANO_EXPORT_EXPORTJPEG_H

#include "export/ByteSink.h"
#include "export/PixelRows.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

namespace zelvano {

/**
 * @brief The JPEG picture a JPEG export goes through: its own 24-bit copy of the picture
 * and the bytes of the JPEG file encoded from that copy.
 *
 * Keeps both until the next compress(); later drawing on the source picture does not touch
 * them. The compression settings are fixed (see encodeJpeg): quality 90, colour, baseline.
 */
class ExportJpeg {
public:
    /**
     * @brief Replaces the copy and the bytes: copies @p picture (0xffRRGGBB words, as
     * ExportBitmap::pixels gives them) and encodes the copy, row by row in one pass.
     *
     * @throws std::runtime_error "JPEG error #<code>" when the library fails; the bytes are
     *         then empty and the copy incomplete.
     */
    void compress(const PixelRows& picture);

    /**
     * @brief The bytes compress() gives for @p picture, encoded straight from its rows and
     * handed to @p sink as they come: for a caller that needs the file alone and not the JPEG
     * picture's own copy.
     *
     * @throws std::runtime_error as compress(), or what the sink throws.
     */
    static void encode(const PixelRows& picture, const ByteSink& sink);

    /// The copy: R, G, B bytes a pixel (QImage::Format_RGB888).
    const QImage& picture() const noexcept { return m_picture; }
    /// The JPEG file's bytes.
    std::span<const std::uint8_t> bytes() const noexcept { return m_bytes; }

private:
    QImage m_picture;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace zelvano

#endif
