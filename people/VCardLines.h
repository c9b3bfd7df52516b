#ifndef ZELVANO_PEOPLE_VCARDLINES_H
#define ZELVANO_PEOPLE_VCARDLINES_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

struct ContentLineParameter {
    std::string name;  ///< Upper-cased; empty for a 2.1 value given without a name (";QUOTED-PRINTABLE").
    std::string value; ///< As written, without its double quotes.
};

/**
 * @brief One property of a vCard, "group.NAME;PARAM=value:value", after unfolding.
 */
struct ContentLine {
    std::string name; ///< Upper-cased, without its group ("item1.FN" is "FN").
    std::vector<ContentLineParameter> parameters;
    std::string value; ///< As written: neither the encoding, the charset nor the escapes are undone.

    /// The value of the first parameter named @p name (upper-case); nullopt when there is none.
    std::optional<std::string_view> parameter(std::string_view name) const noexcept;
    /// ENCODING=QUOTED-PRINTABLE, or 2.1's bare QUOTED-PRINTABLE, in any case.
    bool isQuotedPrintable() const noexcept;
};

/**
 * @brief Splits the bytes of a vCard file into content lines.
 *
 * Lines end with CRLF or LF. A line that starts with a space or a tab continues the one
 * before (folding); a QUOTED-PRINTABLE value that ends with "=" continues on the next line
 * (a soft line break, the "=" dropped). Lines without a property name and a colon (blank
 * lines, the body of a 2.1 BASE64 value) are passed over.
 */
class ContentLineReader {
public:
    explicit ContentLineReader(std::string_view bytes) noexcept;

    /// 2.1 folds at whitespace and keeps it on unfolding; 3.0 and 4.0 insert the space or tab
    /// that starts a continuation line, so unfolding drops it. The default is the latter.
    void setFoldingKeepsWhitespace(bool keeps) noexcept { m_foldingKeepsWhitespace = keeps; }

    /// The next content line; nullopt at the end of the bytes.
    std::optional<ContentLine> next();

    /// How many times a line's property name and parameters were looked through for its
    /// encoding: at most once a content line, however many soft line breaks it has, so reading
    /// stays linear in the bytes.
    std::size_t headScans() const noexcept { return m_headScans; }

private:
    std::optional<std::string_view> nextPhysicalLine() noexcept;
    std::optional<std::string_view> peekPhysicalLine() const noexcept;
    std::string unfoldedLine(std::string_view first);

    std::string_view m_rest;
    bool m_foldingKeepsWhitespace = false;
    std::size_t m_headScans = 0;
};

} // namespace zelvano

#endif
