#ifndef ZELVANO_UI_SHORTCUTS_H
#define ZELVANO_UI_SHORTCUTS_H

class QWidget;

namespace zelvano {

class ChartCommands;

/**
 * @brief The main window's keys. Each runs what its button or menu item runs: Alt+Left and
 * Alt+Right a day back or forward, Alt+PgUp and Alt+PgDn a page, Alt+Home today, F3 and
 * Shift+F3 the next and previous critical day of the kind last chosen, Ctrl+S the save
 * button, Ctrl+P "Печать…", F1 help, Shift+F1 "Клавиши и возможности", Ctrl+Shift+C copying
 * the picture.
 *
 * Window-wide, and only for keys no control uses: a field that takes a key keeps it.
 */
void installShortcuts(QWidget* window, ChartCommands& commands);

} // namespace zelvano

#endif
