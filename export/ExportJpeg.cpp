#include "export/ExportJpeg.h"

#include "export/JpegWriter.h"

#include <stdexcept>

namespace zelvano {

namespace {

void copyRow(const std::uint8_t* source, int width, std::uint8_t* out)
{
    const auto* words = reinterpret_cast<const std::uint32_t*>(source);
    for (int x = 0; x < width; ++x, out += 3) {
        const std::uint32_t w = words[x];
        out[0] = static_cast<std::uint8_t>(w >> 16);
        out[1] = static_cast<std::uint8_t>(w >> 8);
        out[2] = static_cast<std::uint8_t>(w);
    }
}

} // namespace

void ExportJpeg::compress(const PixelRows& picture)
{
    m_bytes.clear();
    // The same size keeps the pixel memory: fresh pages cost more than filling them.
    if (m_picture.width() != picture.width || m_picture.height() != picture.height) {
        m_picture = QImage(picture.width, picture.height, QImage::Format_RGB888);
        if (m_picture.isNull() && picture.width > 0 && picture.height > 0)
            throw std::runtime_error("Out of system resources");
    }
    // Each row is copied just before the encoder reads it, while it is still in the cache.
    m_bytes = encodeJpeg(picture.width, picture.height, [&](int y) {
        std::uint8_t* row = m_picture.scanLine(y);
        copyRow(picture.row(y), picture.width, row);
        return row;
    });
}

void ExportJpeg::encode(const PixelRows& picture, const ByteSink& sink)
{
    encodeJpeg(picture.width, picture.height, picture.row, RowLayout::Rgb32, sink);
}

} // namespace zelvano
