#ifndef ZELVANO_TESTS_EXPORT_ERRORMESSAGE_H
#define ZELVANO_TESTS_EXPORT_ERRORMESSAGE_H

#include <functional>
#include <stdexcept>
#include <string>

namespace zelvano::test {

/// The message of the error @p action fails with, or "(no error)".
inline std::string errorMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace zelvano::test

#endif
