/*
 * Chooses the settings store at build time: the registry key on Windows, and elsewhere a
 * FileSettingsKey on its default file, which userSettingsFile also reports.
 */
#include "settings/UserSettingsKey.h"

#ifdef _WIN32
#include "settings/WindowsSettingsKey.h"
#else
#include "settings/FileSettingsKey.h"
#endif

namespace zelvano {

std::unique_ptr<SettingsKey> makeUserSettingsKey()
{
#ifdef _WIN32
    return std::make_unique<WindowsSettingsKey>();
#else
    return std::make_unique<FileSettingsKey>(FileSettingsKey::defaultPath());
#endif
}

QString userSettingsFile()
{
#ifdef _WIN32
    return {};
#else
    return FileSettingsKey::defaultPath();
#endif
}

} // namespace zelvano
