#include "chart/PixelRules.h"

#include <cmath>

namespace zelvano {

namespace {

/// ⌈n / 2⌉ and ⌊n / 2⌋, also for negative n.
std::int64_t ceilHalf(std::int64_t n)
{
    return n / 2 + (n % 2 > 0 ? 1 : 0);
}

std::int64_t floorHalf(std::int64_t n)
{
    return n / 2 - (n % 2 < 0 ? 1 : 0);
}

} // namespace

// Worked out in integers, doubled so that the centres are whole: pixel x is in when
// (2x + 1 − (x1 + x2))² · h² + (2y + 1 − (y1 + y2))² · w² ≤ w² · h².
PixelSpan ellipseRowSpan(int x1, int y1, int x2, int y2, int y)
{
    if (y < y1 || y >= y2)
        return {};
    const std::int64_t w = x2 - x1;
    const std::int64_t h = y2 - y1;
    const std::int64_t dy = 2 * static_cast<std::int64_t>(y) + 1 - (y1 + y2);
    const std::int64_t room = w * w * h * h - dy * dy * w * w; // what (2x + 1 − (x1 + x2))² · h² may reach
    const auto fits = [&](std::int64_t dx) { return dx * dx * h * h <= room; };
    // The largest reach that fits, from a floating-point start settled on the exact test.
    auto reach = static_cast<std::int64_t>(std::sqrt(static_cast<double>(std::max<std::int64_t>(room, 0))) / h);
    while (reach > 0 && !fits(reach))
        --reach;
    while (fits(reach + 1))
        ++reach;
    if (!fits(reach))
        return {};
    // 2x + 1 − (x1 + x2) within ±reach, for whole x.
    const std::int64_t sum = static_cast<std::int64_t>(x1) + x2;
    const auto first = static_cast<int>(ceilHalf(sum - 1 - reach));
    const auto last = static_cast<int>(floorHalf(sum - 1 + reach));
    return {first, last};
}

} // namespace zelvano
