#include "people/TextDecoding.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

constexpr std::string_view CyrillicAlphabet = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";

TEST(TextDecoding, SingleByteTablesGiveTheWholeCyrillicAlphabet)
{
    // The alphabet in each set's own order: WINDOWS-1251 is alphabetical with Ё/ё apart,
    // KOI8-R follows the Latin sounds.
    const std::string_view windows1251 =
        "\xC0\xC1\xC2\xC3\xC4\xC5\xA8\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9"
        "\xDA\xDB\xDC\xDD\xDE\xDF\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3"
        "\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF";
    const std::string_view koi8r =
        "\xE1\xE2\xF7\xE7\xE4\xE5\xB3\xF6\xFA\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF2\xF3\xF4\xF5\xE6\xE8\xE3\xFE\xFB\xFD"
        "\xFF\xF9\xF8\xFC\xE0\xF1\xC1\xC2\xD7\xC7\xC4\xC5\xA3\xD6\xDA\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD2\xD3\xD4\xD5"
        "\xC6\xC8\xC3\xDE\xDB\xDD\xDF\xD9\xD8\xDC\xC0\xD1";
    EXPECT_EQ(toUtf8(windows1251, Charset::Windows1251), CyrillicAlphabet);
    EXPECT_EQ(toUtf8(koi8r, Charset::Koi8R), CyrillicAlphabet);
}

TEST(TextDecoding, SingleByteTablesKeepAsciiAndMapTheSymbolsOutsideTheAlphabet)
{
    // Three-byte results (№, €, box drawing) and the undefined 0x98 of WINDOWS-1251.
    EXPECT_EQ(toUtf8("A1 \xB9\x88", Charset::Windows1251), "A1 №€");
    EXPECT_EQ(toUtf8("\x80\x9A\xBF", Charset::Koi8R), "─\xC2\xA0©"); // 0x9A is a no-break space
    EXPECT_EQ(toUtf8("ok\x98", Charset::Windows1251), std::nullopt);
}

struct Utf8Case {
    std::string_view bytes;
    bool valid;
};

TEST(TextDecoding, Utf8IsCheckedByteForByte)
{
    const Utf8Case cases[] = {
        {"", true},
        {"plain", true},
        {"Ёж \xF0\x9F\x8E\x82", true}, // a four-byte code point
        {"\xF4\x8F\xBF\xBF", true},    // U+10FFFF, the last one
        {"\xC0\xAF", false},           // overlong "/"
        {"\xE0\x80\xAF", false},       // overlong in three bytes
        {"\xED\xA0\x80", false},       // a surrogate
        {"\xF4\x90\x80\x80", false},   // past U+10FFFF
        {"\xD0", false},               // cut short at the end
        {"\xD0"
         "A",
         false},                     // a lead byte without its continuation
        {"\x9F", false},             // a continuation byte alone
        {"\xC8\xE2\xE0\xED", false}, // WINDOWS-1251 read as UTF-8
    };
    for (const Utf8Case& c : cases)
        EXPECT_EQ(toUtf8(c.bytes, Charset::Utf8).has_value(), c.valid) << testing::PrintToString(c.bytes);
}

TEST(TextDecoding, CharsetsAreKnownByTheirCommonNamesInAnyCase)
{
    EXPECT_EQ(charsetNamed("utf-8"), Charset::Utf8);
    EXPECT_EQ(charsetNamed("UTF8"), Charset::Utf8);
    EXPECT_EQ(charsetNamed("Windows-1251"), Charset::Windows1251);
    EXPECT_EQ(charsetNamed("cp1251"), Charset::Windows1251);
    EXPECT_EQ(charsetNamed("koi8-r"), Charset::Koi8R);
    EXPECT_EQ(charsetNamed("ISO-8859-5"), std::nullopt);
    EXPECT_EQ(charsetNamed("KOI8-U"), std::nullopt);
    EXPECT_EQ(charsetNamed(""), std::nullopt);
}

TEST(TextDecoding, QuotedPrintableDecodesHexPairsInEitherCase)
{
    EXPECT_EQ(decodeQuotedPrintable("=D0=98=d0=b2an 1=3D1"), "\xD0\x98\xD0\xB2"
                                                             "an 1=1");
    EXPECT_EQ(decodeQuotedPrintable(""), "");
    EXPECT_EQ(decodeQuotedPrintable("=4"), std::nullopt);
    EXPECT_EQ(decodeQuotedPrintable("ab="), std::nullopt);
    EXPECT_EQ(decodeQuotedPrintable("=G1"), std::nullopt);
    EXPECT_EQ(decodeQuotedPrintable("= 1"), std::nullopt);
}

} // namespace
} // namespace zelvano
