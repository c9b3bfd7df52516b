#ifndef ZELVANO_SETTINGS_SCOPEDKEY_H
#define ZELVANO_SETTINGS_SCOPEDKEY_H

#include "settings/SettingsKey.h"

namespace zelvano {

/// @brief Opens a SettingsKey for one scope and closes it when the scope ends, also by an exception.
class ScopedKey {
public:
    ScopedKey(SettingsKey& key, KeyAccess access) : m_key(key), m_open(key.open(access)) {}
    ~ScopedKey() { m_key.close(); }

    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    /// @brief Whether the opening succeeded.
    bool isOpen() const noexcept { return m_open; }

private:
    SettingsKey& m_key;
    bool m_open;
};

} // namespace zelvano

#endif
