#ifndef ZELVANO_CHART_CHARTCANVAS_H
#define ZELVANO_CHART_CHARTCANVAS_H

#include "chart/Rgb.h"

#include <string_view>

namespace zelvano {

enum class BrushStyle { Solid, Clear };

/**
 * @brief The drawing surface the chart is drawn on, with GDI-like semantics.
 *
 * Coordinates are integer pixels, origin top left, y downwards. Texts are UTF-8.
 * - Rectangle fills with the brush and outlines with the pen; right and bottom edges exclusive.
 * - Ellipse does the same for the ellipse inscribed in that box, aliased: it covers the pixels whose
 *   centres lie within it, and its outline is those of them with an uncovered 4-neighbour.
 * - A clear brush leaves the inside of rectangles and ellipses as it was.
 * - LineTo draws a 1-pixel line with the pen and does not paint its end point.
 * - A dashed pen paints the pixels of its lines in turns of `dash` painted and `gap` left out,
 *   counted along the path from the last MoveTo or SetPenDash: pixel i of the path (each line's
 *   pixels but its end point, in drawing order) is painted when i mod (dash + gap) < dash. So a
 *   curve drawn as many LineTo calls keeps its rhythm, and the same calls made again on a band
 *   of the picture give that band's pixels of the whole picture.
 * - TextOut puts the text's top-left corner at (x, y) on an opaque background of the brush colour.
 * - Font height > 0 is the cell height in pixels (internal leading included); 0 is the surface default.
 */
class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    virtual void SetBrushColor(Rgb color) = 0;
    virtual void SetBrushStyle(BrushStyle style) = 0;
    virtual void SetPenColor(Rgb color) = 0;
    /// Dashes lines from now on; both lengths in pixels, at least 1. Starts the pattern afresh.
    virtual void SetPenDash(int dash, int gap) = 0;
    /// Lines from now on are solid, as on a new canvas.
    virtual void SetPenSolid() = 0;
    virtual void SetFontName(std::string_view name) = 0;
    virtual void SetFontHeight(int height) = 0;
    /// The height last set, not a measured one.
    virtual int FontHeight() const = 0;
    virtual void SetFontColor(Rgb color) = 0;

    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
};

} // namespace zelvano

#endif
