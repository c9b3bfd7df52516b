#ifndef ZELVANO_CHART_EXTENDED_H
#define ZELVANO_CHART_EXTENDED_H

#include "chart/SoftExtended.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace zelvano {

/// True where the chart computes with SoftExtended: long double is not the x87 format there, or
/// the build asks for it (ZELVANO_SOFTWARE_EXTENDED) to test it against the hardware.
#ifdef ZELVANO_SOFTWARE_EXTENDED
inline constexpr bool UsesSoftwareExtended = true;
#else
inline constexpr bool UsesSoftwareExtended = std::numeric_limits<long double>::digits != 64;
#endif

/// The chart's arithmetic type: the x86 80-bit extended format (64-bit significand), in hardware
/// where long double is that format, else in software. Exact halves in the layout fall to the
/// side the constants' stored values give, so a shorter or longer format would move pixels.
using Extended = std::conditional_t<UsesSoftwareExtended, SoftExtended, long double>;

// Unqualified calls find the standard functions for long double and SoftExtended's by ADL.
using std::cos;
using std::fabs;
using std::floor;
using std::llrint;
using std::sin;
using std::trunc;

/// Nearest integer, halves to even (the default rounding mode), applied to a whole expression.
inline long long roundEven(Extended value) noexcept
{
    return llrint(value);
}

} // namespace zelvano

#endif
