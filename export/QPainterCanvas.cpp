#include "export/QPainterCanvas.h"

#include "chart/RasterCanvas.h"
#include "export/ImageCanvas.h"
#include "export/PainterPathCanvas.h"
#include "export/PainterTextSurface.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <optional>
#include <utility>

namespace zelvano {

namespace {

/// The image a painter draws on unclipped, moved at most by whole pixels (a band of a larger
/// picture is drawn so), as pixels we may set, and where the painter's origin lies on it.
std::optional<std::pair<PixelImage, QPoint>> plainPixels(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    const QTransform& t = painter.transform();
    if (device == nullptr || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate
        || t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) || painter.hasClipping())
        return std::nullopt;
    const auto pixels = pixelsOf(*static_cast<QImage*>(device));
    if (!pixels)
        return std::nullopt;
    return std::pair{*pixels, QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()))};
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : m_painter(painter)
{
    if (const auto plain = plainPixels(painter)) {
        const auto& [pixels, origin] = *plain;
        // The texts are written at the image's own pixels, as RasterCanvas gives them.
        m_painter.save();
        m_painter.resetTransform();
        m_onPixels = true;
        m_texts = std::make_unique<PainterTextSurface>(m_painter);
        m_canvas = std::make_unique<RasterCanvas>(pixels, *m_texts, origin.x(), origin.y());
    } else {
        m_canvas = std::make_unique<PainterPathCanvas>(m_painter);
    }
}

QPainterCanvas::~QPainterCanvas()
{
    // The painter path draws what it has kept on its way out, with the painter as it is.
    m_canvas.reset();
    if (m_onPixels)
        m_painter.restore();
}

} // namespace zelvano
