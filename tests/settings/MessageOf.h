#ifndef ZELVANO_TESTS_SETTINGS_MESSAGEOF_H
#define ZELVANO_TESTS_SETTINGS_MESSAGEOF_H

#include <stdexcept>
#include <string>

namespace zelvano {

/// @brief The message of the std::runtime_error that @p action throws; empty when it throws none.
template <typename Action> std::string messageOf(Action&& action)
{
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

} // namespace zelvano

#endif
