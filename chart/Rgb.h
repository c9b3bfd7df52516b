/*
 * An 8-bit RGB colour with memberwise equality, plus named colours. RasterCanvas takes White and
 * Black as its starting brush and pen.
 */
#ifndef ZELVANO_CHART_RGB_H
#define ZELVANO_CHART_RGB_H

#include <cstdint>

namespace zelvano {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

namespace colors {
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 128, 0};
inline constexpr Rgb Grey{128, 128, 128};
} // namespace colors

} // namespace zelvano

#endif
