#ifndef ZELVANO_CHART_LANGUAGE_H
#define ZELVANO_CHART_LANGUAGE_H

#include <string_view>

namespace zelvano {

/// @brief The language of the texts meant for people: Russian, the source language, or English.
enum class Language {
    Russian,
    English,
};

/// @brief A text for people in @p language: @p russian, the source text, or its @p english translation.
constexpr std::string_view inLanguage(Language language, std::string_view russian, std::string_view english) noexcept
{
    return language == Language::English ? english : russian;
}

} // namespace zelvano

#endif
