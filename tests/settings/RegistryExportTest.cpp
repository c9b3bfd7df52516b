#include "settings/RegistryExport.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view Head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zelvano]\n";

struct Expected {
    std::string name;
    std::uint32_t type;
    Bytes data;
};

struct ParseCase {
    const char* what;
    std::string text;
    std::vector<Expected> values;
};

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

const std::pair<const char*, std::string> Rejected[] = {
    {"empty", ""},
    {"another header", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zelvano]\n"},
    {"garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
    {"another key", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=dword:1\n"},
    {"a subkey", inKey("[HKEY_CURRENT_USER\\Software\\Zelvano\\Sub]\n")},
    {"a value before the key", "REGEDIT4\n\"A\"=dword:1\n"},
    {"a cut name", inKey("\"Interv")},
    {"a cut string", inKey("\"A\"=\"abc\n")},
    {"a cut continuation", inKey("\"A\"=hex:00,01,\\\n")},
    {"a missing =", inKey("\"A\" dword:1\n")},
    {"a deletion", inKey("\"A\"=-\n")},
    {"an unknown escape", inKey("\"A\\n\"=dword:1\n")},
    {"text after a string", inKey("\"A\"=\"x\" y\n")},
    {"a dword of nine digits", inKey("\"A\"=dword:000000001\n")},
    {"a dword that is no hex", inKey("\"A\"=dword:0x1f\n")},
    {"a byte of three digits", inKey("\"A\"=hex:001\n")},
    {"a trailing comma", inKey("\"A\"=hex:00,\n")},
    {"a type without its bracket", inKey("\"A\"=hex(7:00\n")},
    {"an unknown type", inKey("\"A\"=qword:1\n")},
};
// clang-format on

TEST(RegistryExport, ParsesTheValuesOfTheKey)
{
    for (const ParseCase& c : ParseCases) {
        const auto parsed = RegistryExport::parse(c.text);
        ASSERT_TRUE(parsed) << c.what;
        ASSERT_EQ(parsed->values().size(), c.values.size()) << c.what;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const RegistryValue& v = parsed->values()[i];
            EXPECT_EQ(v.name, c.values[i].name) << c.what;
            EXPECT_EQ(static_cast<std::uint32_t>(v.type), c.values[i].type) << c.what;
            EXPECT_EQ(v.data, c.values[i].data) << c.what;
        }
        // Written out and read again, every value comes back the same.
        const auto again = RegistryExport::parse(parsed->text());
        ASSERT_TRUE(again) << c.what;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(again->values()[i].type, parsed->values()[i].type) << c.what;
            EXPECT_EQ(again->values()[i].data, parsed->values()[i].data) << c.what;
        }
    }
}

TEST(RegistryExport, RejectsTextNotInTheFormat)
{
    for (const auto& [what, text] : Rejected)
        EXPECT_FALSE(RegistryExport::parse(text)) << what;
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
    EXPECT_FALSE(values.set("A\nB", ValueType::Dword, Bytes{0, 0, 0, 0}));
    EXPECT_TRUE(values.values().empty());
}

} // namespace
} // namespace zelvano
