/*
 * Turns a vCard's FN and N lines into one display name. readName tries FN first and then N. For
 * each line, decodedValue undoes quoted-printable and converts the named charset to UTF-8. FN text
 * is then unescaped and its whitespace collapsed. N is split at unescaped semicolons and commas
 * and rebuilt as given, additional and family names. The first line giving a non-empty name
 * decides: that name is returned, or BadName when it is unfit. A decoding failure is reported only
 * when no line gives a name.
 */
#include "people/VCardName.h"

#include "people/TextDecoding.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zelvano {

namespace {

/// The UTF-8 text of @p line's value, its transfer encoding and charset undone.
std::variant<std::string, SkipReason> decodedValue(const ContentLine& line)
{
    std::string bytes = line.value;
    // Quoted-printable is undone before the charset conversion, because CHARSET names the encoding
    // of the decoded bytes.
    if (line.isQuotedPrintable()) {
        auto decoded = decodeQuotedPrintable(bytes);
        if (!decoded)
            return SkipReason::BadText;
        bytes = std::move(*decoded);
    } else if (const auto encoding = line.parameter("ENCODING");
               encoding && !equalsIgnoringAsciiCase(*encoding, "8BIT") && !equalsIgnoringAsciiCase(*encoding, "7BIT")) {
        // Any other ENCODING value (compared without case) is not decoded here, so the value is
        // refused rather than read as text.
        return SkipReason::BadText;
    }
    // Without a CHARSET parameter the bytes must already be valid UTF-8, or toUtf8 refuses them.
    Charset charset = Charset::Utf8;
    if (const auto name = line.parameter("CHARSET")) {
        const auto named = charsetNamed(trimmedBlanks(*name));
        if (!named)
            return SkipReason::UnknownCharset;
        charset = *named;
    }
    auto text = toUtf8(bytes, charset);
    if (!text)
        return SkipReason::BadText;
    return std::move(*text);
}

/// @p text cut at the separators that no backslash escapes.
std::vector<std::string_view> splitUnescaped(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // The escaped character is skipped, so "a\;b;c" splits into "a\;b" and "c". The
            // backslashes stay in the parts for unescaped to undo.
            ++i;
        } else if (text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last part is always added, so empty text gives one empty part and k separators give k +
    // 1 parts.
    parts.push_back(text.substr(start));
    return parts;
}

/// @p text with \\, \;, \, and \n (or \N) undone; any other backslash stays as written.
std::string unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A backslash before any other character, or at the end of the text, is copied as written:
        // "a\:b" stays "a\:b".
        if (text[i] != '\\' || (next != '\\' && next != ';' && next != ',' && next != 'n' && next != 'N')) {
            out += text[i];
            continue;
        }
        // "\n" and "\N" become a line break, which withSpacesCollapsed later turns into a single
        // space.
        out += next == 'n' || next == 'N' ? '\n' : next;
        ++i;
    }
    return out;
}

/// @p text trimmed, each run of ASCII whitespace (line breaks included) made one space.
std::string withSpacesCollapsed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::string out;
    bool pendingSpace = false;
    for (char c : text) {
        if (isSpace(c)) {
            // A space is only owed after some text, so leading whitespace is dropped, and a
            // trailing run is never written.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

/// N is "family;given;additional;prefixes;suffixes", each a comma-separated list.
std::string nameFromParts(std::string_view n)
{
    const std::vector<std::string_view> parts = splitUnescaped(n, ';');
    std::string name;
    // The order is given, then additional, then family; prefixes and suffixes are left out.
    // "Lee;Ann;B.;Dr.;" gives "Ann B. Lee".
    for (std::size_t index : {1, 2, 0}) {
        if (index >= parts.size())
            continue;
        for (std::string_view value : splitUnescaped(parts[index], ',')) {
            // Each value gets a leading space as a separator; collapsing afterwards removes the
            // first one and any doubled spaces.
            name += ' ';
            name += unescaped(value);
        }
    }
    return withSpacesCollapsed(name);
}

/// Whether valid UTF-8 @p name is longer than MaxNameLength or holds a C0 or C1 control
/// character or DEL.
bool isUnfitName(std::string_view name) noexcept
{
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // C1 controls U+0080 to U+009F are encoded as C2 80 to C2 9F. In valid UTF-8, C2 is
        // followed by a byte of 80 or more, so below A0 means C1.
        const bool isC1 = byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || isC1)
            return true;
        // Only bytes that are not continuation bytes (10xxxxxx) are counted, so the count is in
        // code points, not bytes.
        if ((byte & 0xC0) != 0x80)
            ++codePoints;
    }
    return codePoints > MaxNameLength;
}

} // namespace

std::variant<std::string, SkipReason> readName(const ContentLine* fn, const ContentLine* n)
{
    std::optional<SkipReason> failure;
    for (const ContentLine* line : {fn, n}) {
        if (!line)
            continue;
        const auto text = decodedValue(*line);
        if (const auto* reason = std::get_if<SkipReason>(&text)) {
            // Only the first failure is kept, so a bad FN is reported ahead of a bad N.
            failure = failure.value_or(*reason);
            continue;
        }
        const std::string& value = std::get<std::string>(text);
        std::string name = line == fn ? withSpacesCollapsed(unescaped(value)) : nameFromParts(value);
        // A name that collapses to nothing falls through to N, or ends as NoName or the earlier
        // failure.
        if (name.empty())
            continue;
        // An unfit FN refuses the card at once; N is not tried as a fallback.
        if (isUnfitName(name))
            return SkipReason::BadName;
        return name;
    }
    return failure.value_or(SkipReason::NoName);
}

} // namespace zelvano
