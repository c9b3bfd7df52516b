#ifndef ZELVANO_EXPORT_PIXELROWS_H
#define ZELVANO_EXPORT_PIXELROWS_H

#include <cstddef>
#include <cstdint>

namespace zelvano {

/**
 * @brief A read-only view of a picture's pixel rows, top row first.
 *
 * The pixel layout inside a row is set by whoever takes the view (see the writers).
 * Rows start bytesPerLine bytes apart; the view does not own the pixels.
 */
struct PixelRows {
    const std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t bytesPerLine = 0;

    const std::uint8_t* row(int y) const noexcept { return bits + y * bytesPerLine; }
};

} // namespace zelvano

#endif
