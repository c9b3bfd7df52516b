#include "ui/SpeedButton.h"

namespace zelvano {

SpeedButton::SpeedButton(Glyph glyph, const QString& hint, QWidget* parent) : QToolButton(parent)
{
    setIcon(glyphIcon(glyph));
    setIconSize(QSize(16, 16));
    setToolTip(hint);
    // Without text, the hint is what a screen reader says.
    setAccessibleName(hint);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace zelvano
