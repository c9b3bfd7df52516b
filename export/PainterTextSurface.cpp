#include "export/PainterTextSurface.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace zelvano {

namespace {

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

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PainterTextSurface::PainterTextSurface(QPainter& painter) : m_painter(painter), m_font(QGuiApplication::font()) {}

void PainterTextSurface::setFont(std::string_view family, int cellHeight)
{
    if (!family.empty())
        m_font.setFamily(toQString(family));
    if (cellHeight > 0) {
        const qreal perCell = pixelSizePerCellHeight(m_font.family());
        m_font.setPixelSize(std::max(1, qRound(cellHeight * perCell)));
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

const QFontMetrics& PainterTextSurface::metrics()
{
    if (!m_metrics)
        m_metrics.emplace(m_font, m_painter.device());
    return *m_metrics;
}

int PainterTextSurface::textWidth(std::string_view text)
{
    // The calendar measures the same few labels again and again in one font.
    const std::string key(text);
    if (auto it = m_widths.find(key); it != m_widths.end())
        return it->second;
    const int width = metrics().horizontalAdvance(toQString(text));
    m_widths.emplace(key, width);
    return width;
}

int PainterTextSurface::textHeight(std::string_view)
{
    return metrics().height();
}

void PainterTextSurface::drawText(int x, int y, std::string_view text, Rgb color)
{
    const QFontMetrics& fm = metrics();
    const QString t = toQString(text);
    const QColor pen(color.r, color.g, color.b);
    // Only where the result is pixels anyway: a vector file keeps its texts as texts.
    const bool pixels = m_painter.paintEngine()->type() == QPaintEngine::Raster;
    if (pixels && m_font.pixelSize() >= LargeGlyphPixels) {
        static LargeTextCache cache;
        m_painter.drawImage(x, y, cache.image(m_font, t, pen, fm));
        return;
    }
    m_painter.setPen(pen);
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

} // namespace zelvano
