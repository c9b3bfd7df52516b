#ifndef ZELVANO_CHART_LANGUAGE_H
#define ZELVANO_CHART_LANGUAGE_H

namespace zelvano {

/// @brief The language of the texts meant for people: Russian, the source language, or English.
enum class Language {
    Russian,
    English,
};

} // namespace zelvano

#endif
