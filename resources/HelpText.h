#ifndef ZELVANO_RESOURCES_HELPTEXT_H
#define ZELVANO_RESOURCES_HELPTEXT_H

#include "chart/Language.h"

#include <QStringList>

namespace zelvano {

/**
 * @brief The lines of the help text in @p language, as compiled into the program
 * (":/help.txt" in Russian, ":/help_en.txt" in English; UTF-8).
 *
 * Each element is one line of the file without its line feed; each line is one paragraph
 * of the help window.
 */
QStringList helpTextLines(Language language);

/**
 * @brief The lines of the text "Клавиши и возможности" in @p language, as compiled into the
 * program (":/keys.txt" in Russian, ":/keys_en.txt" in English; UTF-8), one paragraph each.
 */
QStringList keysTextLines(Language language);

} // namespace zelvano

#endif // ZELVANO_RESOURCES_HELPTEXT_H
