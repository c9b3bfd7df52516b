#ifndef ZELVANO_UI_FIELDACCESSIBLE_H
#define ZELVANO_UI_FIELDACCESSIBLE_H

namespace zelvano {

/**
 * @brief Has the program's own line edits (the period and interval fields) reach the
 * accessibility bridge through an interface that reports their text as one attribute run.
 *
 * Qt 6.4's line-edit interface reports every offset's text attributes as an empty run (start =
 * end = offset). Orca builds the line it speaks from those runs and loses the last character:
 * "23.688 selected" for 23.6884. Everything else is as Qt's own interface does it. Installed
 * once; later calls do nothing.
 */
void installFieldAccessible();

} // namespace zelvano

#endif
