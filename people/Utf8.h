#ifndef ZELVANO_PEOPLE_UTF8_H
#define ZELVANO_PEOPLE_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvano {

/**
 * @brief The length of the well-formed UTF-8 sequence at the start of @p bytes; 0 when there is
 * none: overlong forms, surrogates and code points above U+10FFFF are not well-formed.
 */
std::size_t utf8SequenceLength(std::string_view bytes) noexcept;

/// @brief Whether @p bytes are well-formed UTF-8 throughout.
bool isValidUtf8(std::string_view bytes) noexcept;

/// @brief The code point of the well-formed sequence of @p length bytes @p bytes starts with.
char32_t utf8CodePoint(std::string_view bytes, std::size_t length) noexcept;

/// @brief Appends @p codePoint (at most U+10FFFF, no surrogate) to @p out as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace zelvano

#endif
