/*
 * A ChartCanvas that draws through a QPainter with antialiasing off. Consecutive LineTo calls
 * gather their points into one polyline, which is drawn in a single call when the pen colour
 * changes, at MoveTo, before a rectangle or text, and when the canvas is destroyed. A font height
 * is a cell height in pixels, turned into a pixel size by a factor computed once per family. Font
 * metrics are built on first use and dropped whenever the font changes.
 */
#include "chart/QPainterCanvas.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QRawFont>

namespace zelvano {

namespace {

QColor toQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

/// Pixel size per pixel of cell height (ascent + descent, internal leading included),
/// from the face's OS/2 table: unitsPerEm / (winAscent + winDescent).
qreal pixelSizePerCellHeight(const QString& family)
{
    // Keyed by family name and kept for the life of the process, so each family's font tables are
    // read only once.
    static QHash<QString, qreal> cache;
    if (auto it = cache.constFind(family); it != cache.constEnd())
        return *it;

    QFont probe(family);
    probe.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(probe);
    const QByteArray os2 = raw.fontTable("OS/2");
    qreal factor = 0;
    // The two 16-bit big-endian words at offsets 74 and 76 end at byte 77, so a shorter table is
    // ignored. For example, unitsPerEm 2048 with 1900 + 500 = 2400 gives a factor of about 0.853,
    // and a 20-pixel cell then becomes pixel size 17.
    if (os2.size() >= 78) {
        const auto be16 = [&](int at) {
            return (static_cast<quint8>(os2[at]) << 8) | static_cast<quint8>(os2[at + 1]);
        };
        const int cell = be16(74) + be16(76);
        if (cell > 0)
            factor = raw.unitsPerEm() / cell;
    }
    if (factor <= 0) {
        // A face without usable metrics tables: measure what 100 px gives.
        const QFontMetricsF fm(probe);
        // For example, a line height of 117 at 100 px gives 0.855. A zero height falls back to a
        // factor of 1.
        factor = fm.height() > 0 ? 100 / fm.height() : 1;
    }
    cache.insert(family, factor);
    return factor;
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : m_painter(painter), m_font(QGuiApplication::font())
{
    // Off, so shapes and lines set whole pixels in a single colour, with no blended edges.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

QPainterCanvas::~QPainterCanvas()
{
    // Without this, the path gathered since the last flush would never be drawn.
    flushPolyline();
}

void QPainterCanvas::SetBrushColor(Rgb color)
{
    m_brush = toQColor(color);
}

void QPainterCanvas::SetPenColor(Rgb color)
{
    const QColor pen = toQColor(color);
    // The same colour keeps the polyline growing. A new colour first draws the points gathered so
    // far in the old one.
    if (pen == m_pen)
        return;
    flushPolyline();
    m_pen = pen;
}

void QPainterCanvas::SetFontName(std::string_view name)
{
    m_font.setFamily(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    applyFont();
}

void QPainterCanvas::SetFontHeight(int height)
{
    m_fontHeight = height;
    applyFont();
}

void QPainterCanvas::SetFontColor(Rgb color)
{
    m_fontColor = toQColor(color);
}

void QPainterCanvas::applyFont()
{
    if (m_fontHeight > 0) {
        const qreal perCell = pixelSizePerCellHeight(m_font.family());
        // At least 1 pixel. A height of 0 or less takes the application font's pixel size, or its
        // point size when it has none.
        m_font.setPixelSize(std::max(1, qRound(m_fontHeight * perCell)));
    } else {
        const QFont surfaceDefault = QGuiApplication::font();
        if (surfaceDefault.pixelSize() > 0)
            m_font.setPixelSize(surfaceDefault.pixelSize());
        else
            m_font.setPointSizeF(surfaceDefault.pointSizeF());
    }
    // Metrics depend on the font; metrics() rebuilds them on the next call.
    m_metrics.reset();
}

const QFontMetrics& QPainterCanvas::metrics()
{
    // Built against the painter's device, so text is measured at that device's resolution.
    if (!m_metrics)
        m_metrics.emplace(m_font, m_painter.device());
    return *m_metrics;
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    // Pending lines are drawn first, keeping the order of the calls.
    flushPolyline();
    // Outline on the first and last column and row inside the exclusive edges, fill within.
    m_painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), m_pen);
    if (x2 - x1 > 2 && y2 - y1 > 2)
        m_painter.fillRect(QRect(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2), m_brush);
}

void QPainterCanvas::MoveTo(int x, int y)
{
    flushPolyline();
    m_position = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y)
{
    // The first LineTo after a flush seeds the polyline with the current position.
    if (m_polyline.isEmpty())
        m_polyline.append(m_position);
    m_position = QPoint(x, y);
    m_polyline.append(m_position);
}

void QPainterCanvas::flushPolyline()
{
    // A single point draws nothing, but the list is still cleared.
    if (m_polyline.size() >= 2) {
        // A cosmetic flat-capped pen leaves out each line's end point.
        QPen pen(m_pen, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        m_painter.setPen(pen);
        m_painter.drawPolyline(m_polyline);
    }
    m_polyline.clear();
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text)
{
    flushPolyline();
    const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics& fm = metrics();
    // The background spans the text's advance and line height. drawText takes a baseline, hence y
    // plus the ascent.
    m_painter.fillRect(QRect(x, y, fm.horizontalAdvance(t), fm.height()), m_brush);
    m_painter.setFont(m_font);
    // Replaces the line pen, which flushPolyline sets afresh each time it draws.
    m_painter.setPen(m_fontColor);
    m_painter.drawText(x, y + fm.ascent(), t);
}

int QPainterCanvas::TextWidth(std::string_view text)
{
    return metrics().horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int QPainterCanvas::TextHeight(std::string_view)
{
    // The text is ignored: this is the font's line height.
    return metrics().height();
}

} // namespace zelvano
