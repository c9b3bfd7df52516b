#ifndef ZELVANO_SETTINGS_USERSETTINGSKEY_H
#define ZELVANO_SETTINGS_USERSETTINGSKEY_H

#include "settings/SettingsKey.h"

#include <QString>

#include <memory>

namespace zelvano {

/// @brief The current user's settings key: `HKEY_CURRENT_USER\Software\Zelvano` in the
/// registry on Windows, the file FileSettingsKey::defaultPath() elsewhere. Not yet open.
std::unique_ptr<SettingsKey> makeUserSettingsKey();

/// @brief The file behind makeUserSettingsKey(); empty on Windows, where the key is the registry's.
QString userSettingsFile();

} // namespace zelvano

#endif
