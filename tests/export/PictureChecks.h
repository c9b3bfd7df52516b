#ifndef ZELVANO_TESTS_EXPORT_PICTURECHECKS_H
#define ZELVANO_TESTS_EXPORT_PICTURECHECKS_H

#include <cstdint>
#include <string>
#include <vector>

namespace zelvano::test {

using Bytes = std::vector<std::uint8_t>;

Bytes readBytes(const std::string& path);

/// Checks every field of the header of a 32-bit, uncompressed, bottom-up BMP file.
void expectBmpHeader(const Bytes& file, int width, int height);
/// Pixel (x, y) of such a file, y counted from the top, as 0xXXRRGGBB (XX: the byte the format leaves unused).
std::uint32_t bmpPixel(const Bytes& file, int width, int height, int x, int y);

/// A JPEG stream as libjpeg decodes it, with what its headers say.
struct DecodedJpeg {
    int width = 0;
    int height = 0;
    Bytes rgb; ///< 3 bytes a pixel, rows top first
    bool jfif = false;
    int densityUnit = -1;
    int xDensity = 0;
    int yDensity = 0;
    std::vector<std::pair<int, int>> sampling; ///< h × v per component
    bool progressive = false;

    std::uint32_t pixel(int x, int y) const;
};
DecodedJpeg decodeJpeg(const Bytes& stream);

/// The marker codes (the byte after 0xFF) from the start of the stream up to its first scan.
std::vector<int> jpegMarkersBeforeScan(const Bytes& stream);

} // namespace zelvano::test

#endif
