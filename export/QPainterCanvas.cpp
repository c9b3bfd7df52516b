#include "export/QPainterCanvas.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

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
    static QHash<QString, qreal> cache;
    if (auto it = cache.constFind(family); it != cache.constEnd())
        return *it;

    QFont probe(family);
    probe.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(probe);
    const QByteArray os2 = raw.fontTable("OS/2");
    qreal factor = 0;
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
        factor = fm.height() > 0 ? 100 / fm.height() : 1;
    }
    cache.insert(family, factor);
    return factor;
}

/// Pixel size from which Qt no longer caches glyphs but fills their outlines on every call.
constexpr int LargeGlyphPixels = 64;

/**
 * Texts in such large fonts, kept as rendered images: the legend and the labels of an export
 * picture or a printed page come back unchanged at every save and print of the same size.
 */
class LargeTextCache {
public:
    /// The text's image, rendered first if it is not kept yet.
    QImage image(const QFont& font, const QString& text, const QColor& color, const QFontMetrics& fm)
    {
        const QString key =
            QStringLiteral("%1|%2|%3|%4").arg(font.family()).arg(font.pixelSize()).arg(color.rgb()).arg(text);
        if (auto it = m_images.constFind(key); it != m_images.constEnd())
            return *it;
        QImage image(std::max(1, fm.horizontalAdvance(text)), std::max(1, fm.height()),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(0, fm.ascent(), text);
        }
        if (m_bytes + image.sizeInBytes() > MaxBytes) {
            m_images.clear();
            m_bytes = 0;
        }
        m_bytes += image.sizeInBytes();
        m_images.insert(key, image);
        return image;
    }

private:
    static constexpr qsizetype MaxBytes = 64 * 1024 * 1024;
    QHash<QString, QImage> m_images;
    qsizetype m_bytes = 0;
};

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : m_painter(painter), m_font(QGuiApplication::font())
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

QPainterCanvas::~QPainterCanvas()
{
    flushPolyline();
    drawOutlines();
}

void QPainterCanvas::SetBrushColor(Rgb color)
{
    m_brush = toQColor(color);
}

void QPainterCanvas::SetPenColor(Rgb color)
{
    const QColor pen = toQColor(color);
    if (pen == m_pen)
        return;
    flushPolyline();
    m_pen = pen;
}

void QPainterCanvas::SetPenDash(int dash, int gap)
{
    flushPolyline();
    m_dash = std::max(dash, 1);
    m_gap = std::max(gap, 1);
    m_pathPixels = 0;
}

void QPainterCanvas::SetPenSolid()
{
    flushPolyline();
    m_dash = 0;
    m_gap = 0;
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
        m_font.setPixelSize(std::max(1, qRound(m_fontHeight * perCell)));
    } else {
        const QFont surfaceDefault = QGuiApplication::font();
        if (surfaceDefault.pixelSize() > 0)
            m_font.setPixelSize(surfaceDefault.pixelSize());
        else
            m_font.setPointSizeF(surfaceDefault.pointSizeF());
    }
    m_metrics.reset();
    m_widths.clear();
    m_painterHasFont = false;
}

const QFontMetrics& QPainterCanvas::metrics()
{
    if (!m_metrics)
        m_metrics.emplace(m_font, m_painter.device());
    return *m_metrics;
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    flushPolyline();
    // Outline on the first and last column and row inside the exclusive edges, fill within;
    // each pixel is written once. The fill comes first: scaled down, it shares pixels with
    // the outline.
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w > 2 && h > 2 && m_brushStyle == BrushStyle::Solid)
        m_painter.fillRect(QRect(x1 + 1, y1 + 1, w - 2, h - 2), m_brush);
    fillLine(QRect(x1, y1, w, 1));
    if (h > 1)
        fillLine(QRect(x1, y2 - 1, w, 1));
    if (h > 2) {
        fillLine(QRect(x1, y1 + 1, 1, h - 2));
        if (w > 1)
            fillLine(QRect(x2 - 1, y1 + 1, 1, h - 2));
    }
}

void QPainterCanvas::MoveTo(int x, int y)
{
    flushPolyline();
    m_position = QPoint(x, y);
    m_pathPixels = 0;
}

void QPainterCanvas::LineTo(int x, int y)
{
    if (m_polyline.isEmpty())
        m_polyline.append(m_position);
    m_position = QPoint(x, y);
    m_polyline.append(m_position);
}

namespace {

/// An image whose pixels the canvas may write directly, and where its origin lies on it.
struct DirectTarget {
    QImage* image;
    QPoint origin;
};

/// The image a painter draws on unclipped, moved at most by whole pixels (a band of a larger
/// picture is drawn so), whose pixels we may write directly.
std::optional<DirectTarget> directTarget(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    const QTransform& t = painter.transform();
    if (device == nullptr || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate
        || t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) || painter.hasClipping())
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const auto format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        return std::nullopt;
    return DirectTarget{image, QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()))};
}

/// Bresenham from a towards b: visits each pixel of the line, a but not b, in order.
template <typename Visit> void walkLine(QPoint a, QPoint b, Visit&& visit)
{
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    int x = a.x();
    int y = a.y();
    while (x != b.x() || y != b.y()) {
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

/// Sets one pixel of the image a painter draws on directly, clipped to the image.
class PixelPlotter {
public:
    PixelPlotter(const DirectTarget& target, QRgb color)
        : m_bits(reinterpret_cast<QRgb*>(target.image->bits())),
          m_stride(target.image->bytesPerLine() / 4),
          m_width(target.image->width()),
          m_height(target.image->height()),
          m_origin(target.origin),
          m_color(color)
    {
    }

    void operator()(int x, int y) const
    {
        x += m_origin.x();
        y += m_origin.y();
        if (x >= 0 && x < m_width && y >= 0 && y < m_height)
            m_bits[y * m_stride + x] = m_color;
    }

private:
    QRgb* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    QPoint m_origin;
    QRgb m_color;
};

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
 * Draws @p text with the left end of its baseline at @p origin, each glyph on a whole pixel.
 * Qt's glyph cache places glyphs between pixels in steps it works out from the first glyph it
 * caches in a font, so a text drawn as Qt lays it out could come out differently depending on
 * what the process drew before; glyphs on whole pixels come out alike in any order.
 */
void drawOnWholePixels(QPainter& painter, const QFont& font, QPoint origin, const QString& text)
{
    QTextLayout layout(text, font, painter.device());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position = QPointF(std::round(position.x()), 0);
        run.setPositions(positions);
        painter.drawGlyphRun(origin, run);
    }
}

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

bool QPainterCanvas::seenScaled() const
{
    // The print preview records the page as a picture and shows it at a fraction of the
    // printer's resolution: there a fill one device pixel thin covers no screen pixel and
    // vanishes, while a cosmetic pen keeps one pixel at any scale.
    return m_painter.paintEngine()->type() == QPaintEngine::Picture;
}

QRect QPainterCanvas::visibleArea() const
{
    constexpr int Far = std::numeric_limits<int>::max() / 4;
    return m_painter.hasClipping() ? m_painter.clipBoundingRect().toAlignedRect()
                                   : QRect(QPoint(-Far, -Far), QPoint(Far, Far));
}

void QPainterCanvas::fillLine(const QRect& pixels)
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

void QPainterCanvas::drawOutlines()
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

void QPainterCanvas::setHairlinePen(const QColor& color)
{
    // A cosmetic flat-capped pen leaves out each line's end point.
    QPen pen(color, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    m_painter.setPen(pen);
    m_painterPen = color;
}

void QPainterCanvas::flushPolyline()
{
    if (m_polyline.size() >= 2) {
        if (m_dash > 0)
            drawDashed();
        else
            drawSolid();
    }
    m_polyline.clear();
}

void QPainterCanvas::drawSolid()
{
    // A polyline of thousands of short segments costs Qt's stroker a third of a millisecond
    // per curve; on a plain image the pixels are set directly, with the same end-point rule.
    if (const auto target = directTarget(m_painter)) {
        const PixelPlotter plot(*target, m_pen.rgb());
        for (qsizetype i = 1; i < m_polyline.size(); ++i)
            walkLine(m_polyline[i - 1], m_polyline[i], plot);
        return;
    }
    setHairlinePen(m_pen);
    m_painter.drawPolyline(m_polyline);
}

void QPainterCanvas::drawDashed()
{
    // The pattern is worked out on the solid line's own pixels, so a dash covers exactly the
    // pixels the solid pen would, whatever surface or band it lands on.
    const long long period = m_dash + m_gap;
    const auto painted = [this, period] { return m_pathPixels++ % period < m_dash; };
    if (const auto target = directTarget(m_painter)) {
        const PixelPlotter plot(*target, m_pen.rgb());
        for (qsizetype i = 1; i < m_polyline.size(); ++i) {
            walkLine(m_polyline[i - 1], m_polyline[i], [&](int x, int y) {
                if (painted())
                    plot(x, y);
            });
        }
        return;
    }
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
        for (qsizetype i = 1; i < m_polyline.size(); ++i) {
            walkLine(m_polyline[i - 1], m_polyline[i], [&](int x, int y) {
                if (painted() && visible.contains(x, y))
                    dash.append(QPoint(x, y));
                else
                    endDash(QPoint(x, y));
            });
        }
        endDash(m_polyline.back());
        return;
    }
    // Elsewhere the same pixels are filled, a row's or a column's run of them at a time; a
    // stroked dash could lose its first pixel instead of its last where it runs up or left.
    PixelRuns runs(m_painter, m_pen);
    for (qsizetype i = 1; i < m_polyline.size(); ++i) {
        walkLine(m_polyline[i - 1], m_polyline[i], [&](int x, int y) {
            if (painted())
                runs.add(x, y);
        });
    }
}

namespace {

/// The columns first..last of one row; empty when last < first.
struct Span {
    int first = 0;
    int last = -1;
};

/// ⌈n / 2⌉ and ⌊n / 2⌋, also for negative n.
std::int64_t ceilHalf(std::int64_t n)
{
    return n / 2 + (n % 2 > 0 ? 1 : 0);
}

std::int64_t floorHalf(std::int64_t n)
{
    return n / 2 - (n % 2 < 0 ? 1 : 0);
}

/**
 * The pixels of row @p y whose centres lie within the ellipse inscribed in [x1, x2) × [y1, y2).
 * Worked out in integers, doubled so that the centres are whole: pixel x is in when
 * (2x + 1 − (x1 + x2))² · h² + (2y + 1 − (y1 + y2))² · w² ≤ w² · h².
 */
Span ellipseSpan(int x1, int y1, int x2, int y2, int y)
{
    if (y < y1 || y >= y2)
        return {};
    const std::int64_t w = x2 - x1;
    const std::int64_t h = y2 - y1;
    const std::int64_t dy = 2 * static_cast<std::int64_t>(y) + 1 - (y1 + y2);
    const std::int64_t room = w * w * h * h - dy * dy * w * w; // what (2x + 1 − (x1 + x2))² · h² may reach
    const auto fits = [&](std::int64_t dx) { return dx * dx * h * h <= room; };
    // The largest reach that fits, from a floating-point start settled on the exact test.
    auto reach = static_cast<std::int64_t>(std::sqrt(static_cast<double>(std::max<std::int64_t>(room, 0))) / h);
    while (reach > 0 && !fits(reach))
        --reach;
    while (fits(reach + 1))
        ++reach;
    if (!fits(reach))
        return {};
    // 2x + 1 − (x1 + x2) within ±reach, for whole x.
    const std::int64_t sum = x1 + x2;
    const auto first = static_cast<int>(ceilHalf(sum - 1 - reach));
    const auto last = static_cast<int>(floorHalf(sum - 1 + reach));
    return {first, last};
}

/// Sets columns first..last of row y, clipped to the image.
void fillRow(const DirectTarget& target, int first, int last, int y, QRgb color)
{
    QImage& image = *target.image;
    y += target.origin.y();
    if (y < 0 || y >= image.height())
        return;
    first = std::max(first + target.origin.x(), 0);
    last = std::min(last + target.origin.x(), image.width() - 1);
    if (last < first)
        return;
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + first, row + last + 1, color);
}

} // namespace

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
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
    // Marks come by the hundred: on a plain image their pixels are set directly, as lines are.
    const auto target = directTarget(m_painter);
    // Row by row: the covered run, less its inside (covered here and in the rows above and
    // below, away from the run's ends), is outline; each pixel is written once.
    const auto empty = [](Span s) { return s.last < s.first; };
    Span above;
    Span row = ellipseSpan(x1, y1, x2, y2, y1);
    for (int y = y1; y < y2; ++y) {
        const Span below = ellipseSpan(x1, y1, x2, y2, y + 1);
        const int insideFirst = std::max({row.first + 1, above.first, below.first});
        const int insideLast = std::min({row.last - 1, above.last, below.last});
        const auto fill = [&](int first, int last, const QColor& color) {
            if (last < first)
                return;
            if (target)
                fillRow(*target, first, last, y, color.rgb());
            else
                m_painter.fillRect(QRect(first, y, last - first + 1, 1), color);
        };
        if (empty(above) || empty(below) || insideLast < insideFirst) {
            fill(row.first, row.last, m_pen);
        } else {
            fill(row.first, insideFirst - 1, m_pen);
            if (m_brushStyle == BrushStyle::Solid)
                fill(insideFirst, insideLast, m_brush);
            fill(insideLast + 1, row.last, m_pen);
        }
        above = row;
        row = below;
    }
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text)
{
    flushPolyline();
    const QFontMetrics& fm = metrics();
    m_painter.fillRect(QRect(x, y, TextWidth(text), fm.height()), m_brush);
    const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Only where the result is pixels anyway: a vector file keeps its texts as texts.
    const bool pixels = m_painter.paintEngine()->type() == QPaintEngine::Raster;
    if (pixels && m_font.pixelSize() >= LargeGlyphPixels) {
        static LargeTextCache cache;
        m_painter.drawImage(x, y, cache.image(m_font, t, m_fontColor, fm));
        return;
    }
    if (m_painterPen != m_fontColor) {
        m_painter.setPen(m_fontColor);
        m_painterPen = m_fontColor;
    }
    if (pixels) {
        drawOnWholePixels(m_painter, m_font, QPoint(x, y + fm.ascent()), t);
        return;
    }
    if (!m_painterHasFont) {
        m_painter.setFont(m_font);
        m_painterHasFont = true;
    }
    m_painter.drawText(x, y + fm.ascent(), t);
}

int QPainterCanvas::TextWidth(std::string_view text)
{
    // The calendar measures the same few labels again and again in one font.
    const std::string key(text);
    if (auto it = m_widths.find(key); it != m_widths.end())
        return it->second;
    const int width = metrics().horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_widths.emplace(key, width);
    return width;
}

int QPainterCanvas::TextHeight(std::string_view)
{
    return metrics().height();
}

} // namespace zelvano
