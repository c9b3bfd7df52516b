/*
 * Checks the name rules through tables of cases. Each NameCase feeds checkedPersonName, and
 * refusalOf captures the Refusal the call throws, if any, so one parameterised test covers
 * trimming, the 100 code point limit, control characters and malformed UTF-8. A second test pins
 * which RefusalCode values refusesName counts as a refused name. A folding table runs
 * samePersonName in both argument orders, so the comparison must ignore case and also be
 * symmetric.
 */
#include "people/PersonName.h"
#include "tests/support/RefusalOf.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zelvano {
namespace {

// Concatenates part times times, so a count of zero or less gives an empty string; it builds names
// right at and just past the length limit without long literals.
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
    // The exact refusal expected, compared by value, so a case that names a limit (HundredAndOne
    // passes 100) must match that too; nullopt means the input must be accepted.
    std::optional<Refusal> refusal;
};

class PersonNameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(PersonNameRules, AcceptTrimmedOrRefuseWithTheCode)
{
    const NameCase& c = GetParam();
    // refusalOf yields the thrown Refusal or nullopt, so an accepted input must compare equal to
    // nullopt before its stored form is checked below.
    EXPECT_EQ(refusalOf([&] { checkedPersonName(c.input); }), c.refusal);
    // An empty accepted marks a refused case, where calling checkedPersonName again would only
    // throw, so the value check is skipped.
    if (c.accepted.empty())
        return;
    EXPECT_EQ(checkedPersonName(c.input), c.accepted);
}

// The lambda turns each label into the test name, so labels must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PersonName, PersonNameRules,
    ::testing::Values(NameCase{"Plain", "Анна", "Анна", std::nullopt},
                      NameCase{"TrimsUnicodeSpace", "\u3000\t Boris\u00a0\u2003\n", "Boris", std::nullopt},
                      NameCase{"InnerSpaceKept", "Анна  Мария", "Анна  Мария", std::nullopt},
                      NameCase{"QuotesBackslashEmoji", "\"Ваня\" C:\\дом 🐢", "\"Ваня\" C:\\дом 🐢", std::nullopt},
                      NameCase{"Empty", "", "", Refusal(RefusalCode::EmptyName)},
                      NameCase{"OnlyWhiteSpace", " \u2028\u00a0\t", "", Refusal(RefusalCode::EmptyName)},
                      // Code points are counted, not bytes: 100 Cyrillic letters are 200 bytes.
                      NameCase{"HundredCodePoints", repeated("ж", 100), repeated("ж", 100), std::nullopt},
                      NameCase{"HundredAndOne", repeated("ж", 101), "", Refusal(RefusalCode::NameTooLong, {}, 100)},
                      NameCase{"HundredEmojiAndSpaces", " " + repeated("🐢", 100) + " ", repeated("🐢", 100),
                               std::nullopt},
                      NameCase{"Tab", "Анна\tМария", "", Refusal(RefusalCode::ControlCharacter)},
                      NameCase{"Nul", std::string("A\0B", 3), "", Refusal(RefusalCode::ControlCharacter)},
                      NameCase{"Delete", "A\x7f", "", Refusal(RefusalCode::ControlCharacter)},
                      NameCase{"C1Control", "A\u0085B", "", Refusal(RefusalCode::ControlCharacter)},
                      NameCase{"LineSeparator", "A\u2028B", "", Refusal(RefusalCode::ControlCharacter)},
                      NameCase{"BrokenUtf8", "A\xd0", "", Refusal(RefusalCode::InvalidUtf8)},
                      NameCase{"Overlong", "\xc0\xaf", "", Refusal(RefusalCode::InvalidUtf8)},
                      NameCase{"Surrogate", "\xed\xa0\x80", "", Refusal(RefusalCode::InvalidUtf8)},
                      NameCase{"PastUnicode", "\xf4\x90\x80\x80", "", Refusal(RefusalCode::InvalidUtf8)}),
    [](const auto& info) { return std::string(info.param.label); });

// What an import counts as a refused name; a full list or a listed name is none.
TEST(PersonName, OnlyTheNameRulesCodesRefuseAName)
{
    // All four name-rule codes must count as refused names; what() is streamed so a failure names
    // the code that broke.
    for (const RefusalCode code :
         {RefusalCode::InvalidUtf8, RefusalCode::EmptyName, RefusalCode::NameTooLong, RefusalCode::ControlCharacter})
        EXPECT_TRUE(refusesName(code)) << Refusal(code).what();
    // Every other code here, from duplicates and a full list to file-level refusals, must stay
    // outside that set; a code in neither loop goes unchecked.
    for (const RefusalCode code :
         {RefusalCode::DuplicateName, RefusalCode::DuplicateId, RefusalCode::NoSuchPerson, RefusalCode::ListFull,
          RefusalCode::NoVCards, RefusalCode::FileTooLarge, RefusalCode::UnreadableFile})
        EXPECT_FALSE(refusesName(code)) << Refusal(code).what();
}

struct FoldCase {
    const char* a;
    const char* b;
    // Whether samePersonName must treat a and b as one name.
    bool same;
};

class PersonNameFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(PersonNameFolding, ComparesWithoutRegardToCase)
{
    const FoldCase& c = GetParam();
    EXPECT_EQ(samePersonName(c.a, c.b), c.same) << c.a << " / " << c.b;
    // The arguments are swapped so the comparison must be symmetric; only the first check streams
    // both strings on failure.
    EXPECT_EQ(samePersonName(c.b, c.a), c.same);
}

// The pairs cover case folding across Latin, Cyrillic and Greek, and where folding must not join:
// Ё and Е stay distinct, ß does not expand to ss, × and ÷ differ, the titlecase Ǆ and its
// lowercase differ, and a trailing space makes two names differ, so samePersonName does no
// trimming.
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

} // namespace
} // namespace zelvano
