#ifndef ZELVANO_CHART_PIXELRULES_H
#define ZELVANO_CHART_PIXELRULES_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zelvano {

// The pixels a canvas covers for each drawing call, shared by every surface that sets pixels
// itself or fills them through a painter: the line's Bresenham walk, the dash phase, a
// rectangle's fill and outline, an ellipse's covered runs.

/// Bresenham from (x1, y1) towards (x2, y2): visits each pixel of the line, the start but not
/// the end, in order.
template <typename Visit> void forEachLinePixel(int x1, int y1, int x2, int y2, Visit&& visit)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        visit(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

/// Which pixels of a path a pen paints: all of a solid pen's, or turns of `dash` painted and
/// `gap` left out counted along the path.
class DashPhase {
public:
    /// Dashes from now on, the pattern started afresh; both lengths at least 1.
    void dash(int dash, int gap)
    {
        m_dash = dash < 1 ? 1 : dash;
        m_gap = gap < 1 ? 1 : gap;
        m_pathPixels = 0;
    }
    void solid()
    {
        m_dash = 0;
        m_gap = 0;
    }
    bool isSolid() const { return m_dash == 0; }
    /// A new path (a MoveTo): the pattern starts at its first pixel.
    void restartPath() { m_pathPixels = 0; }
    /// Whether the path's next pixel is painted; counts it.
    bool paintsNext() { return m_dash == 0 || m_pathPixels++ % (m_dash + m_gap) < m_dash; }

private:
    int m_dash = 0; ///< 0: a solid pen
    int m_gap = 0;
    long long m_pathPixels = 0; ///< pixels of the path since the pattern started
};

/// A block of pixels: columns x..x+width-1 of rows y..y+height-1.
struct PixelBlock {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class PixelPart { Outline, Inside };

/**
 * @brief Rectangle(x1, y1, x2, y2) as blocks, each pixel in one of them: the inside, then the
 * first and last row and the first and last column inside the exclusive right and bottom edges.
 */
template <typename Visit> void forEachRectangleBlock(int x1, int y1, int x2, int y2, Visit&& visit)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w > 2 && h > 2)
        visit(PixelBlock{x1 + 1, y1 + 1, w - 2, h - 2}, PixelPart::Inside);
    visit(PixelBlock{x1, y1, w, 1}, PixelPart::Outline);
    if (h > 1)
        visit(PixelBlock{x1, y2 - 1, w, 1}, PixelPart::Outline);
    if (h > 2) {
        visit(PixelBlock{x1, y1 + 1, 1, h - 2}, PixelPart::Outline);
        if (w > 1)
            visit(PixelBlock{x2 - 1, y1 + 1, 1, h - 2}, PixelPart::Outline);
    }
}

/// Columns first..last of one row; empty when last < first.
struct PixelSpan {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
};

/// The pixels of row @p y whose centres lie within the ellipse inscribed in [x1, x2) × [y1, y2).
PixelSpan ellipseRowSpan(int x1, int y1, int x2, int y2, int y);

/**
 * @brief Ellipse(x1, y1, x2, y2) as runs of a row, each pixel in one of them: the covered
 * pixels whose 4-neighbours are all covered are inside, the others outline.
 * @p visit takes (first, last, y, part) with first <= last.
 */
template <typename Visit> void forEachEllipseRun(int x1, int y1, int x2, int y2, Visit&& visit)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const auto run = [&](int first, int last, int y, PixelPart part) {
        if (first <= last)
            visit(first, last, y, part);
    };
    // Row by row: the covered run, less its inside (covered here and in the rows above and
    // below, away from the run's ends), is outline.
    PixelSpan above;
    PixelSpan row = ellipseRowSpan(x1, y1, x2, y2, y1);
    for (int y = y1; y < y2; ++y) {
        const PixelSpan below = ellipseRowSpan(x1, y1, x2, y2, y + 1);
        const int insideFirst = std::max({row.first + 1, above.first, below.first});
        const int insideLast = std::min({row.last - 1, above.last, below.last});
        if (above.empty() || below.empty() || insideLast < insideFirst) {
            run(row.first, row.last, y, PixelPart::Outline);
        } else {
            run(row.first, insideFirst - 1, y, PixelPart::Outline);
            run(insideFirst, insideLast, y, PixelPart::Inside);
            run(insideLast + 1, row.last, y, PixelPart::Outline);
        }
        above = row;
        row = below;
    }
}

} // namespace zelvano

#endif
