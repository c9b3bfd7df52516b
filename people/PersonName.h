#ifndef ZELVANO_PEOPLE_PERSONNAME_H
#define ZELVANO_PEOPLE_PERSONNAME_H

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvano {

/// The most code points a person's name may have.
inline constexpr std::size_t MaxPersonNameLength = 100;

/**
 * @brief The name @p name as the list keeps it: valid UTF-8, with Unicode white space trimmed
 * from both ends, 1..MaxPersonNameLength code points and no control character (Cc, U+2028,
 * U+2029) left.
 *
 * Precondition: @p name is already in Unicode normalization form C; the callers with Qt
 * normalize it (QString::normalized) before it reaches here, so that one name has one spelling.
 * @throws Refusal InvalidUtf8, EmptyName, NameTooLong or ControlCharacter when the name is refused.
 */
std::string checkedPersonName(std::string_view name);

/**
 * @brief @p name with simple case folding applied to ASCII, Latin-1, Latin Extended-A, Greek
 * and Cyrillic (U+0400..U+04FF); other code points stay as they are. Two names are the same
 * person's when their folded forms are equal. @p name must be valid UTF-8.
 */
std::string foldedPersonName(std::string_view name);

/// @brief Whether @p a and @p b name one person: equal after foldedPersonName().
bool samePersonName(std::string_view a, std::string_view b);

} // namespace zelvano

#endif
