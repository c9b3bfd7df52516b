/*
 * Tests RegistryExport, which reads REGEDIT4 text into named, typed byte values of the program's
 * key and its subkeys, and writes values set through set and create back as text. Text with
 * another header or no header is refused. Lines it cannot read, values outside any key and
 * sections of other keys are kept exactly as written. Most tests parse, check values(), find or
 * key, then parse text() again and expect the same text or values, so whatever the writer renders
 * must be readable by the parser. Three tables of cases drive loops that tag each failure with the
 * case's description.
 */
#include "settings/RegistryExport.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every in-key case starts with this header: the format line, a blank line and the bracket line of
// the program's own key.
constexpr std::string_view Head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zelvano]\n";

// One value the parser should yield: the name as written, the type as a plain number (the cases
// use 4 for dword:, 3 for hex:, 1 for a quoted string and the bracketed number of hex(n):), and
// the raw data bytes.
struct Expected {
    std::string name;
    std::uint32_t type;
    Bytes data;
};

// A text to parse, a description used in failure messages, and the values expected in values(), in
// order.
struct ParseCase {
    const char* what;
    std::string text;
    std::vector<Expected> values;
};

// The result ends at the last value line, with no blank line after it. Where a test compares with
// text(), it adds the "\n" that the writer puts after each key's section.
std::string inKey(std::string_view lines)
{
    return std::string(Head) + std::string(lines);
}

// clang-format off
const ParseCase ParseCases[] = {
    {"the program's own values", inKey("\"Interval\"=dword:0000001f\n\"BirthDate\"=hex:00,00,00,00,60,a7,e2,40\n"),
     {{"Interval", 4, {0x1f, 0, 0, 0}}, {"BirthDate", 3, {0, 0, 0, 0, 0x60, 0xa7, 0xe2, 0x40}}}},
    {"no values", "REGEDIT4\n", {}},
    {"CR LF, blank lines, comments, spaces and case",
     "REGEDIT4\r\n\r\n; saved by hand\r\n[hkey_current_user\\SOFTWARE\\zelvano]  \r\n"
     "  \"A\" = DWORD:1F\r\n\"B\"=HEX: 0A , ff \r\n",
     {{"A", 4, {0x1f, 0, 0, 0}}, {"B", 3, {0x0a, 0xff}}}},
    {"hex data over several lines", inKey("\"Blob\"=hex:01,02,\\\n  03,\\\n  04\n"),
     {{"Blob", 3, {1, 2, 3, 4}}}},
    {"other types keep their numbers", inKey("\"M\"=hex(7):41,00,00\n\"Q\"=hex(b):01,00,00,00,00,00,00,00\n\"D\"=hex(4):1f,01\n"),
     {{"M", 7, {0x41, 0, 0}}, {"Q", 11, {1, 0, 0, 0, 0, 0, 0, 0}}, {"D", 4, {0x1f, 0x01}}}},
    {"strings with escapes and the default value", inKey("\"Say \\\"hi\\\"\"=\"a\\\\b\"\n@=\"\"\n"),
     {{"Say \"hi\"", 1, {'a', '\\', 'b', 0}}, {"", 1, {0}}}},
    {"empty binary", inKey("\"E\"=hex:\n"), {{"E", 3, {}}}},
    {"the later of two values of one name counts", inKey("\"X\"=dword:1\n\"Y\"=dword:2\n\"x\"=hex:05\n"),
     {{"x", 3, {5}}, {"Y", 4, {2, 0, 0, 0}}}},
};

// Text that is not this format at all.
const std::pair<const char*, std::string> Rejected[] = {
    {"empty", ""},
    {"another header", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zelvano]\n"},
    {"garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
};

// Lines of the program's key that hold no value; each is kept as it stood, and the values
// around it are read.
const std::pair<const char*, std::string> Unreadable[] = {
    {"a cut name", "\"Interv"},
    {"a cut string", "\"A\"=\"abc"},
    {"a cut continuation", "\"A\"=hex:00,01,\\"},
    {"a missing =", "\"A\" dword:1"},
    {"a deletion", "\"A\"=-"},
    {"an unknown escape", "\"A\\n\"=dword:1"},
    {"text after a string", "\"A\"=\"x\" y"},
    {"a dword of nine digits", "\"A\"=dword:000000001"},
    {"a dword that is no hex", "\"A\"=dword:0x1f"},
    {"a byte of three digits", "\"A\"=hex:001"},
    {"a trailing comma", "\"A\"=hex:00,"},
    {"a type without its bracket", "\"A\"=hex(7:00"},
    {"an unknown type", "\"A\"=qword:1"},
    {"a broken bracket line", "[HKEY_CURRENT_USER\\Software\\Zelvano\\Sub"},
    {"no name at all", "Interval=dword:1"},
};
// clang-format on

TEST(RegistryExport, ParsesTheValuesOfTheKey)
{
    for (const ParseCase& c : ParseCases) {
        const auto parsed = RegistryExport::parse(c.text);
        ASSERT_TRUE(parsed) << c.what;
        // The count and order must match exactly. In the duplicate case, "x" takes the place of
        // "X" at the first position, keeps its own spelling, and comes before "Y".
        ASSERT_EQ(parsed->values().size(), c.values.size()) << c.what;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const RegistryValue& v = parsed->values()[i];
            EXPECT_EQ(v.name, c.values[i].name) << c.what;
            // The type is compared as a number so the table can name types such as 7 and 11 that
            // have no enumerator here.
            EXPECT_EQ(static_cast<std::uint32_t>(v.type), c.values[i].type) << c.what;
            EXPECT_EQ(v.data, c.values[i].data) << c.what;
        }
        // Written out and read again, every value comes back the same.
        const auto again = RegistryExport::parse(parsed->text());
        ASSERT_TRUE(again) << c.what;
        // Only type and data are compared on the second reading. This covers hex split over
        // several lines, bracketed types and escaped strings, whose rendering may differ from the
        // input.
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(again->values()[i].type, parsed->values()[i].type) << c.what;
            EXPECT_EQ(again->values()[i].data, parsed->values()[i].data) << c.what;
        }
    }
}

TEST(RegistryExport, RejectsTextNotInTheFormat)
{
    // parse must report failure for empty text, for a header other than REGEDIT4, and for binary
    // bytes.
    for (const auto& [what, text] : Rejected)
        EXPECT_FALSE(RegistryExport::parse(text)) << what;
}

TEST(RegistryExport, ReadsValueByValueAndKeepsUnreadableLinesAsTheyStood)
{
    for (const auto& [what, line] : Unreadable) {
        // Each unreadable line sits between two readable values. The text ends with the blank line
        // the writer adds, so a parse that changes nothing must render the input byte for byte.
        const std::string text = inKey("\"Before\"=dword:1\n" + line + "\n\"After\"=\"ok\"\n") + "\n";
        auto parsed = RegistryExport::parse(text);
        ASSERT_TRUE(parsed) << what;
        ASSERT_NE(parsed->find("Before"), nullptr) << what;
        ASSERT_NE(parsed->find("After"), nullptr) << what;
        EXPECT_EQ(parsed->find("After")->data, (Bytes{'o', 'k', 0})) << what;
        // No case's line yields a value named "A", even when the name itself was readable.
        EXPECT_EQ(parsed->find("A"), nullptr) << what;
        EXPECT_EQ(parsed->text(), text) << what;
        // Kept through a change of other values, and still the same when read again.
        ASSERT_TRUE(parsed->set("Before", ValueType::Dword, Bytes{2, 0, 0, 0}));
        const auto again = RegistryExport::parse(parsed->text());
        ASSERT_TRUE(again) << what;
        EXPECT_EQ(again->text(), parsed->text()) << what;
        EXPECT_NE(again->text().find(line), std::string::npos) << what;
    }
}

// Found by fuzzing: the later value of a name takes the earlier one's place, which brought a
// cut continuation next to a line it then drew in.
TEST(RegistryExport, AKeptCutContinuationNeverDrawsInALineThatFollowsIt)
{
    // "A"=hex:zz cannot be read, "40" is a bare line, and the later "A" ends in a backslash with
    // nothing after it. The assertions check three things: the second reading gives the same text
    // and number of values, and the "40" line is still present rather than joined onto the cut
    // line.
    const std::string text = inKey("\"A\"=hex:zz\n40\n\"A\"=hex:00,\\\n");
    const auto parsed = RegistryExport::parse(text);
    ASSERT_TRUE(parsed);
    const auto again = RegistryExport::parse(parsed->text());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(), parsed->text());
    EXPECT_EQ(again->values().size(), parsed->values().size());
    EXPECT_NE(parsed->text().find("40"), std::string::npos);
}

TEST(RegistryExport, AValueSetReplacesAnUnreadableLineOfItsName)
{
    // The unreadable BirthDate line yields no value, so find gives null.
    auto parsed = RegistryExport::parse(inKey("\"BirthDate\"=hex:zz\n\"FT\"=dword:1\n"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->find("BirthDate"), nullptr);
    // set matches names whatever their case. The unreadable line is rewritten in place with the
    // name as set, and "FT" after it is left as it was.
    ASSERT_TRUE(parsed->set("birthdate", ValueType::Binary, Bytes{1, 2}));
    EXPECT_EQ(parsed->text(), inKey("\"birthdate\"=hex:01,02\n\"FT\"=dword:1\n") + "\n");
}

// Builds string data as the parser yields it for a quoted value: the UTF-8 bytes followed by one
// terminating zero.
Bytes stringBytes(std::string_view text)
{
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

TEST(RegistryExport, SubkeysAndStringsRoundTripInAStableOrder)
{
    // Cyrillic, quotes, a backslash and an emoji. The expected text shows that only the quote and
    // the backslash are escaped, and the other UTF-8 bytes are written unchanged.
    const std::string name = "Иван \"Ваня\" C:\\дом 🐢";
    RegistryExport values;
    // The key above a new one is written as well, before it.
    ASSERT_TRUE(values.set("People\\7", "Name", ValueType::String, stringBytes(name)));
    ASSERT_TRUE(values.set("People", "NextId", ValueType::Dword, Bytes{8, 0, 0, 0}));
    ASSERT_TRUE(values.set("Interval", ValueType::Dword, Bytes{0x1f, 0, 0, 0}));
    // Makes a key with no values. It is rendered as its bracket line followed by a blank line, and
    // keys are listed in the order they were created.
    ASSERT_TRUE(values.create("Options"));
    // A string the quoted form cannot hold on one line keeps its bytes as hex.
    ASSERT_TRUE(values.set("People\\7", "Note", ValueType::String, stringBytes("a\nb")));
    const std::string text = values.text();
    // The root section comes first even though its value was set after People\7's, and People
    // comes before People\7. The string containing a line break is written as hex(1).
    EXPECT_EQ(text, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zelvano]\n\"Interval\"=dword:0000001f\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Zelvano\\People]\n\"NextId\"=dword:00000008\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Zelvano\\People\\7]\n"
                    "\"Name\"=\"Иван \\\"Ваня\\\" C:\\\\дом 🐢\"\n\"Note\"=hex(1):61,0a,62,00\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Zelvano\\Options]\n\n");

    const auto again = RegistryExport::parse(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(), text);
    // Key paths and value names are both looked up whatever their case.
    ASSERT_NE(again->key("people\\7"), nullptr);
    ASSERT_NE(again->key("People\\7")->find("name"), nullptr);
    EXPECT_EQ(again->key("People\\7")->find("Name")->data, stringBytes(name));
    EXPECT_EQ(again->key("People\\7")->find("Note")->data, stringBytes("a\nb"));
    EXPECT_EQ(again->subkeys(""), (std::vector<std::string>{"People", "Options"}));
    EXPECT_EQ(again->subkeys("People"), (std::vector<std::string>{"7"}));
    EXPECT_TRUE(again->key("Options")->values.empty());
}

TEST(RegistryExport, OtherKeysAndANewerVersionsKeysAreKeptAsTheyStood)
{
    // The text holds a value before any bracket line, another program's key with a line that
    // cannot be read, a deeper key of this program with an unknown type, and a section whose path
    // has an empty part.
    const std::string text =
        "REGEDIT4\n\n"
        "\"Loose\"=dword:1\n\n"
        "[HKEY_CURRENT_USER\\Software\\Zelvano]\n\"Interval\"=dword:0000001f\n\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=hex(2):25,00\n  ,00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Zelvano\\Future\\Deep]\n\"Q\"=hex(b):01,00,00,00,00,00,00,00\n"
        "\"W\"=weird:stuff\n\n"
        "[HKEY_CURRENT_USER\\Software\\Zelvano\\\\Empty]\n\"E\"=dword:1\n\n";
    auto parsed = RegistryExport::parse(text);
    ASSERT_TRUE(parsed);
    // Everything here must come back verbatim, including the sections that are not this program's
    // keys.
    EXPECT_EQ(parsed->text(), text);
    // Deeper keys imply the ones above them.
    EXPECT_EQ(parsed->subkeys(""), (std::vector<std::string>{"Future"}));
    EXPECT_EQ(parsed->subkeys("Future"), (std::vector<std::string>{"Deep"}));
    // Future has no section of its own, so key() finds nothing. contains still finds it through
    // Future\Deep, and only by a whole path part, so "Futur" is not found.
    EXPECT_EQ(parsed->key("Future"), nullptr);
    EXPECT_TRUE(parsed->contains("future"));
    EXPECT_FALSE(parsed->contains("Futur"));
    // A value written before the first bracket line belongs to no key.
    EXPECT_EQ(parsed->find("Loose"), nullptr);
    ASSERT_NE(parsed->key("Future\\Deep")->find("Q"), nullptr);
    EXPECT_EQ(static_cast<std::uint32_t>(parsed->key("Future\\Deep")->find("Q")->type), 11u);

    // Only the digits of Interval's line change. The foreign sections and the unreadable line stay
    // exactly as they were.
    ASSERT_TRUE(parsed->set("Interval", ValueType::Dword, Bytes{2, 0, 0, 0}));
    std::string expected = text;
    expected.replace(expected.find("dword:0000001f"), 14, "dword:00000002");
    EXPECT_EQ(parsed->text(), expected);

    // Removing a key is case-insensitive. It drops the key's sections and those of its subkeys,
    // while the other program's section stays.
    parsed->remove("future");
    EXPECT_TRUE(parsed->subkeys("").empty());
    EXPECT_EQ(parsed->text().find("Deep"), std::string::npos);
    EXPECT_NE(parsed->text().find("Software\\Other"), std::string::npos);
}

TEST(RegistryExport, SectionsOfOneKeyAreOneKey)
{
    // Two sections name S, with different case. Their values merge into one key, where the later
    // "a" replaces "A", so S holds two values and A's data is 3.
    const auto parsed =
        RegistryExport::parse("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Zelvano\\S]\n\"A\"=dword:1\n"
                              "[HKEY_CURRENT_USER\\Software\\Zelvano]\n\"I\"=dword:2\n"
                              "[hkey_current_user\\software\\zelvano\\s]\n\"a\"=dword:3\n\"B\"=dword:4\n");
    ASSERT_TRUE(parsed);
    ASSERT_NE(parsed->key("S"), nullptr);
    EXPECT_EQ(parsed->key("S")->values.size(), 2u);
    EXPECT_EQ(parsed->key("S")->find("A")->data, (Bytes{3, 0, 0, 0}));
    EXPECT_NE(parsed->find("I"), nullptr);
    EXPECT_EQ(RegistryExport::parse(parsed->text())->text(), parsed->text());

    // A named line that cannot be read is replaced by a later one of its name in the key's next
    // section, as within one section; else the file written back would read as fewer values.
    const auto damaged = RegistryExport::parse("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Zelvano]\n@=\"a\"b\n"
                                               "[hkey_current_user\\software\\zelvano]\n@=\"c\"\n");
    // The first section's default value cannot be read, because of the text after its string. The
    // later @="c" takes its place, leaving one readable value both before and after rendering.
    ASSERT_TRUE(damaged);
    ASSERT_EQ(damaged->values().size(), 1u);
    EXPECT_TRUE(damaged->values()[0].readable);
    EXPECT_EQ(RegistryExport::parse(damaged->text())->values().size(), 1u);
}

TEST(RegistryExport, RefusesKeyPathsWithEmptyPartsOrLineBreaks)
{
    RegistryExport values;
    // Each path has an empty part or a line break. A refused set must create no key, not even the
    // parts before the bad one.
    for (const std::string_view path : {"\\A", "A\\", "A\\\\B", "A\nB"})
        EXPECT_FALSE(values.set(path, "X", ValueType::Dword, Bytes{0, 0, 0, 0})) << path;
    EXPECT_TRUE(values.subkeys("").empty());
}

TEST(RegistryExport, FindsValuesWhateverTheirCase)
{
    const auto parsed = RegistryExport::parse(inKey("\"interval\"=dword:2\n"));
    ASSERT_TRUE(parsed);
    ASSERT_NE(parsed->find("Interval"), nullptr);
    EXPECT_EQ(parsed->find("Interval")->data, (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(parsed->find("Other"), nullptr);
}

TEST(RegistryExport, KeepsValuesAsWrittenAndRendersTheOnesSet)
{
    // The existing "interval" is rewritten in place with the set name's spelling, and the Blob
    // continuation is kept as written. New values are appended in the order they were set: a name
    // needing escapes is quoted, an empty name becomes @, and a Dword of two bytes is written as
    // hex(4), because dword: holds exactly four.
    auto values = RegistryExport::parse(inKey("\"Blob\"=hex:01,02,\\\n  03\n\"Interval\"=dword:1\n\"Name\"=\"x\"\n"));
    ASSERT_TRUE(values);
    ASSERT_TRUE(values->set("interval", ValueType::Dword, Bytes{0x1f, 0, 0, 0}));
    ASSERT_TRUE(values->set("BirthDate", ValueType::Binary, Bytes{0, 0, 0, 0, 0x60, 0xa7, 0xe2, 0x40}));
    ASSERT_TRUE(values->set("Odd \"\\", static_cast<ValueType>(7), Bytes{0x41, 0}));
    ASSERT_TRUE(values->set("", ValueType::Dword, Bytes{1, 2}));
    EXPECT_EQ(values->text(), inKey("\"Blob\"=hex:01,02,\\\n  03\n"
                                    "\"interval\"=dword:0000001f\n"
                                    "\"Name\"=\"x\"\n"
                                    "\"BirthDate\"=hex:00,00,00,00,60,a7,e2,40\n"
                                    "\"Odd \\\"\\\\\"=hex(7):41,00\n"
                                    "@=hex(4):01,02\n")
                                  + "\n");
}

TEST(RegistryExport, RefusesNamesWithLineBreaks)
{
    RegistryExport values;
    // A refused name adds no value.
    EXPECT_FALSE(values.set("A\nB", ValueType::Dword, Bytes{0, 0, 0, 0}));
    EXPECT_TRUE(values.values().empty());
}

} // namespace
} // namespace zelvano
