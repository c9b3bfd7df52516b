#ifndef ZELVANO_SETTINGS_STOREFAILURE_H
#define ZELVANO_SETTINGS_STOREFAILURE_H

#include <stdexcept>

namespace zelvano {

/**
 * @brief The settings store could not be written (a full disk, a lock held too long, a file the
 * user may not change): an internal failure, told apart from a refusal of what the user asked,
 * which the user can mend and try again.
 */
class StoreFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zelvano

#endif
