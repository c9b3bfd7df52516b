#ifndef ZELVANO_RESOURCES_HELPTEXT_H
#define ZELVANO_RESOURCES_HELPTEXT_H

#include <QStringList>

namespace zelvano {

/**
 * @brief The lines of the help text, as compiled into the program (":/help.txt", UTF-8).
 *
 * Each element is one line of the file without its line feed; each line is one paragraph
 * of the help window.
 */
QStringList helpTextLines();

} // namespace zelvano

#endif // ZELVANO_RESOURCES_HELPTEXT_H
