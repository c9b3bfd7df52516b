#ifndef ZELVANO_SETTINGS_USERSETTINGSKEY_H
#define ZELVANO_SETTINGS_USERSETTINGSKEY_H

#include "settings/SettingsKey.h"

#include <memory>

namespace zelvano {

/// @brief The current user's settings key: `HKEY_CURRENT_USER\Software\Zelvano` in the
/// registry on Windows, the file FileSettingsKey::defaultPath() elsewhere. Not yet open.
std::unique_ptr<SettingsKey> makeUserSettingsKey();

} // namespace zelvano

#endif
