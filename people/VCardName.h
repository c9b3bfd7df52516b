#ifndef ZELVANO_PEOPLE_VCARDNAME_H
#define ZELVANO_PEOPLE_VCARDNAME_H

#include "people/SkipReason.h"
#include "people/VCardLines.h"

#include <string>
#include <variant>

namespace zelvano {

/// The longest name, in code points.
inline constexpr std::size_t MaxNameLength = 100;

/**
 * @brief A card's name from its FN line @p fn, else from its N line @p n (either may be
 * null), as readVCard() describes it; or why there is none.
 *
 * A line whose text cannot be decoded is passed over for the other one, and the first such
 * failure (UnknownCharset, BadText) is the reason when neither gives a name; NoName when
 * both are missing or empty. BadName when the name taken holds a control character or is
 * longer than MaxNameLength.
 */
std::variant<std::string, SkipReason> readName(const ContentLine* fn, const ContentLine* n);

} // namespace zelvano

#endif
