/*
 * Checks and trims person names and folds them for comparison. Both paths first decode the UTF-8
 * into code points with codePoints, which refuses malformed bytes. checkedPersonName trims white
 * space, checks what remains, and encodes it again. foldedPersonName maps each code point through
 * fold and encodes the result, and samePersonName compares two folded forms.
 */
#include "people/PersonName.h"

#include "people/Refusal.h"
#include "people/Utf8.h"

#include <algorithm>
#include <vector>

namespace zelvano {

namespace {

// The name's code points; bytes that are no well-formed UTF-8 refuse the name.
std::vector<char32_t> codePoints(std::string_view s)
{
    std::vector<char32_t> result;
    while (!s.empty()) {
        const std::size_t length = utf8SequenceLength(s);
        // A length of zero marks a malformed sequence; without this check the loop would not
        // advance past it.
        if (length == 0)
            throw Refusal(RefusalCode::InvalidUtf8);
        result.push_back(utf8CodePoint(s, length));
        s.remove_prefix(length);
    }
    return result;
}

// The White_Space property of the Unicode character database.
bool isWhiteSpace(char32_t c) noexcept
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// General category Cc, and the line and paragraph separators, which break a line as well.
bool isControl(char32_t c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

bool isEven(char32_t c) noexcept
{
    return c % 2 == 0;
}

// Simple case folding (CaseFolding.txt, statuses C and S) of the scripts a name list meets most.
char32_t fold(char32_t c) noexcept
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c < 0xb5)
        return c;
    if (c == 0xb5)
        return 0x3bc; // micro sign: Greek mu
    if (c >= 0xc0 && c <= 0xde && c != 0xd7)
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17f) {
        // These four code points are returned as they are instead of being paired by parity.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149)
            return c;
        if (c == 0x178)
            return 0xff;
        if (c == 0x17f)
            return 's';
        // In this block upper and lower forms alternate; the upper form sits on the even code
        // point, except in 0x139..0x148 and from 0x179 on. Example: 0x100 is even with upperIsOdd
        // false, so it becomes 0x101. 0x139 is odd with upperIsOdd true, so it becomes 0x13a.
        // 0x101 stays as it is.
        const bool upperIsOdd = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        return isEven(c) != upperIsOdd ? c + 1 : c;
    }
    if (c >= 0x370 && c <= 0x3ff) {
        switch (c) {
        case 0x370:
        case 0x372:
        case 0x376:
        case 0x3f7:
        case 0x3fa: return c + 1;
        case 0x37f: return 0x3f3;
        case 0x386: return 0x3ac;
        case 0x38c: return 0x3cc;
        case 0x38e:
        case 0x38f: return c + 0x3f;
        case 0x3c2: return 0x3c3;
        case 0x3cf: return 0x3d7;
        case 0x3d0: return 0x3b2;
        case 0x3d1:
        case 0x3f4: return 0x3b8;
        case 0x3d5: return 0x3c6;
        case 0x3d6: return 0x3c0;
        case 0x3f0: return 0x3ba;
        case 0x3f1: return 0x3c1;
        case 0x3f5: return 0x3b5;
        case 0x3f9: return 0x3f2;
        default: break;
        }
        if (c >= 0x388 && c <= 0x38a)
            return c + 0x25;
        if ((c >= 0x391 && c <= 0x3a1) || (c >= 0x3a3 && c <= 0x3ab))
            return c + 0x20;
        if (c >= 0x3d8 && c <= 0x3ef && isEven(c))
            return c + 1;
        // Example: 0x3fd becomes 0x37b.
        if (c >= 0x3fd)
            return c - 0x82;
        return c;
    }
    if (c >= 0x400 && c <= 0x4ff) {
        if (c <= 0x40f)
            return c + 0x50; // Ѐ..Џ, Ё among them
        if (c <= 0x42f)
            return c + 0x20;
        if (c == 0x4c0)
            return 0x4cf;
        // Here the upper form is odd: 0x4c1 becomes 0x4c2, and 0x4c2 stays.
        if (c >= 0x4c1 && c <= 0x4ce)
            return isEven(c) ? c : c + 1;
        const bool paired = (c >= 0x460 && c <= 0x481) || c >= 0x48a;
        // In the paired ranges the upper form is even: 0x460 becomes 0x461. Code points outside
        // those ranges, such as 0x482, stay.
        return paired && isEven(c) ? c + 1 : c;
    }
    return c;
}

} // namespace

std::string checkedPersonName(std::string_view name)
{
    const std::vector<char32_t> all = codePoints(name);
    const auto first = std::find_if_not(all.begin(), all.end(), isWhiteSpace);
    auto last = all.end();
    while (last != first && isWhiteSpace(*(last - 1)))
        --last;
    // Refusals are tested in this order: empty, too long, then control character.
    if (first == last)
        throw Refusal(RefusalCode::EmptyName);
    // Length is counted in code points after trimming, so surrounding white space does not count
    // toward MaxPersonNameLength.
    if (static_cast<std::size_t>(last - first) > MaxPersonNameLength)
        throw Refusal(RefusalCode::NameTooLong, {}, MaxPersonNameLength);
    // Tab, line feed, U+0085, U+2028 and U+2029 are both white space and control characters. They
    // are trimmed at the ends but refuse the name inside it: "\tAnna\n" passes as "Anna", while
    // "An\nna" throws ControlCharacter.
    if (std::any_of(first, last, isControl))
        throw Refusal(RefusalCode::ControlCharacter);
    std::string trimmed;
    std::for_each(first, last, [&](char32_t c) { appendUtf8(trimmed, c); });
    return trimmed;
}

std::string foldedPersonName(std::string_view name)
{
    std::string folded;
    // The byte count is only a starting size: a folded form can be shorter or longer, as 0x17f
    // folds to the one-byte 's'.
    folded.reserve(name.size());
    for (const char32_t c : codePoints(name))
        appendUtf8(folded, fold(c));
    return folded;
}

bool samePersonName(std::string_view a, std::string_view b)
{
    return foldedPersonName(a) == foldedPersonName(b);
}

} // namespace zelvano
