/*
 * Keeps each applied interval within MinInterval..MaxInterval, so a stored 500 reaches FieldValues
 * as 366.
 */
#include "settings/StoredInputs.h"

#include <algorithm>

namespace zelvano {

void StoredInputs::applyInterval(std::int32_t days)
{
    FieldValues::applyInterval(std::clamp<std::int32_t>(days, MinInterval, MaxInterval));
}

} // namespace zelvano
