#ifndef ZELVANO_UI_PICTUREBUTTON_H
#define ZELVANO_UI_PICTUREBUTTON_H

#include "ui/Glyph.h"

#include <QPushButton>

namespace zelvano {

/**
 * @brief A push button that shows an 18 × 18 glyph to the left of its caption (and another
 * one while disabled), takes Enter when it has the focus, and keeps its glyph visible on the
 * face the style paints from the desktop's palette.
 *
 * A glyph ink that would not reach GraphicContrast against the face is shaded until it does
 * (readableShade); on the light palettes the glyphs were drawn for, nothing changes. The face is
 * measured again when the palette, the style or the size changes.
 */
class PictureButton final : public QPushButton {
    Q_OBJECT
public:
    PictureButton(const QString& text, Glyph normal, Glyph disabled, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showGlyph();
    /// The lightest and the darkest colour of the face behind the glyph, in every look it takes.
    QList<QColor> faceColours();

    Glyph m_normal;
    Glyph m_disabled;
};

} // namespace zelvano

#endif
