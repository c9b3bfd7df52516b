/*
 * Checks that decoding argument bytes into a QString and encoding it back returns the exact bytes,
 * for a table that mixes valid UTF-8 with stray bytes and with overlong, surrogate-encoding,
 * above-Unicode and cut-short sequences. Valid cases must decode as plain UTF-8; the others must
 * keep every byte without the replacement character.
 */
#include "cli/ArgumentBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zelvano {
namespace {

struct ArgumentCase {
    const char* name;
    std::string bytes;
    bool isUtf8; ///< then the text is the UTF-8 decoding, else each stray byte is escaped
    // Lets gtest name a case by its label instead of printing its raw bytes.
    friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }
};

class ArgumentBytesTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentBytesTest, TextGivesBackTheExactBytes)
{
    const ArgumentCase& c = GetParam();
    const QString text = decodeArgument(c.bytes);
    EXPECT_EQ(encodeArgument(text), c.bytes);
    if (c.isUtf8) {
        EXPECT_EQ(text, QString::fromStdString(c.bytes));
    } else {
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        // Each invalid case must hold at least one low surrogate unit, where its escaped bytes
        // show.
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar unit) { return unit.isLowSurrogate(); }));
    }
    // The option parser cuts "--out=NAME" apart: the piece keeps its own bytes.
    const QString option = decodeArgument("--out=" + c.bytes);
    // The prefix is six ASCII characters, one UTF-16 unit each, so slicing at 6 leaves exactly the
    // decoded argument.
    EXPECT_EQ(encodeArgument(QStringView(option).sliced(6)), c.bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ArgumentBytesTest, ::testing::Values(
    ArgumentCase{"Empty", "", true},
    ArgumentCase{"Ascii", "--out=chart.png", true},
    ArgumentCase{"EveryLength", "\x41\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", true},     // A é € 😀
    ArgumentCase{"Boundaries", "\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xf4\x8f\xbf\xbf", true},
    ArgumentCase{"StrayBytes", "\xff\xfe.png", false},
    ArgumentCase{"LoneContinuation", "a\x80z", false},
    ArgumentCase{"Overlong", "\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf", false},
    ArgumentCase{"EncodedSurrogates", "\xed\xa0\xbd\xed\xb8\x80", false},              // a CESU-8 pair
    ArgumentCase{"AboveUnicode", "\xf4\x90\x80\x80", false},
    ArgumentCase{"CutShort", "\xe2\x82", false},
    ArgumentCase{"ValidBesideStray", "\xc3\xa9\xff\xf0\x9f\x98\x80\xfe", false}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zelvano
