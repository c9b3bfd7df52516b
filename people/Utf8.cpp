/*
 * Checks, decodes and encodes UTF-8. utf8SequenceLength checks the one sequence at the front of
 * its bytes. isValidUtf8 walks a string with it, sequence by sequence. utf8CodePoint decodes a
 * sequence without checking its bytes or its length, so it should only get a length that
 * utf8SequenceLength returned for the same bytes. appendUtf8 encodes a code point back into bytes.
 */
#include "people/Utf8.h"

namespace zelvano {

std::size_t utf8SequenceLength(std::string_view bytes) noexcept
{
    if (bytes.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The ranges of the second byte rule out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 0;
    // Leads C0 and C1 are refused because they could only encode values below 0x80, which would be
    // overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0, a second byte below A0 would encode less than U+0800 (overlong); after ED, one
        // above 9F would encode a surrogate, U+D800 to U+DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0, a second byte below 90 would encode less than U+10000; after F4, one above 8F
        // would pass U+10FFFF (F4 90 80 80 is U+110000).
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size check comes first, so byte(1) is only read when it exists; a truncated sequence
    // counts as malformed.
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

bool isValidUtf8(std::string_view bytes) noexcept
{
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        // Zero means malformed or truncated, and stopping here also keeps the loop from spinning
        // without removing anything.
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

char32_t utf8CodePoint(std::string_view bytes, std::size_t length) noexcept
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (length == 1)
        return lead;
    // The lead byte keeps 7 - length bits of the value; each following byte six.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        value = value << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return value;
}

void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // This branch covers code points of U+10000 and above; within the stated range the lead
        // byte stays at F4 or below.
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace zelvano
