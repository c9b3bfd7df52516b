/*
 * Wraps a 32-bit QImage at device pixel ratio 1 for RasterCanvas, refusing any other format or
 * ratio, and builds the canvas with a painter on the same image for texts.
 */
#include "export/ImageCanvas.h"

#include <stdexcept>

namespace zelvano {

std::optional<PixelImage> pixelsOf(QImage& image)
{
    const auto format = image.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) || image.devicePixelRatio() != 1)
        return std::nullopt;
    // The row stride is given in 32-bit words, bytes per line divided by four.
    return PixelImage{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                      image.bytesPerLine() / 4, PixelLayout::Argb32};
}

namespace {

PixelImage requirePixels(QImage& image)
{
    if (const auto pixels = pixelsOf(image))
        return *pixels;
    throw std::logic_error("ImageCanvas needs a 32-bit RGB image at device pixel ratio 1");
}

} // namespace

ImageCanvas::ImageCanvas(QImage& image, QPoint origin)
    : m_pixels(requirePixels(image)),
      m_painter(&image),
      m_texts(m_painter),
      m_canvas(m_pixels, m_texts, origin.x(), origin.y())
{
}

} // namespace zelvano
