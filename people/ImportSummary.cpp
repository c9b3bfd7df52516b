/*
 * Builds the one-line import report from ImportCounts in Russian or English. The report has a
 * sentence for the people added, then a sentence for the cards skipped with a breakdown in
 * parentheses, then a sentence for time-zone conversions. Both languages fill the same
 * SummaryTexts layout, so importSummary picks a table and the same code formats either one;
 * appendCount writes each nonzero count into the parentheses.
 */
#include "people/ImportSummary.h"

#include <array>
#include <string_view>

namespace zelvano {

namespace {

struct SummaryTexts {
    std::string_view added;
    std::string_view skipped;
    // The labels follow SkipReason's order and the array has SkipReasonCount slots, so a new
    // reason needs a label at the same place in both tables.
    std::array<std::string_view, SkipReasonCount> reasons; ///< indexed by SkipReason
    std::string_view alreadyListed;
    std::string_view zoneConverted;
};

// clang-format off
constexpr SummaryTexts RussianTexts{
    "Добавлено людей: ",
    "Пропущено карточек: ",
    {"без дня рождения", "без года рождения", "с неполной датой рождения", "с неверной датой рождения",
     "без имени", "с недопустимым именем", "в неизвестной кодировке", "с искажённым текстом", "незавершённых"},
    "уже в списке",
    "Карточек с пересчётом часового пояса: ",
};

constexpr SummaryTexts EnglishTexts{
    "People added: ",
    "Cards skipped: ",
    {"without a birthday", "without a birth year", "with an incomplete birth date", "with a wrong birth date",
     "without a name", "with a name not allowed", "in an unknown character set", "with garbled text", "unfinished"},
    "already in the list",
    "Cards with the time zone converted: ",
};
// clang-format on

void appendCount(std::string& text, std::string_view label, std::size_t count)
{
    // Zero counts are left out, so the parentheses list only the reasons that occurred.
    if (count == 0)
        return;
    // Only the first entry directly follows the opening parenthesis; every later entry is preceded
    // by a comma.
    if (!text.ends_with('('))
        text += ", ";
    text += label;
    text += ": ";
    text += std::to_string(count);
}

} // namespace

std::string importSummary(const ImportCounts& counts, Language language)
{
    const SummaryTexts& texts = language == Language::English ? EnglishTexts : RussianTexts;
    std::string text = std::string(texts.added) + std::to_string(counts.added) + ".";
    // alreadyListed is added to the skip reasons' total, so "2 (…: 1, …: 1)" sums to the figure
    // shown. Since total > 0, at least one appendCount call writes something and the parentheses
    // are never empty.
    if (const std::size_t total = counts.skipped.total() + counts.alreadyListed; total > 0) {
        text += " " + std::string(texts.skipped) + std::to_string(total) + " (";
        for (std::size_t reason = 0; reason < SkipReasonCount; ++reason)
            appendCount(text, texts.reasons[reason], counts.skipped.count(static_cast<SkipReason>(reason)));
        appendCount(text, texts.alreadyListed, counts.alreadyListed);
        text += ").";
    }
    if (counts.zoneConverted > 0)
        text += " " + std::string(texts.zoneConverted) + std::to_string(counts.zoneConverted) + ".";
    return text;
}

} // namespace zelvano
