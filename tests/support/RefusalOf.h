#ifndef ZELVANO_TESTS_SUPPORT_REFUSALOF_H
#define ZELVANO_TESTS_SUPPORT_REFUSALOF_H

#include "people/Refusal.h"

#include <optional>
#include <ostream>

namespace zelvano {

/// @brief The Refusal that @p action throws; none when it throws none.
template <typename Action> std::optional<Refusal> refusalOf(Action&& action)
{
    try {
        action();
    } catch (const Refusal& refusal) {
        return refusal;
    }
    return std::nullopt;
}

/// GoogleTest's printer for a refusal in a failed expectation: its code and arguments.
inline void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.what() << "('" << refusal.subject() << "', " << refusal.number() << ')';
}

} // namespace zelvano

#endif
