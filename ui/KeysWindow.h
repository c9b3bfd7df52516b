#ifndef ZELVANO_UI_KEYSWINDOW_H
#define ZELVANO_UI_KEYSWINDOW_H

#include "ui/TextWindow.h"

#include <QKeySequence>

namespace zelvano {

/**
 * @brief "Клавиши и возможности": the keys of the main window and what the program does beside
 * the chart (people, comparison, marks, reminders, outputs, where the settings live), as fixed
 * text in the reader's language.
 *
 * Opened from the chart's context menu and by key(); made hidden, like the help window.
 */
class KeysWindow final : public TextWindow {
    Q_OBJECT

public:
    KeysWindow();

    /// The key that opens the window from the main window: Shift+F1, beside F1 for help.
    static QKeySequence key();
    /// The window's title, also the context menu's item for it.
    static QString title();
};

} // namespace zelvano

#endif // ZELVANO_UI_KEYSWINDOW_H
