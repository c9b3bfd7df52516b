#ifndef ZELVANO_WEB_NUMBERTEXT_H
#define ZELVANO_WEB_NUMBERTEXT_H

#include <cstdio>
#include <string>

namespace zelvano::web {

/// Text that the page's script reads back as the same double (a date serial): 17 significant
/// digits always do (this libc++ has no floating-point to_chars).
inline std::string numberText(double value)
{
    char digits[32];
    const int length = std::snprintf(digits, sizeof digits, "%.17g", value);
    return {digits, static_cast<std::size_t>(length)};
}

} // namespace zelvano::web

#endif
