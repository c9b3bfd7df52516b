#include "export/PainterPathCanvas.h"

#include <QPaintEngine>
#include <QPainter>

#include <limits>
#include <optional>

namespace zelvano {

namespace {

QColor toQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

/// Fills pixels given one by one through a painter, a run of them along a row or a column as
/// one rectangle.
class PixelRuns {
public:
    PixelRuns(QPainter& painter, const QColor& color) : m_painter(painter), m_color(color) {}
    ~PixelRuns() { fill(); }
    PixelRuns(const PixelRuns&) = delete;
    PixelRuns& operator=(const PixelRuns&) = delete;

    void add(int x, int y)
    {
        const QRect pixel(x, y, 1, 1);
        const QRect longer = m_run.united(pixel);
        if (!m_run.isEmpty() && (longer.width() == 1 || longer.height() == 1)
            && longer.width() * longer.height() == m_run.width() * m_run.height() + 1) {
            m_run = longer;
            return;
        }
        fill();
        m_run = pixel;
    }

private:
    void fill()
    {
        if (!m_run.isEmpty())
            m_painter.fillRect(m_run, m_color);
    }

    QPainter& m_painter;
    QColor m_color;
    QRect m_run;
};

/**
 * Lifts the painter's clip while it lives, for hairlines the caller keeps within it itself:
 * scaled down, the clip's last column and row are partly covered pixels, and a hairline on
 * the last column or row of the area is rounded out of the clip there.
 */
class ClipLifted {
public:
    explicit ClipLifted(QPainter& painter) : m_painter(painter), m_clipped(painter.hasClipping())
    {
        if (m_clipped)
            m_painter.setClipping(false);
    }
    ~ClipLifted()
    {
        if (m_clipped)
            m_painter.setClipping(true);
    }
    ClipLifted(const ClipLifted&) = delete;
    ClipLifted& operator=(const ClipLifted&) = delete;

private:
    QPainter& m_painter;
    bool m_clipped;
};

} // namespace

PainterPathCanvas::PainterPathCanvas(QPainter& painter) : m_painter(painter), m_texts(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

PainterPathCanvas::~PainterPathCanvas()
{
    flushPolyline();
    drawOutlines();
}

void PainterPathCanvas::SetBrushColor(Rgb color)
{
    m_brush = toQColor(color);
}

void PainterPathCanvas::SetPenColor(Rgb color)
{
    const QColor pen = toQColor(color);
    if (pen == m_pen)
        return;
    flushPolyline();
    m_pen = pen;
}

void PainterPathCanvas::SetPenDash(int dash, int gap)
{
    flushPolyline();
    m_dash.dash(dash, gap);
}

void PainterPathCanvas::SetPenSolid()
{
    flushPolyline();
    m_dash.solid();
}

void PainterPathCanvas::SetFontName(std::string_view name)
{
    m_fontName = name;
    m_texts.setFont(m_fontName, m_fontHeight);
}

void PainterPathCanvas::SetFontHeight(int height)
{
    m_fontHeight = height;
    m_texts.setFont(m_fontName, m_fontHeight);
}

void PainterPathCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    flushPolyline();
    // Each pixel is written once. The fill comes first: scaled down, it shares pixels with
    // the outline.
    forEachRectangleBlock(x1, y1, x2, y2, [this](PixelBlock block, PixelPart part) {
        const QRect pixels(block.x, block.y, block.width, block.height);
        if (part == PixelPart::Outline)
            fillLine(pixels);
        else if (m_brushStyle == BrushStyle::Solid)
            m_painter.fillRect(pixels, m_brush);
    });
}

void PainterPathCanvas::MoveTo(int x, int y)
{
    flushPolyline();
    m_position = QPoint(x, y);
    m_dash.restartPath();
}

void PainterPathCanvas::LineTo(int x, int y)
{
    if (m_polyline.isEmpty())
        m_polyline.append(m_position);
    m_position = QPoint(x, y);
    m_polyline.append(m_position);
}

bool PainterPathCanvas::seenScaled() const
{
    // The print preview records the page as a picture and shows it at a fraction of the
    // printer's resolution: there a fill one device pixel thin covers no screen pixel and
    // vanishes, while a cosmetic pen keeps one pixel at any scale.
    return m_painter.paintEngine()->type() == QPaintEngine::Picture;
}

QRect PainterPathCanvas::visibleArea() const
{
    constexpr int Far = std::numeric_limits<int>::max() / 4;
    return m_painter.hasClipping() ? m_painter.clipBoundingRect().toAlignedRect()
                                   : QRect(QPoint(-Far, -Far), QPoint(Far, Far));
}

void PainterPathCanvas::fillLine(const QRect& pixels)
{
    if (!seenScaled()) {
        m_painter.fillRect(pixels, m_pen);
        return;
    }
    const QRect visible = pixels & visibleArea();
    if (visible.isEmpty())
        return;
    // The line leaves out its end point: it ends one past the last pixel.
    const QPoint end = visible.height() > 1 ? QPoint(visible.left(), visible.bottom() + 1)
                                            : QPoint(visible.right() + 1, visible.top());
    m_outlines.push_back({QLine(visible.topLeft(), end), m_pen});
}

void PainterPathCanvas::drawOutlines()
{
    // Last, over everything: a fill or a text's background drawn beside an outline shares its
    // pixels once scaled down, and would otherwise cover it (the legend lies one pixel inside
    // the frame).
    if (m_outlines.empty())
        return;
    const ClipLifted lifted(m_painter);
    QColor pen;
    for (const auto& [line, color] : m_outlines) {
        if (color != pen) {
            setHairlinePen(color);
            pen = color;
        }
        m_painter.drawLine(line);
    }
    m_outlines.clear();
}

void PainterPathCanvas::setHairlinePen(const QColor& color)
{
    // A cosmetic flat-capped pen leaves out each line's end point.
    QPen pen(color, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    m_painter.setPen(pen);
}

void PainterPathCanvas::flushPolyline()
{
    if (m_polyline.size() >= 2) {
        if (m_dash.isSolid())
            drawSolid();
        else
            drawDashed();
    }
    m_polyline.clear();
}

void PainterPathCanvas::drawSolid()
{
    setHairlinePen(m_pen);
    m_painter.drawPolyline(m_polyline);
}

void PainterPathCanvas::drawDashed()
{
    // The pattern is worked out on the solid line's own pixels, so a dash covers exactly the
    // pixels the solid pen would, whatever surface or band it lands on.
    const auto eachPixel = [this](auto&& visit) {
        for (qsizetype i = 1; i < m_polyline.size(); ++i) {
            const QPoint a = m_polyline[i - 1];
            const QPoint b = m_polyline[i];
            forEachLinePixel(a.x(), a.y(), b.x(), b.y(), visit);
        }
    };
    if (seenScaled()) {
        // Each dash a hairline through its own pixels, ending on the pixel after it.
        setHairlinePen(m_pen);
        const QRect visible = visibleArea();
        const ClipLifted lifted(m_painter);
        QPolygon dash;
        const auto endDash = [&](QPoint after) {
            if (dash.isEmpty())
                return;
            dash.append(after);
            m_painter.drawPolyline(dash);
            dash.clear();
        };
        eachPixel([&](int x, int y) {
            if (m_dash.paintsNext() && visible.contains(x, y))
                dash.append(QPoint(x, y));
            else
                endDash(QPoint(x, y));
        });
        endDash(m_polyline.back());
        return;
    }
    // Elsewhere the same pixels are filled, a row's or a column's run of them at a time; a
    // stroked dash could lose its first pixel instead of its last where it runs up or left.
    PixelRuns runs(m_painter, m_pen);
    eachPixel([&](int x, int y) {
        if (m_dash.paintsNext())
            runs.add(x, y);
    });
}

void PainterPathCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    flushPolyline();
    if (seenScaled()) {
        // A hairline through the centres of the outermost pixels.
        setHairlinePen(m_pen);
        std::optional<ClipLifted> lifted;
        if (visibleArea().contains(QRect(x1, y1, x2 - x1, y2 - y1)))
            lifted.emplace(m_painter);
        const QBrush before = m_painter.brush();
        m_painter.setBrush(m_brushStyle == BrushStyle::Solid ? QBrush(m_brush) : QBrush(Qt::NoBrush));
        m_painter.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1));
        m_painter.setBrush(before);
        return;
    }
    forEachEllipseRun(x1, y1, x2, y2, [this](int first, int last, int y, PixelPart part) {
        const QRect pixels(first, y, last - first + 1, 1);
        if (part == PixelPart::Outline)
            m_painter.fillRect(pixels, m_pen);
        else if (m_brushStyle == BrushStyle::Solid)
            m_painter.fillRect(pixels, m_brush);
    });
}

void PainterPathCanvas::TextOut(int x, int y, std::string_view text)
{
    flushPolyline();
    m_painter.fillRect(QRect(x, y, TextWidth(text), TextHeight(text)), m_brush);
    m_texts.drawText(x, y, text, m_fontColor);
}

} // namespace zelvano
