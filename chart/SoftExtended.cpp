#include "chart/SoftExtended.h"

#include <cmath>

namespace zelvano {

// The target's long double is at least as wide (x87, or binary128 in software), so the sine
// and cosine are rounded once more, to this format, from its correctly rounded value.
SoftExtended sin(SoftExtended x) noexcept
{
    return SoftExtended(std::sin(static_cast<long double>(x)));
}

SoftExtended cos(SoftExtended x) noexcept
{
    return SoftExtended(std::cos(static_cast<long double>(x)));
}

} // namespace zelvano
