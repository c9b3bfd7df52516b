#include "settings/RegistryExport.h"

#include "settings/LittleEndian.h"
#include "settings/StringValue.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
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

// The physical lines of a text, without their line ends (LF, CR LF, or stray CRs before the LF).
class Lines {
public:
    explicit Lines(std::string_view text) : m_rest(text) {}

    std::optional<std::string_view> peek() const noexcept
    {
        if (m_rest.empty())
            return std::nullopt;
        std::string_view line = m_rest.substr(0, m_rest.find('\n'));
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    std::optional<std::string_view> next() noexcept
    {
        const auto line = peek();
        const std::size_t end = m_rest.find('\n');
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return line;
    }

private:
    std::string_view m_rest;
};

// A line that cannot go on a value's hex data: it starts something of its own.
bool startsAnEntry(std::string_view line) noexcept
{
    line = trimStart(line);
    return line.empty() || std::string_view("\"@[;").find(line.front()) != std::string_view::npos;
}

// The name a value line starts with, if it has one that can be read.
std::optional<std::string> takeName(std::string_view& rest)
{
    rest = trimStart(rest);
    if (consume(rest, "@"))
        return std::string();
    return takeQuoted(rest);
}

// The data after `=`, which may draw further lines from the rest; nullopt when it is no value.
bool parseData(std::string_view rest, Lines& lines, RegistryValue& value)
{
    rest = trimStart(rest);
    if (rest.starts_with('"')) {
        auto text = takeQuoted(rest);
        if (!text || !trimEnd(rest).empty())
            return false;
        value.type = ValueType::String;
        value.data.assign(text->begin(), text->end());
        value.data.push_back(0);
        return true;
    }
    if (consume(rest, "dword:")) {
        const auto number = parseHex(trimEnd(rest), 8);
        if (!number)
            return false;
        const auto bytes = toLittleEndian<4>(*number);
        value.type = ValueType::Dword;
        value.data.assign(bytes.begin(), bytes.end());
        return true;
    }
    if (consume(rest, "hex:")) {
        value.type = ValueType::Binary;
    } else if (consume(rest, "hex(")) {
        const std::size_t close = rest.find("):");
        const auto type = close == std::string_view::npos ? std::nullopt : parseHex(rest.substr(0, close), 8);
        if (!type)
            return false;
        value.type = static_cast<ValueType>(*type);
        rest.remove_prefix(close + 2);
    } else {
        return false;
    }

    std::string list;
    rest = trimEnd(rest);
    while (rest.ends_with('\\')) {
        rest.remove_suffix(1);
        list += rest;
        // A cut continuation ends here, so that what follows is read (and kept) on its own.
        const auto next = lines.peek();
        if (!next || startsAnEntry(*next))
            return false;
        lines.next();
        value.text += '\n';
        value.text += *next;
        rest = trimEnd(trimStart(*next));
    }
    list += rest;
    auto data = parseHexList(list);
    if (!data)
        return false;
    value.data = std::move(*data);
    return true;
}

void renderInto(std::string& out, const RegistryValue& value);

// The value that starts on this line; a line that holds none comes back unreadable, with the
// lines it took and, when it has one, its name. A value whose line is what renderInto() makes
// of it keeps no copy of it; @p rendered is room for that comparison.
RegistryValue parseValue(std::string_view line, Lines& lines, bool& named, std::string& rendered)
{
    RegistryValue value;
    value.text = line;
    std::string_view rest = line;
    auto name = takeName(rest);
    named = name.has_value();
    if (name)
        value.name = std::move(*name);
    rest = trimStart(rest);
    value.readable = named && consume(rest, "=") && parseData(rest, lines, value);
    if (!value.readable) {
        value.type = {};
        value.data.clear();
    } else if (renderInto(rendered, value); value.text == rendered) {
        // The line is written back as it stood either way: only a line that differs is kept,
        // which spares a long file a copy of most of its text.
        value.text = std::string();
    }
    return value;
}

bool isLineBreak(char c) noexcept
{
    return c == '\r' || c == '\n';
}

// A string that the quoted form holds as it is: UTF-8 text ending in its one NUL, on one line.
bool isQuotable(const RegistryValue& value) noexcept
{
    const auto& data = value.data;
    return value.type == ValueType::String && !data.empty() && data.back() == 0
           && std::none_of(data.begin(), data.end() - 1,
                           [](std::uint8_t b) { return b == 0 || isLineBreak(static_cast<char>(b)); });
}

void appendQuoted(std::string& out, std::string_view s)
{
    out += '"';
    for (const char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

// Lower-case hex digits of @p value, at least @p digits of them. By hand, not by printf: a file
// of ten thousand people holds a few hundred thousand of them.
void appendHex(std::string& out, std::uint32_t value, int digits)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    while (digits < 8 && value >> (4 * digits) != 0)
        ++digits;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += Digits[value >> shift & 0xf];
}

// The line that writes @p value, put into @p out in place of what it held.
void renderInto(std::string& out, const RegistryValue& value)
{
    out.clear();
    if (value.name.empty())
        out += '@';
    else
        appendQuoted(out, value.name);
    if (value.type == ValueType::Dword && value.data.size() == 4) {
        out += "=dword:";
        appendHex(out, static_cast<std::uint32_t>(fromLittleEndian(value.data)), 8);
        return;
    }
    if (isQuotable(value)) {
        const auto* chars = reinterpret_cast<const char*>(value.data.data());
        out += '=';
        appendQuoted(out, std::string_view(chars, value.data.size() - 1));
        return;
    }
    if (value.type == ValueType::Binary) {
        out += "=hex:";
    } else {
        out += "=hex(";
        appendHex(out, static_cast<std::uint32_t>(value.type), 1);
        out += "):";
    }
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        if (i != 0)
            out += ',';
        appendHex(out, value.data[i], 2);
    }
}

std::string folded(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

// Key names separated by backslashes; an empty name is no key the registry could hold.
bool isKeyPath(std::string_view path) noexcept
{
    return !path.empty() && !path.starts_with('\\') && !path.ends_with('\\')
           && path.find("\\\\") == std::string_view::npos && std::none_of(path.begin(), path.end(), isLineBreak);
}

// The path below the program's key that a bracket line names; nullopt for another key.
std::optional<std::string> pathOf(std::string_view inner)
{
    if (inner.size() < KeyName.size() || !equalsIgnoringCase(inner.substr(0, KeyName.size()), KeyName))
        return std::nullopt;
    inner.remove_prefix(KeyName.size());
    if (inner.empty())
        return std::string();
    if (!consume(inner, "\\"))
        return std::nullopt;
    if (!isKeyPath(inner))
        return std::nullopt;
    return std::string(inner);
}

bool isBelow(std::string_view path, std::string_view parent) noexcept
{
    if (parent.empty())
        return !path.empty();
    return path.size() > parent.size() && path[parent.size()] == '\\'
           && equalsIgnoringCase(path.substr(0, parent.size()), parent);
}

std::string headerFor(std::string_view path)
{
    return '[' + std::string(KeyName) + (path.empty() ? "" : "\\") + std::string(path) + ']';
}

} // namespace

const RegistryValue* RegistryKey::find(std::string_view name) const noexcept
{
    const auto it = std::find_if(values.begin(), values.end(), [&](const RegistryValue& v) {
        return v.readable && equalsIgnoringCase(v.name, name);
    });
    return it == values.end() ? nullptr : &*it;
}

std::string RegistryExport::childPath(std::string_view parent, std::string_view name)
{
    return parent.empty() ? std::string(name) : std::string(parent) + '\\' + std::string(name);
}

RegistryExport::RegistryExport() : m_keys{RegistryKey{headerFor(""), std::string(), {}}}, m_index{{std::string(), 0}} {}

void RegistryExport::reindex()
{
    m_index.clear();
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].path)
            m_index.try_emplace(folded(*m_keys[i].path), i);
    }
}

std::optional<RegistryExport> RegistryExport::parse(std::string_view text)
{
    Lines lines(text);
    const auto first = lines.next();
    if (!first || trimEnd(*first) != Header)
        return std::nullopt;

    RegistryExport result;
    auto& keys = result.m_keys;
    // The names seen so far in the current key, folded to lower case, and where they stand: a
    // key with many values stays linear, and the table never holds more than one key's names.
    std::unordered_map<std::string, std::size_t> positions;
    const auto enter = [&](std::size_t key) {
        positions.clear();
        // A key met again (a second section) already holds values that later ones replace.
        const auto& values = keys[key].values;
        // Named lines that could not be read are replaced too, as they are within one section.
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::string_view text = values[i].text;
            if (values[i].readable || takeName(text))
                positions.insert_or_assign(folded(values[i].name), i);
        }
    };
    std::optional<std::size_t> current;
    std::string rendered;
    while (const auto next = lines.next()) {
        const std::string_view line = trimStart(*next);
        if (line.empty() || line.starts_with(';'))
            continue;
        std::string_view inner = trimEnd(line);
        if (consume(inner, "[") && inner.ends_with(']')) {
            inner.remove_suffix(1);
            auto path = pathOf(inner);
            const RegistryKey* existing = path ? result.key(*path) : nullptr;
            if (existing) {
                // Two sections of one key are one key, under the later bracket line.
                current = static_cast<std::size_t>(existing - keys.data());
                keys[*current].header = trimEnd(line);
            } else {
                current = keys.size();
                if (path)
                    result.m_index.try_emplace(folded(*path), keys.size());
                keys.push_back(RegistryKey{std::string(trimEnd(line)), std::move(path), {}});
            }
            enter(*current);
            continue;
        }
        if (!current) {
            // Lines before the first key belong to none; they stay in front of it.
            if (keys.front().path) {
                keys.insert(keys.begin(), RegistryKey{});
                result.reindex();
            }
            keys.front().values.push_back(RegistryValue{{}, {}, {}, std::string(*next), false});
            continue;
        }
        RegistryKey& key = keys[*current];
        if (!key.path) {
            key.values.push_back(RegistryValue{{}, {}, {}, std::string(*next), false});
            continue;
        }
        bool named = false;
        RegistryValue value = parseValue(*next, lines, named, rendered);
        if (!named) {
            key.values.push_back(std::move(value));
            continue;
        }
        const auto [position, isNew] = positions.try_emplace(folded(value.name), key.values.size());
        if (isNew)
            key.values.push_back(std::move(value));
        else
            key.values[position->second] = std::move(value);
    }
    return result;
}

std::string RegistryExport::text() const
{
    std::string out = std::string(Header) + "\n\n";
    std::string rendered;
    for (const RegistryKey& key : m_keys) {
        if (!key.header.empty()) {
            out += key.header;
            out += '\n';
        }
        bool continues = false;
        for (const RegistryValue& value : key.values) {
            const std::string& line = value.text.empty() ? (renderInto(rendered, value), rendered) : value.text;
            // A kept line that ends in a backslash would draw this one into its hex data once
            // the lines between them are gone (a value of the same name read later, say).
            if (continues && !startsAnEntry(line))
                out += '\n';
            continues = trimEnd(line).ends_with('\\');
            out += line;
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

const std::vector<RegistryValue>& RegistryExport::values() const
{
    return key("")->values;
}

const RegistryValue* RegistryExport::find(std::string_view name) const
{
    return key("")->find(name);
}

bool RegistryExport::set(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    return set("", name, type, data);
}

const RegistryKey* RegistryExport::key(std::string_view path) const
{
    const auto it = m_index.find(folded(path));
    return it == m_index.end() ? nullptr : &m_keys[it->second];
}

RegistryKey* RegistryExport::findKey(std::string_view path)
{
    return const_cast<RegistryKey*>(std::as_const(*this).key(path));
}

bool RegistryExport::contains(std::string_view path) const
{
    return key(path) || std::any_of(m_keys.begin(), m_keys.end(), [&](const RegistryKey& k) {
               return k.path && isBelow(*k.path, path);
           });
}

std::vector<std::string> RegistryExport::subkeys(std::string_view path) const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const RegistryKey& k : m_keys) {
        if (!k.path || !isBelow(*k.path, path))
            continue;
        std::string_view rest(*k.path);
        rest.remove_prefix(path.empty() ? 0 : path.size() + 1);
        const std::string_view name = rest.substr(0, rest.find('\\'));
        if (seen.insert(folded(name)).second)
            names.emplace_back(name);
    }
    return names;
}

bool RegistryExport::create(std::string_view path)
{
    if (findKey(path))
        return true;
    if (!isKeyPath(path))
        return false;
    if (const std::size_t parent = path.rfind('\\'); parent != std::string_view::npos)
        create(path.substr(0, parent));
    m_index.try_emplace(folded(path), m_keys.size());
    m_keys.push_back(RegistryKey{headerFor(path), std::string(path), {}});
    return true;
}

void RegistryExport::remove(std::string_view path)
{
    // The program's own key stays: only subkeys go.
    if (path.empty())
        return;
    std::erase_if(m_keys, [&](const RegistryKey& k) {
        return k.path && (equalsIgnoringCase(*k.path, path) || isBelow(*k.path, path));
    });
    reindex();
}

bool RegistryExport::set(std::string_view path, std::string_view name, ValueType type,
                         std::span<const std::uint8_t> data)
{
    if (std::any_of(name.begin(), name.end(), isLineBreak) || !create(path))
        return false;
    auto& values = findKey(path)->values;
    RegistryValue value{std::string(name), type, {data.begin(), data.end()}, {}};
    // An unreadable line of that name gives way to the value as well.
    const auto existing = std::find_if(values.begin(), values.end(), [&](const RegistryValue& v) {
        std::string_view rest = v.text;
        const auto lineName = v.readable ? std::optional<std::string>(v.name) : takeName(rest);
        return lineName && equalsIgnoringCase(*lineName, name);
    });
    if (existing != values.end())
        *existing = std::move(value);
    else
        values.push_back(std::move(value));
    return true;
}

std::optional<ValueInfo> copyValue(const RegistryValue* value, std::span<std::uint8_t> buffer)
{
    if (!value || value->data.size() > buffer.size())
        return std::nullopt;
    std::copy(value->data.begin(), value->data.end(), buffer.begin());
    return ValueInfo{value->type, value->data.size()};
}

std::optional<std::string> valueText(const RegistryValue* value)
{
    return value ? stringValueText(value->type, value->data) : std::nullopt;
}

} // namespace zelvano
