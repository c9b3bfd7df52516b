#ifndef ZELVANO_PEOPLE_INPUTSMERGE_H
#define ZELVANO_PEOPLE_INPUTSMERGE_H

#include "people/Person.h"

#include <cstdint>

namespace zelvano {

/// @brief One copy's change of a person's inputs: what it read for them and what it holds now.
struct InputsEdit {
    std::uint32_t id = 0;
    PersonInputs base; ///< the inputs as this copy last read or stored them
    PersonInputs mine; ///< the inputs this copy holds for them now
};

/**
 * @brief A three-way merge of a person's inputs, value by value (birth date, birth time, each
 * period): a value this copy changed since it read it (@p mine differs from @p base) is this
 * copy's, every other value is @p stored's, as another copy may have written it meanwhile.
 *
 * So a copy that only looked at a person changes nothing of theirs, and two copies that changed
 * different values of one person keep both changes.
 */
PersonInputs mergedInputs(const PersonInputs& stored, const PersonInputs& base, const PersonInputs& mine);

} // namespace zelvano

#endif
