#ifndef ZELVANO_PEOPLE_IMPORTSUMMARY_H
#define ZELVANO_PEOPLE_IMPORTSUMMARY_H

#include "people/SkipReason.h"

#include <cstddef>
#include <string>

namespace zelvano {

/**
 * @brief The one message that reports an import: how many people were added and how many
 * cards were skipped, by reason, with the contacts the caller left out because their names
 * were already in the list counted as @p alreadyListed.
 *
 * "Добавлено людей: 3. Пропущено карточек: 2 (без года рождения: 1, уже в списке: 1)."; the
 * second sentence only when a card was skipped, the reasons in a fixed order, zeros left out.
 */
std::string importSummary(std::size_t added, const SkipCounts& skipped, std::size_t alreadyListed);

} // namespace zelvano

#endif
