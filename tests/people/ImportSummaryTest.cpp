/*
 * Table test of the import summary text. Each row lists the skip reasons one card at a time. Those
 * reasons are counted into SkipCounts and passed to importSummary together with the added,
 * already-listed and zone-converted counts. The resulting sentence must match exactly, in the
 * row's language.
 */
#include "people/ImportSummary.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

// The defaults of no zone conversions and Russian let most rows leave the last two fields out.
struct SummaryCase {
    std::size_t added;
    std::vector<SkipReason> skipped;
    std::size_t alreadyListed;
    std::string_view message;
    std::size_t zoneConverted = 0;
    Language language = Language::Russian;
};

TEST(ImportSummary, CountsTheAddedTheSkippedByReasonAndTheConverted)
{
    // The rows show the rules for the text. Already-listed cards count among the skipped: 0
    // reasons plus 2 listed gives "Пропущено карточек: 2". The reasons are ordered by their own
    // count, then by a fixed order that does not depend on input order, with "уже в списке" last.
    // A zero count leaves out its whole sentence.
    const SummaryCase cases[] = {
        {3, {}, 0, "Добавлено людей: 3."},
        {0, {}, 0, "Добавлено людей: 0."},
        {3,
         {SkipReason::NoName, SkipReason::NoBirthYear},
         0,
         "Добавлено людей: 3. Пропущено карточек: 2 (без года рождения: 1, без имени: 1)."},
        {1, {}, 2, "Добавлено людей: 1. Пропущено карточек: 2 (уже в списке: 2)."},
        {0,
         {SkipReason::Unfinished, SkipReason::BadText, SkipReason::UnknownCharset, SkipReason::BadName,
          SkipReason::NoName, SkipReason::BadBirthday, SkipReason::NoBirthYear, SkipReason::NoBirthday,
          SkipReason::NoBirthday},
         1,
         "Добавлено людей: 0. Пропущено карточек: 10 (без дня рождения: 2, без года рождения: 1, с неверной датой "
         "рождения: 1, без имени: 1, с недопустимым именем: 1, в неизвестной кодировке: 1, с искажённым текстом: 1, "
         "незавершённых: 1, уже в списке: 1)."},
        {2,
         {SkipReason::IncompleteBirthday, SkipReason::BadBirthday},
         0,
         "Добавлено людей: 2. Пропущено карточек: 2 (с неполной датой рождения: 1, с неверной датой рождения: 1). "
         "Карточек с пересчётом часового пояса: 3.",
         3},
        {1, {}, 0, "Добавлено людей: 1. Карточек с пересчётом часового пояса: 1.", 1},
        {2,
         {SkipReason::IncompleteBirthday, SkipReason::NoBirthYear},
         1,
         "People added: 2. Cards skipped: 3 (without a birth year: 1, with an incomplete birth date: 1, already in "
         "the list: 1). Cards with the time zone converted: 2.",
         2,
         Language::English},
    };
    for (const SummaryCase& c : cases) {
        SkipCounts skipped;
        // Repeated reasons add up: NoBirthday given twice is reported as 2.
        for (SkipReason reason : c.skipped)
            skipped.add(reason);
        // The braces fill the summary in the order added, skipped, already listed, zone converted.
        EXPECT_EQ(importSummary({c.added, skipped, c.alreadyListed, c.zoneConverted}, c.language), c.message);
    }
}

} // namespace
} // namespace zelvano
