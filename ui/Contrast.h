#ifndef ZELVANO_UI_CONTRAST_H
#define ZELVANO_UI_CONTRAST_H

#include <QColor>
#include <QList>

namespace zelvano {

/// @brief The relative luminance of @p colour as WCAG 2 defines it, 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);
/// @brief The contrast ratio of two colours as WCAG 2 defines it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

/**
 * @brief @p colour where it reaches @p ratio against each of @p grounds; else the shade of it
 * nearest to it that does, mixed toward black on light grounds and toward white on dark ones.
 *
 * On a single ground, @p ratio up to 4.5 is always reached: black or white reaches at least 4.58
 * against any colour.
 */
QColor readableShade(const QColor& colour, const QList<QColor>& grounds, double ratio);

/// Text against its background (WCAG 1.4.3).
inline constexpr double TextContrast = 4.5;
/// A picture that a caption beside it explains, such as a button's glyph (WCAG 1.4.11).
inline constexpr double GraphicContrast = 3.0;

} // namespace zelvano

#endif
