#include "ui/SpeedButton.h"

#include "ui/ReadableGlyph.h"

namespace zelvano {

SpeedButton::SpeedButton(Glyph glyph, const QString& hint, QWidget* parent) : QToolButton(parent)
{
    new ReadableGlyph(this, glyph);
    setIconSize(QSize(16, 16));
    setToolTip(hint);
    // Without text, the hint is what a screen reader says.
    setAccessibleName(hint);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace zelvano
