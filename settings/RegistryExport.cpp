#include "settings/RegistryExport.h"

#include "settings/LittleEndian.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace zelvano {

namespace {

constexpr std::string_view Header = "REGEDIT4";
constexpr std::string_view KeyName = "HKEY_CURRENT_USER\\Software\\Zelvano";

char lower(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept
{
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

std::string_view trimStart(std::string_view s) noexcept
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trimEnd(std::string_view s) noexcept
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

int hexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// 1 to maxDigits hex digits and nothing else.
std::optional<std::uint32_t> parseHex(std::string_view s, std::size_t maxDigits) noexcept
{
    if (s.empty() || s.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : s) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Takes prefix off the front of s, ignoring case.
bool consume(std::string_view& s, std::string_view prefix) noexcept
{
    if (s.size() < prefix.size() || !equalsIgnoringCase(s.substr(0, prefix.size()), prefix))
        return false;
    s.remove_prefix(prefix.size());
    return true;
}

// A quoted name or string at the front of s, unescaped; s moves past the closing quote.
std::optional<std::string> takeQuoted(std::string_view& s)
{
    if (!consume(s, "\""))
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\') {
            if (++i == s.size() || (s[i] != '\\' && s[i] != '"'))
                return std::nullopt;
        }
        out += s[i];
    }
    return std::nullopt;
}

// Comma-separated bytes of one or two hex digits each; empty text is no bytes.
std::optional<std::vector<std::uint8_t>> parseHexList(std::string_view s)
{
    std::vector<std::uint8_t> bytes;
    if (trimStart(s).empty())
        return bytes;
    for (;;) {
        const std::size_t comma = s.find(',');
        const auto byte = parseHex(trimEnd(trimStart(s.substr(0, comma))), 2);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        if (comma == std::string_view::npos)
            return bytes;
        s.remove_prefix(comma + 1);
    }
}

// The physical lines of a text, without their line ends (LF or CR LF).
class Lines {
public:
    explicit Lines(std::string_view text) : m_rest(text) {}

    std::optional<std::string_view> next() noexcept
    {
        if (m_rest.empty())
            return std::nullopt;
        const std::size_t end = m_rest.find('\n');
        std::string_view line = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view m_rest;
};

// The value that starts on this line; hex data may draw further lines from the rest.
std::optional<RegistryValue> parseValue(std::string_view line, Lines& lines)
{
    RegistryValue value;
    value.text = line;
    std::string_view rest = trimStart(line);
    if (consume(rest, "@")) {
        // The default value has the empty name.
    } else if (auto name = takeQuoted(rest)) {
        value.name = std::move(*name);
    } else {
        return std::nullopt;
    }
    rest = trimStart(rest);
    if (!consume(rest, "="))
        return std::nullopt;
    rest = trimStart(rest);

    if (rest.starts_with('"')) {
        auto text = takeQuoted(rest);
        if (!text || !trimEnd(rest).empty())
            return std::nullopt;
        value.type = ValueType::String;
        value.data.assign(text->begin(), text->end());
        value.data.push_back(0);
        return value;
    }
    if (consume(rest, "dword:")) {
        const auto number = parseHex(trimEnd(rest), 8);
        if (!number)
            return std::nullopt;
        const auto bytes = toLittleEndian<4>(*number);
        value.type = ValueType::Dword;
        value.data.assign(bytes.begin(), bytes.end());
        return value;
    }
    if (consume(rest, "hex:")) {
        value.type = ValueType::Binary;
    } else if (consume(rest, "hex(")) {
        const std::size_t close = rest.find("):");
        const auto type = close == std::string_view::npos ? std::nullopt : parseHex(rest.substr(0, close), 8);
        if (!type)
            return std::nullopt;
        value.type = static_cast<ValueType>(*type);
        rest.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }

    std::string list;
    rest = trimEnd(rest);
    while (rest.ends_with('\\')) {
        rest.remove_suffix(1);
        list += rest;
        const auto next = lines.next();
        if (!next)
            return std::nullopt;
        value.text += '\n';
        value.text += *next;
        rest = trimEnd(trimStart(*next));
    }
    list += rest;
    auto data = parseHexList(list);
    if (!data)
        return std::nullopt;
    value.data = std::move(*data);
    return value;
}

std::string quoted(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::string render(const RegistryValue& value)
{
    std::string out = value.name.empty() ? std::string("@") : quoted(value.name);
    char buffer[32];
    if (value.type == ValueType::Dword && value.data.size() == 4) {
        std::snprintf(buffer, sizeof buffer, "=dword:%08x", static_cast<unsigned>(fromLittleEndian(value.data)));
        return out + buffer;
    }
    if (value.type == ValueType::Binary)
        out += "=hex:";
    else {
        std::snprintf(buffer, sizeof buffer, "=hex(%x):", static_cast<unsigned>(value.type));
        out += buffer;
    }
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i == 0 ? "%02x" : ",%02x", value.data[i]);
        out += buffer;
    }
    return out;
}

} // namespace

std::optional<RegistryExport> RegistryExport::parse(std::string_view text)
{
    Lines lines(text);
    const auto first = lines.next();
    if (!first || trimEnd(*first) != Header)
        return std::nullopt;

    RegistryExport result;
    // Names seen so far, folded to lower case, and where they stand; keeps long files linear.
    std::unordered_map<std::string, std::size_t> positions;
    bool inKey = false;
    while (const auto next = lines.next()) {
        const std::string_view line = trimStart(*next);
        if (line.empty() || line.starts_with(';'))
            continue;
        if (line.starts_with('[')) {
            std::string_view key = trimEnd(line);
            if (!consume(key, "[") || !key.ends_with(']')
                || !equalsIgnoringCase(key.substr(0, key.size() - 1), KeyName))
                return std::nullopt;
            inKey = true;
            continue;
        }
        auto value = inKey ? parseValue(*next, lines) : std::nullopt;
        if (!value)
            return std::nullopt;
        std::string folded = value->name;
        std::ranges::transform(folded, folded.begin(), lower);
        auto& values = result.m_values;
        const auto [position, isNew] = positions.try_emplace(std::move(folded), values.size());
        if (isNew)
            values.push_back(std::move(*value));
        else
            values[position->second] = std::move(*value);
    }
    return result;
}

std::string RegistryExport::text() const
{
    std::string out = std::string(Header) + "\n\n[" + std::string(KeyName) + "]\n";
    for (const RegistryValue& value : m_values)
        out += (value.text.empty() ? render(value) : value.text) + '\n';
    return out + '\n';
}

const RegistryValue* RegistryExport::find(std::string_view name) const noexcept
{
    const auto it =
        std::ranges::find_if(m_values, [&](const RegistryValue& v) { return equalsIgnoringCase(v.name, name); });
    return it == m_values.end() ? nullptr : &*it;
}

bool RegistryExport::set(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return false;
    RegistryValue value{std::string(name), type, {data.begin(), data.end()}, {}};
    if (const RegistryValue* existing = find(name))
        m_values[static_cast<std::size_t>(existing - m_values.data())] = std::move(value);
    else
        m_values.push_back(std::move(value));
    return true;
}

} // namespace zelvano
