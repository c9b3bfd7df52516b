#include "export/BmpWriter.h"

#include <array>
#include <bit>

namespace zelvano {

// 32 bits per pixel is the export bitmap's own depth: every pixel keeps its colour exactly,
// rows of 4-byte pixels need no padding, no masks are needed with compression 0, and the rows
// already have the file's layout, so they are written straight from the bitmap without a copy.
static_assert(std::endian::native == std::endian::little, "rows are written as the host stores them");

namespace {

constexpr int BytesPerPixel = 4;

void put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value)
{
    put16(at, static_cast<std::uint16_t>(value));
    put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::array<std::uint8_t, BmpHeaderSize> header(int width, int height)
{
    const auto imageSize = static_cast<std::uint32_t>(width) * BytesPerPixel * static_cast<std::uint32_t>(height);
    std::array<std::uint8_t, BmpHeaderSize> h{};
    h[0] = 'B';
    h[1] = 'M';
    put32(&h[2], static_cast<std::uint32_t>(BmpHeaderSize) + imageSize);
    put32(&h[10], BmpHeaderSize); // pixel data offset: no masks, no colour table
    put32(&h[14], 40);            // information header size
    put32(&h[18], static_cast<std::uint32_t>(width));
    put32(&h[22], static_cast<std::uint32_t>(height));
    put16(&h[26], 1);                 // planes
    put16(&h[28], BytesPerPixel * 8); // bits per pixel
    put32(&h[30], 0);                 // compression: none
    put32(&h[34], imageSize);
    // Resolutions, colours used and important colours stay 0.
    return h;
}

} // namespace

void writeBmp(const PixelRows& pixels, const ByteSink& sink)
{
    const auto h = header(pixels.width, pixels.height);
    sink(h);
    const auto rowBytes = static_cast<std::size_t>(pixels.width) * BytesPerPixel;
    for (int y = pixels.height - 1; y >= 0; --y)
        sink(std::span<const std::uint8_t>(pixels.row(y), rowBytes));
}

} // namespace zelvano
