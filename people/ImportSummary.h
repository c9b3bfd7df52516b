#ifndef ZELVANO_PEOPLE_IMPORTSUMMARY_H
#define ZELVANO_PEOPLE_IMPORTSUMMARY_H

#include "chart/Language.h"
#include "people/SkipReason.h"

#include <cstddef>
#include <string>

namespace zelvano {

/// What an import of contacts did.
struct ImportCounts {
    std::size_t added = 0;
    SkipCounts skipped;
    std::size_t alreadyListed = 0; ///< contacts left out because their names were already in the list
    std::size_t zoneConverted = 0; ///< cards whose birth moment was moved from their zone into the local one
};

/**
 * @brief The one message that reports an import: how many people were added, how many cards
 * were skipped, by reason, and how many birth moments were moved into the local time zone.
 *
 * "Добавлено людей: 3. Пропущено карточек: 2 (без года рождения: 1, уже в списке: 1).
 * Карточек с пересчётом часового пояса: 1."; the second sentence only when a card was
 * skipped, the reasons in a fixed order, zeros left out; the third only when a card was
 * converted.
 */
std::string importSummary(const ImportCounts& counts, Language language);

} // namespace zelvano

#endif
