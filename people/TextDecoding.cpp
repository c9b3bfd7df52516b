/*
 * Turns the raw bytes of contact fields into UTF-8. charsetNamed maps a CHARSET spelling to a
 * Charset, decodeQuotedPrintable undoes =XX escapes, and toUtf8 converts bytes of that charset.
 * The single-byte sets use a 128-entry table for the bytes 0x80..0xFF, and ASCII bytes pass
 * through unchanged. Each decoder returns nullopt instead of partial text when its input cannot be
 * decoded.
 */
#include "people/TextDecoding.h"

#include "people/Utf8.h"

#include <algorithm>
#include <array>

namespace zelvano {

namespace {

/// The code points of the bytes 0x80..0xFF; 0 marks a byte the set leaves undefined.
using HighHalf = std::array<char16_t, 128>;

// clang-format off
constexpr HighHalf Windows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr HighHalf Koi8RHigh = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};
// clang-format on

std::optional<std::string> fromSingleByte(std::string_view bytes, const HighHalf& high)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x80 are copied as they are for both table sets, so only the high half needs
        // a table.
        if (byte < 0x80) {
            out += c;
            continue;
        }
        const char16_t codePoint = high[byte - 0x80];
        // One undefined byte fails the whole string, so the caller gets either complete text or
        // nothing.
        if (codePoint == 0)
            return std::nullopt;
        appendUtf8(out, codePoint);
    }
    return out;
}

std::optional<int> hexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

} // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept
{
    // Only a..z are changed, so bytes outside ASCII letters must match exactly.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // Sizes are compared first because std::equal with three iterators reads b for as long as a
    // runs.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

std::string_view trimmedBlanks(std::string_view text) noexcept
{
    // Only space and tab count as blanks, not line breaks.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<Charset> charsetNamed(std::string_view name) noexcept
{
    struct Spelling {
        std::string_view name;
        Charset charset;
    };
    // Matching ignores ASCII case, so "utf-8" and "Cp1251" are found; any other name gives
    // nullopt.
    static constexpr Spelling Spellings[] = {
        {"UTF-8", Charset::Utf8},         {"UTF8", Charset::Utf8},    {"WINDOWS-1251", Charset::Windows1251},
        {"CP1251", Charset::Windows1251}, {"KOI8-R", Charset::Koi8R},
    };
    for (const Spelling& s : Spellings) {
        if (equalsIgnoringAsciiCase(name, s.name))
            return s.charset;
    }
    return std::nullopt;
}

std::optional<std::string> toUtf8(std::string_view bytes, Charset charset)
{
    switch (charset) {
    // UTF-8 input is only validated and copied, never rewritten.
    case Charset::Utf8: return isValidUtf8(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    case Charset::Windows1251: return fromSingleByte(bytes, Windows1251High);
    case Charset::Koi8R: return fromSingleByte(bytes, Koi8RHigh);
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

std::optional<std::string> decodeQuotedPrintable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        // A '=' needs two characters after it. "=4" at the end fails, while "=41" at the end
        // passes, since there i + 2 is size - 1.
        if (i + 2 >= text.size())
            return std::nullopt;
        const auto high = hexDigit(text[i + 1]);
        const auto low = hexDigit(text[i + 2]);
        // Anything other than two hex digits after '=', a line break included, fails the whole
        // text.
        if (!high || !low)
            return std::nullopt;
        // Example: "=4a" gives 4 * 16 + 10 = 74.
        out += static_cast<char>(*high * 16 + *low);
        // Skips the two digits; the loop's ++i then moves past the second one.
        i += 2;
    }
    return out;
}

} // namespace zelvano
