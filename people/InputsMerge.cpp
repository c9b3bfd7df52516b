/*
 * Merges a person's inputs three ways, field by field, taking this copy's value only where it
 * differs from the value it read.
 */
#include "people/InputsMerge.h"

namespace zelvano {

namespace {

template <typename Value> Value merged(const Value& stored, const Value& base, const Value& mine)
{
    // Example: base 1990, mine 1990 and stored 1991 give 1991; mine 1992 gives 1992 whatever
    // stored holds.
    return mine == base ? stored : mine;
}

} // namespace

PersonInputs mergedInputs(const PersonInputs& stored, const PersonInputs& base, const PersonInputs& mine)
{
    PersonInputs result;
    result.birthDate = merged(stored.birthDate, base.birthDate, mine.birthDate);
    result.birthTime = merged(stored.birthTime, base.birthTime, mine.birthTime);
    for (const CycleKind kind : AllCycles)
        result.periods[kind] = merged(stored.periods[kind], base.periods[kind], mine.periods[kind]);
    return result;
}

} // namespace zelvano
