#include "people/VCardLines.h"

#include "people/TextDecoding.h"

namespace zelvano {

namespace {

bool startsWithWhitespace(std::string_view line) noexcept
{
    return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

/// Where the property's name and parameters end: the first colon outside double quotes
/// (4.0 quotes parameter values that hold colons); npos when there is none.
std::size_t headEnd(std::string_view line) noexcept
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return std::string_view::npos;
}

/// @p head cut at the semicolons outside double quotes.
std::vector<std::string_view> headParts(std::string_view head)
{
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= head.size(); ++i) {
        if (i < head.size() && head[i] == '"') {
            quoted = !quoted;
        } else if (i == head.size() || (head[i] == ';' && !quoted)) {
            parts.push_back(head.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string upperCased(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

std::string withoutQuotes(std::string_view value)
{
    std::string out;
    for (char c : value) {
        if (c != '"')
            out += c;
    }
    return out;
}

ContentLineParameter parameterOf(std::string_view part)
{
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos)
        return {{}, withoutQuotes(part)};
    return {upperCased(part.substr(0, equals)), withoutQuotes(part.substr(equals + 1))};
}

/// The content line written as @p line; nullopt when it has no colon or no property name.
std::optional<ContentLine> parsed(std::string_view line)
{
    const std::size_t end = headEnd(line);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string_view> parts = headParts(line.substr(0, end));
    std::string_view name = parts.front();
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);
    if (name.empty())
        return std::nullopt;
    ContentLine content{upperCased(name), {}, std::string(line.substr(end + 1))};
    for (std::size_t i = 1; i < parts.size(); ++i)
        content.parameters.push_back(parameterOf(parts[i]));
    return content;
}

/// Whether the parameters of @p line ask for QUOTED-PRINTABLE; nullopt while its colon is not
/// read, since folding may still add to them.
std::optional<bool> asksForQuotedPrintable(std::string_view line)
{
    const std::size_t end = headEnd(line);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string_view> parts = headParts(line.substr(0, end));
    ContentLine head;
    for (std::size_t i = 1; i < parts.size(); ++i)
        head.parameters.push_back(parameterOf(parts[i]));
    return head.isQuotedPrintable();
}

} // namespace

std::optional<std::string_view> ContentLine::parameter(std::string_view name) const noexcept
{
    for (const ContentLineParameter& p : parameters) {
        if (p.name == name)
            return p.value;
    }
    return std::nullopt;
}

bool ContentLine::isQuotedPrintable() const noexcept
{
    constexpr std::string_view QuotedPrintable = "QUOTED-PRINTABLE";
    for (const ContentLineParameter& p : parameters) {
        if ((p.name == "ENCODING" || p.name.empty()) && equalsIgnoringAsciiCase(p.value, QuotedPrintable))
            return true;
    }
    return false;
}

ContentLineReader::ContentLineReader(std::string_view bytes) noexcept : m_rest(bytes)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (m_rest.starts_with(ByteOrderMark))
        m_rest.remove_prefix(ByteOrderMark.size());
}

std::optional<ContentLine> ContentLineReader::next()
{
    while (const auto first = nextPhysicalLine()) {
        if (auto line = parsed(unfoldedLine(*first)))
            return line;
    }
    return std::nullopt;
}

std::optional<std::string_view> ContentLineReader::peekPhysicalLine() const noexcept
{
    if (m_rest.empty())
        return std::nullopt;
    std::string_view line = m_rest.substr(0, m_rest.find('\n'));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::optional<std::string_view> ContentLineReader::nextPhysicalLine() noexcept
{
    const auto line = peekPhysicalLine();
    const std::size_t end = m_rest.find('\n');
    m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
    return line;
}

std::string ContentLineReader::unfoldedLine(std::string_view first)
{
    std::string line(first);
    // Looked up once: what follows a soft line break is value, so the head it was read from
    // stays as it is (looking it up again at every break made long values quadratic).
    std::optional<bool> quotedPrintable;
    const auto asksForSoftBreaks = [&] {
        if (!quotedPrintable) {
            ++m_headScans;
            quotedPrintable = asksForQuotedPrintable(line);
        }
        return quotedPrintable.value_or(false);
    };
    while (const auto following = peekPhysicalLine()) {
        if (startsWithWhitespace(*following)) {
            line += m_foldingKeepsWhitespace ? *following : following->substr(1);
        } else if (line.ends_with('=') && asksForSoftBreaks()) {
            line.pop_back();
            line += *following;
        } else {
            break;
        }
        nextPhysicalLine();
    }
    return line;
}

} // namespace zelvano
