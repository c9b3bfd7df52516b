/*
 * Checks the help and key texts for each language. It covers the Russian help text's 84 lines, its
 * eight indented passages and closing source lines, and the length and encoding limits on every
 * line. It also checks how the interface language is chosen from the system's list, and that the
 * English texts keep the Russian layout and key names.
 */
#include "resources/HelpText.h"
#include "resources/UiLanguage.h"

#include <gtest/gtest.h>

#include <set>

namespace zelvano::tests {
namespace {

// One-based numbers of the lines that open a passage.
const std::set<qsizetype> passageStarts = {1, 5, 14, 28, 39, 47, 65, 70};
// Five spaces: the indent that opens a passage.
const QString indent(5, u' ');

TEST(HelpTextTest, HasEightPassagesEachStartingOnItsLineWithAnIndent)
{
    const QStringList lines = helpTextLines(Language::Russian);
    ASSERT_EQ(lines.size(), 84);
    for (qsizetype number = 1; number <= 80; ++number) {
        const QString& line = lines[number - 1];
        SCOPED_TRACE(testing::Message() << "line " << number << ": " << line.toStdString());
        ASSERT_FALSE(line.trimmed().isEmpty());
        if (passageStarts.count(number) != 0) {
            EXPECT_TRUE(line.startsWith(indent));
            // The indent is exactly five spaces, so the sixth character must be text.
            EXPECT_FALSE(line[5].isSpace());
        } else {
            // Every other body line starts in its first column.
            EXPECT_FALSE(line[0].isSpace());
        }
    }
}

TEST(HelpTextTest, EndsWithTheSourceLines)
{
    const QStringList lines = helpTextLines(Language::Russian);
    ASSERT_EQ(lines.size(), 84);
    // A blank line, the lead-in, another blank line, then the source itself on the last line.
    EXPECT_EQ(lines[80], QString());
    EXPECT_EQ(lines[81], QStringLiteral("Приведен фрагмент из книги:"));
    EXPECT_EQ(lines[82], QString());
    EXPECT_FALSE(lines[83].trimmed().isEmpty());
    EXPECT_FALSE(lines[83][0].isSpace());
}

TEST(HelpTextTest, EveryLineIsCleanUtf8OfAtMostSeventyNineCharacters)
{
    const QStringList lines = helpTextLines(Language::Russian);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        SCOPED_TRACE(testing::Message() << "line " << i + 1 << ": " << line.toStdString());
        // QString::size counts UTF-16 code units, so 79 limits the string's length, not its bytes.
        EXPECT_LE(line.size(), 79);
        // A file saved in another encoding decodes to replacement characters.
        EXPECT_FALSE(line.contains(QChar::ReplacementCharacter));
        EXPECT_FALSE(line.contains(u'\r'));
    }
}

struct LanguageCase {
    QStringList uiLanguages;
    Language expected;
};

class LanguageChoice : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageChoice, EnglishOnlyWhenTheFirstLanguageIsEnglish)
{
    EXPECT_EQ(languageOf(GetParam().uiLanguages), GetParam().expected)
        << GetParam().uiLanguages.join(u',').toStdString();
}

// Only the first entry decides: English there, in any region, picks English; German before
// English, C, an unlisted language or an empty list all give Russian.
INSTANTIATE_TEST_SUITE_P(UiLanguages, LanguageChoice,
                         testing::Values(LanguageCase{{"en-US", "en-Latn-US", "en"}, Language::English},
                                         LanguageCase{{"en-GB"}, Language::English},
                                         LanguageCase{{"en"}, Language::English},
                                         LanguageCase{{"ru-RU", "ru"}, Language::Russian},
                                         LanguageCase{{"de-DE", "en-US"}, Language::Russian},
                                         LanguageCase{{"C"}, Language::Russian},
                                         LanguageCase{{"eo"}, Language::Russian}, LanguageCase{{}, Language::Russian}));

TEST(EnglishHelpText, KeepsTheLayoutOfTheRussianText)
{
    const QStringList lines = helpTextLines(Language::English);
    ASSERT_GE(lines.size(), 5);
    // The English lines must differ from the Russian ones, so a plain copy of the Russian text
    // fails.
    EXPECT_NE(lines, helpTextLines(Language::Russian));
    qsizetype passages = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        SCOPED_TRACE(testing::Message() << "line " << i + 1 << ": " << line.toStdString());
        EXPECT_LE(line.size(), 79);
        EXPECT_FALSE(line.contains(QChar::ReplacementCharacter));
        // A passage starts with a line indented by exactly five spaces, as in the Russian text.
        passages += line.startsWith(indent) && !line[5].isSpace();
    }
    EXPECT_EQ(passages, 8) << "the Russian text's eight passages";
    // The closing lines sit the same distance from the end as in the Russian text: blank, lead-in,
    // blank, source.
    EXPECT_EQ(lines[lines.size() - 4], QString());
    EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("Quoted from the book:"));
    EXPECT_EQ(lines[lines.size() - 2], QString());
}

// The English text is a translation of the Russian one: line for line, and in the first section,
// the keys, the same keys before each dash.
TEST(KeysText, EnglishKeepsTheLinesAndKeysOfTheRussianText)
{
    const QStringList russian = keysTextLines(Language::Russian);
    const QStringList english = keysTextLines(Language::English);
    ASSERT_GE(russian.size(), 20);
    ASSERT_EQ(english.size(), russian.size());
    const QString dash = QStringLiteral(" — ");
    bool inKeys = true;
    for (qsizetype i = 1; i < russian.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i + 1 << ": " << english[i].toStdString());
        EXPECT_EQ(english[i].isEmpty(), russian[i].isEmpty());
        EXPECT_FALSE(english[i].contains(QChar::ReplacementCharacter));
        EXPECT_FALSE(russian[i].contains(QChar::ReplacementCharacter));
        // The keys section ends at the first blank Russian line and stays ended, so only the lines
        // before it must contain the dash.
        inKeys = inKeys && !russian[i].isEmpty();
        if (inKeys) {
            ASSERT_TRUE(russian[i].contains(dash));
            // section(dash, 0, 0) is the text before the first dash, which must match in both
            // languages.
            EXPECT_EQ(english[i].section(dash, 0, 0).toStdString(), russian[i].section(dash, 0, 0).toStdString());
        }
    }
}

} // namespace
} // namespace zelvano::tests
