#ifndef ZELVANO_EXPORT_JPEGWRITER_H
#define ZELVANO_EXPORT_JPEGWRITER_H

#include "export/ByteSink.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zelvano {

/**
 * @brief Hands the encoder row y of the picture, in the layout given to encodeJpeg.
 *
 * Rows are asked for top first, each once; a row must stay readable until the next request.
 */
using RgbRowSource = std::function<const std::uint8_t*(int y)>;

/// Red, green, blue bytes a pixel; or 32-bit words 0xffRRGGBB in the host's byte order
/// (QImage::Format_RGB32), which the encoder takes without a copy and turns into the same stream.
enum class RowLayout { Rgb, Rgb32 };

/**
 * @brief Encodes a width × height picture as a baseline JFIF stream, handing @p sink the
 * stream's bytes as the rows are encoded, in pieces of up to 64 KiB.
 *
 * Parameters: libjpeg's defaults for RGB input, then the floating-point DCT, then quality 90
 * with baseline quantisation tables. The library's warnings are dropped.
 *
 * @throws std::runtime_error "JPEG error #<code>" with the library's message code when the
 *         library fails (for example a picture wider or higher than 65500 pixels, or empty);
 *         the sink has then had no byte when the picture's size was at fault. What the sink
 *         throws ends the encoding and is thrown on.
 */
void encodeJpeg(int width, int height, const RgbRowSource& rowAt, RowLayout layout, const ByteSink& sink);

/// The whole stream encodeJpeg gives, in memory.
std::vector<std::uint8_t> encodeJpeg(int width, int height, const RgbRowSource& rowAt,
                                     RowLayout layout = RowLayout::Rgb);

} // namespace zelvano

#endif
