#ifndef ZELVANO_UI_LOCALBIRTHMOMENT_H
#define ZELVANO_UI_LOCALBIRTHMOMENT_H

#include "people/VCardBirthday.h"

#include <optional>

namespace zelvano {

struct Contact;

/**
 * @brief A contact's birth date and time of day in this computer's time zone (the returned
 * moment names no zone): as the card writes them when it gives no zone, else its moment
 * moved from the card's zone into the local one. nullopt when the local date falls outside
 * EarliestBirthYear..LatestBirthYear, which the birth-date field cannot show.
 */
std::optional<BirthMoment> localBirthMoment(const Contact& contact);

} // namespace zelvano

#endif
