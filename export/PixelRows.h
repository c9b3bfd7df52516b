#ifndef ZELVANO_EXPORT_PIXELROWS_H
#define ZELVANO_EXPORT_PIXELROWS_H

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zelvano {

/**
 * @brief A read-only view of a picture's pixel rows, top row first, for the writers.
 *
 * The pixel layout inside a row is set by whoever takes the view (see the writers). row(y)
 * gives row y's pixels; the pointer is good until the next call, since a picture may be drawn
 * a band of rows at a time as they are asked for (ChartBands). The view owns no pixels.
 */
struct PixelRows {
    int width = 0;
    int height = 0;
    std::function<const std::uint8_t*(int y)> row;

    /// The rows of a picture held whole in memory, starting bytesPerLine bytes apart.
    static PixelRows stored(const std::uint8_t* bits, int width, int height, std::ptrdiff_t bytesPerLine)
    {
        return {width, height, [bits, bytesPerLine](int y) { return bits + y * bytesPerLine; }};
    }
};

} // namespace zelvano

#endif
