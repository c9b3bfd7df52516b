#include "people/ImportSummary.h"

#include <array>
#include <string_view>
#include <utility>

namespace zelvano {

namespace {

// clang-format off
constexpr std::array<std::pair<SkipReason, std::string_view>, SkipReasonCount> ReasonLabels = {{
    {SkipReason::NoBirthday, "без дня рождения"},
    {SkipReason::NoBirthYear, "без года рождения"},
    {SkipReason::BadBirthday, "с неверной датой рождения"},
    {SkipReason::NoName, "без имени"},
    {SkipReason::BadName, "с недопустимым именем"},
    {SkipReason::UnknownCharset, "в неизвестной кодировке"},
    {SkipReason::BadText, "с искажённым текстом"},
    {SkipReason::Unfinished, "незавершённых"},
}};
// clang-format on

void appendCount(std::string& text, std::string_view label, std::size_t count)
{
    if (count == 0)
        return;
    if (!text.ends_with('('))
        text += ", ";
    text += label;
    text += ": ";
    text += std::to_string(count);
}

} // namespace

std::string importSummary(std::size_t added, const SkipCounts& skipped, std::size_t alreadyListed)
{
    std::string text = "Добавлено людей: " + std::to_string(added) + ".";
    const std::size_t total = skipped.total() + alreadyListed;
    if (total == 0)
        return text;
    text += " Пропущено карточек: " + std::to_string(total) + " (";
    for (const auto& [reason, label] : ReasonLabels)
        appendCount(text, label, skipped.count(reason));
    appendCount(text, "уже в списке", alreadyListed);
    return text + ").";
}

} // namespace zelvano
