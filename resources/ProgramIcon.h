#ifndef ZELVANO_RESOURCES_PROGRAMICON_H
#define ZELVANO_RESOURCES_PROGRAMICON_H

#include <QIcon>

namespace zelvano {

/**
 * @brief The program's icon with every picture rendered from its drawing at build time
 * (16 to 256 pixels square), for the window's title bar and the task switchers.
 */
QIcon programIcon();

} // namespace zelvano

#endif
