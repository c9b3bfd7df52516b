#ifndef ZELVANO_EXPORT_IMAGECANVAS_H
#define ZELVANO_EXPORT_IMAGECANVAS_H

#include "chart/RasterCanvas.h"
#include "export/PainterTextSurface.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <optional>

namespace zelvano {

/// The pixels of a 32-bit image (QImage::Format_RGB32 or Format_ARGB32) for RasterCanvas; none
/// for another format or a picture seen at another device pixel ratio.
std::optional<PixelImage> pixelsOf(QImage& image);

/**
 * @brief The chart's canvas on a QImage's pixels: RasterCanvas sets them, a QPainter on the
 * image writes the texts. Serves the screen box's backing image, the export bitmap and the
 * bands of a picture file.
 *
 * The image must be Format_RGB32 or Format_ARGB32 at device pixel ratio 1, and painted by
 * nothing else while the canvas lives.
 */
class ImageCanvas {
public:
    /// Draws the chart's (0, 0) at @p origin of @p image.
    explicit ImageCanvas(QImage& image, QPoint origin = {});
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    ChartCanvas& canvas() { return m_canvas; }

private:
    PixelImage m_pixels; ///< taken before the painter starts: it makes the image's data its own
    QPainter m_painter;
    PainterTextSurface m_texts;
    RasterCanvas m_canvas;
};

} // namespace zelvano

#endif
