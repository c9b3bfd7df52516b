#include "settings/SettingsKey.h"

#include "settings/ScopedKey.h"

namespace zelvano {

bool SettingsKey::transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step)
{
    // Nested in a step that holds this key open: closing it here would fail the outer step's
    // later writes.
    if (const std::optional<KeyAccess> opened = openAccess())
        return (access == KeyAccess::Read || *opened == KeyAccess::Full) && step(*this);
    const ScopedKey scoped(*this, access);
    return scoped.isOpen() && step(*this);
}

} // namespace zelvano
