#ifndef ZELVANO_UI_READABLEGLYPH_H
#define ZELVANO_UI_READABLEGLYPH_H

#include "ui/Glyph.h"

#include <QObject>

#include <optional>

class QAbstractButton;
class QPixmap;

namespace zelvano {

/**
 * @brief Shows a glyph on a button so that it stays visible on the face the style paints from
 * the desktop's palette. A child of the button.
 *
 * A glyph none of whose colours reaches GraphicContrast against every shade of the face (plain
 * and hovered, and for a push button also as the default button) has each colour below it
 * shaded until it does (readableShade); a glyph that stands out as drawn, as on the light
 * palettes the glyphs were drawn for, is shown as drawn. The face is measured again, once per
 * pass of the event loop, when the button's palette, style or size changes.
 */
class ReadableGlyph final : public QObject {
    Q_OBJECT
public:
    /// Shows @p normal on @p button, and @p disabled (as drawn) while it is disabled.
    ReadableGlyph(QAbstractButton* button, Glyph normal, std::optional<Glyph> disabled = std::nullopt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Measures the face and shows the glyph readable on it, from the event loop.
    void measureSoon();
    void showGlyph(const QPixmap& normal);

    QAbstractButton* m_button;
    Glyph m_normal;
    std::optional<Glyph> m_disabled;
    bool m_measurePending = false; ///< a measure of the face is queued
};

} // namespace zelvano

#endif
