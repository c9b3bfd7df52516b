#ifndef ZELVANO_UI_HELP_H
#define ZELVANO_UI_HELP_H

#include "ui/TextWindow.h"

namespace zelvano {

/**
 * @brief The help window "Справка": the explanatory text about biorhythms in the read-only view
 * `RichEdit1`.
 *
 * Created hidden at start-up and kept until the program ends; present() is what "Справка" does.
 * Its frame's top-left corner starts at 192, 114 on the screen and its client area at 569 × 341,
 * the window manager adding its frame around it.
 */
class THelpForm : public TextWindow {
    Q_OBJECT

public:
    THelpForm();
};

} // namespace zelvano

#endif // ZELVANO_UI_HELP_H
