#ifndef ZELVANO_PEOPLE_TEXTDECODING_H
#define ZELVANO_PEOPLE_TEXTDECODING_H

#include <optional>
#include <string>
#include <string_view>

namespace zelvano {

/// @p a and @p b are equal, ASCII letters compared without case (the names in a vCard).
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

/// @p text without the spaces and tabs at its ends.
std::string_view trimmedBlanks(std::string_view text) noexcept;

/// The character sets a contact's text may come in.
enum class Charset { Utf8, Windows1251, Koi8R };

/**
 * @brief The character set named @p name (ASCII case-insensitive): "UTF-8", "WINDOWS-1251"
 * or "KOI8-R", with the common spellings "UTF8" and "CP1251"; nullopt for any other.
 */
std::optional<Charset> charsetNamed(std::string_view name) noexcept;

/**
 * @brief @p bytes in @p charset as UTF-8; nullopt when they are not valid UTF-8 (overlong
 * forms, surrogates and code points above U+10FFFF included) or hold a byte the single-byte
 * set leaves undefined (0x98 in WINDOWS-1251).
 */
std::optional<std::string> toUtf8(std::string_view bytes, Charset charset);

/**
 * @brief The bytes that the QUOTED-PRINTABLE text @p text stands for: "=XX" (either case of
 * hex digits) is the byte XX, everything else stands for itself; nullopt for an "=" without
 * two hex digits after it. Soft line breaks are the line reader's job and are gone by now.
 */
std::optional<std::string> decodeQuotedPrintable(std::string_view text);

} // namespace zelvano

#endif
