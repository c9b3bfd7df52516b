#ifndef ZELVANO_EXPORT_BMPWRITER_H
#define ZELVANO_EXPORT_BMPWRITER_H

#include "export/ByteSink.h"
#include "export/PixelRows.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace zelvano {

/// The 14-byte file header plus the 40-byte information header.
inline constexpr std::size_t BmpHeaderSize = 54;

/**
 * @brief Writes a picture as a Windows BMP file: 32 bits per pixel, compression 0 (no masks),
 * no colour table, positive height (bottom row first), resolution 0.
 *
 * @param pixels 32-bit words 0xXXRRGGBB in the byte order of a little-endian host
 *        (QImage::Format_RGB32): in memory blue, green, red and the byte the format leaves
 *        unused, which is the file's own pixel layout. Each row goes to the file as it is.
 * @param sink gets the header first, then one row at a time, bottom row first.
 *
 * The picture's byte count must fit the format's 32-bit size fields.
 */
void writeBmp(const PixelRows& pixels, const ByteSink& sink);

} // namespace zelvano

#endif
