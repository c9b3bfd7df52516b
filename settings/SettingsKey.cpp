#include "settings/SettingsKey.h"

#include "settings/ScopedKey.h"

namespace zelvano {

bool SettingsKey::transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step)
{
    const ScopedKey opened(*this, access);
    return opened.isOpen() && step(*this);
}

} // namespace zelvano
