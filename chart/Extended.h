#ifndef ZELVANO_CHART_EXTENDED_H
#define ZELVANO_CHART_EXTENDED_H

#include <cmath>
#include <limits>

namespace zelvano {

/// The chart's arithmetic type: the x86 80-bit extended format (64-bit significand).
/// Exact halves in the layout fall to the side the constants' stored values give,
/// so a shorter or longer format would move pixels.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Zelvano needs long double to be the x86 80-bit extended format (64-bit significand)");

/// Nearest integer, halves to even (the default rounding mode), applied to a whole expression.
inline long long roundEven(Extended value) noexcept
{
    return std::llrint(value);
}

} // namespace zelvano

#endif
