#ifndef ZELVANO_UI_GLYPH_H
#define ZELVANO_UI_GLYPH_H

#include <QIcon>
#include <QPixmap>

namespace zelvano {

/// @brief The button pictures of the main window (resources/glyphs, compiled in).
enum class Glyph {
    DayBack,      ///< 16 × 16, blue arrow pointing left
    DayForward,   ///< 16 × 16, blue arrow pointing right
    PageBack,     ///< 16 × 16, page with an arrow pointing left
    PageForward,  ///< 16 × 16, page with an arrow pointing right
    Printer,      ///< 16 × 16
    Diskette,     ///< 16 × 16
    Help,         ///< 18 × 18, question mark
    HelpDisabled, ///< 18 × 18
    Ok,           ///< 18 × 18, green check mark
    OkDisabled,   ///< 18 × 18
    SpinUp,       ///< 9 × 6, black arrow pointing up
    SpinDown,     ///< 9 × 6, black arrow pointing down
};

/**
 * @brief The picture @p glyph, with every pixel of the colour of its bottom-left pixel made
 * transparent.
 */
QPixmap glyphPixmap(Glyph glyph);
/**
 * @brief glyphPixmap(@p glyph) where one of its colours reaches @p ratio against each of
 * @p grounds; else the picture with each of its colours below @p ratio shaded until it reaches
 * it (readableShade).
 */
QPixmap glyphPixmap(Glyph glyph, const QList<QColor>& grounds, double ratio);

} // namespace zelvano

#endif
