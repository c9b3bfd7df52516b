#ifndef ZELVANO_RESOURCES_UILANGUAGE_H
#define ZELVANO_RESOURCES_UILANGUAGE_H

#include "chart/Language.h"

#include <QStringList>

namespace zelvano {

/**
 * @brief The language for a desktop whose preferred languages are @p uiLanguages (BCP 47 names,
 * most preferred first): English when the first is English, Russian for every other one.
 */
Language languageOf(const QStringList& uiLanguages);

/**
 * @brief The language the program speaks in this session: languageOf() the system locale's
 * languages, but Russian whenever the messages locale is C or POSIX.
 *
 * The messages locale is the first set one of LC_ALL, LC_MESSAGES and LANG. Under C or POSIX
 * the LANGUAGE list is ignored, as gettext does; Qt alone would follow it.
 */
Language systemLanguage();

} // namespace zelvano

#endif // ZELVANO_RESOURCES_UILANGUAGE_H
