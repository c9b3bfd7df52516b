#ifndef ZELVANO_UI_SPEEDBUTTON_H
#define ZELVANO_UI_SPEEDBUTTON_H

#include "ui/Glyph.h"

#include <QToolButton>

namespace zelvano {

/**
 * @brief A raised button without text that shows a 16 × 16 glyph and a hint, never takes the
 * focus, and acts (clicked()) when the mouse button is released over it. The hint is its
 * accessible name.
 */
class SpeedButton final : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(Glyph glyph, const QString& hint, QWidget* parent = nullptr);
};

} // namespace zelvano

#endif
