#include "people/PersonName.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zelvano {
namespace {

std::string refusalOf(std::string_view name)
{
    try {
        checkedPersonName(name);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

std::string repeated(std::string_view part, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}

struct NameCase {
    const char* label;
    std::string input;
    std::string accepted; ///< the stored name; empty when refused
    const char* refusal;
};

class PersonNameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(PersonNameRules, AcceptTrimmedOrRefuseWithTheMessage)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(refusalOf(c.input), c.refusal);
    if (c.accepted.empty())
        return;
    EXPECT_EQ(checkedPersonName(c.input), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    PersonName, PersonNameRules,
    ::testing::Values(NameCase{"Plain", "Анна", "Анна", ""},
                      NameCase{"TrimsUnicodeSpace", "\u3000\t Boris\u00a0\u2003\n", "Boris", ""},
                      NameCase{"InnerSpaceKept", "Анна  Мария", "Анна  Мария", ""},
                      NameCase{"QuotesBackslashEmoji", "\"Ваня\" C:\\дом 🐢", "\"Ваня\" C:\\дом 🐢", ""},
                      NameCase{"Empty", "", "", "Имя не может быть пустым."},
                      NameCase{"OnlyWhiteSpace", " \u2028\u00a0\t", "", "Имя не может быть пустым."},
                      // Code points are counted, not bytes: 100 Cyrillic letters are 200 bytes.
                      NameCase{"HundredCodePoints", repeated("ж", 100), repeated("ж", 100), ""},
                      NameCase{"HundredAndOne", repeated("ж", 101), "", "Имя длиннее 100 знаков."},
                      NameCase{"HundredEmojiAndSpaces", " " + repeated("🐢", 100) + " ", repeated("🐢", 100), ""},
                      NameCase{"Tab", "Анна\tМария", "", "Имя содержит управляющий знак."},
                      NameCase{"Nul", std::string("A\0B", 3), "", "Имя содержит управляющий знак."},
                      NameCase{"Delete", "A\x7f", "", "Имя содержит управляющий знак."},
                      NameCase{"C1Control", "A\u0085B", "", "Имя содержит управляющий знак."},
                      NameCase{"LineSeparator", "A\u2028B", "", "Имя содержит управляющий знак."},
                      NameCase{"BrokenUtf8", "A\xd0", "", "Имя содержит знаки в неверной кодировке."},
                      NameCase{"Overlong", "\xc0\xaf", "", "Имя содержит знаки в неверной кодировке."},
                      NameCase{"Surrogate", "\xed\xa0\x80", "", "Имя содержит знаки в неверной кодировке."},
                      NameCase{"PastUnicode", "\xf4\x90\x80\x80", "", "Имя содержит знаки в неверной кодировке."}),
    [](const auto& info) { return std::string(info.param.label); });

struct FoldCase {
    const char* a;
    const char* b;
    bool same;
};

class PersonNameFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(PersonNameFolding, ComparesWithoutRegardToCase)
{
    const FoldCase& c = GetParam();
    EXPECT_EQ(samePersonName(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(samePersonName(c.b, c.a), c.same);
}

INSTANTIATE_TEST_SUITE_P(PersonName, PersonNameFolding,
                         ::testing::Values(FoldCase{"ANNA", "anna", true}, FoldCase{"АННА", "анна", true},
                                           FoldCase{"ЁЖИК", "ёжик", true}, FoldCase{"Ёжик", "Ежик", false},
                                           FoldCase{"ЀЅЏ", "ѐѕџ", true}, FoldCase{"ҐЄЇ", "ґєї", true},
                                           FoldCase{"ӁӜӸ", "ӂӝӹ", true}, FoldCase{"ÉLODIE ÇÀ", "élodie çà", true},
                                           FoldCase{"ŁÓDŹ ŽŸ", "łódź žÿ", true}, FoldCase{"ĹĽŃ", "ĺľń", true},
                                           FoldCase{"ΣΟΦΊΑ", "σοφία", true}, FoldCase{"ΟΔΥΣΣΕΥΣ", "οδυσσευς", true},
                                           FoldCase{"ΆΈΉΊΌΎΏ", "άέήίόύώ", true}, FoldCase{"ß", "ss", false},
                                           FoldCase{"×", "÷", false}, FoldCase{"Ǆ", "ǆ", false},
                                           FoldCase{"Anna", "Anna ", false}));

TEST(PersonName, DuplicateMessageQuotesTheName)
{
    EXPECT_EQ(duplicateNameMessage("Анна"), "Человек с именем «Анна» уже есть в списке.");
}

} // namespace
} // namespace zelvano
