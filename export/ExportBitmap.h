#ifndef ZELVANO_EXPORT_EXPORTBITMAP_H
#define ZELVANO_EXPORT_EXPORTBITMAP_H

#include "chart/ChartRenderer.h"
#include "export/PixelRows.h"

#include <QImage>

#include <optional>

namespace zelvano {

/**
 * @brief The off-screen bitmap the chart is drawn into before it is saved as a picture.
 *
 * 32 bits per pixel (QImage::Format_RGB32), so every colour of the chart stays exact. Starts
 * empty: no size, no pixels. Keeps its picture between saves until it is resized or drawn on.
 */
class ExportBitmap {
public:
    /**
     * @brief Gives the bitmap width × height pixels.
     *
     * A changed width or height gives new pixels: white, with the part of the previous picture
     * that still fits copied to the top left. An unchanged size keeps the picture as it is.
     * A width or height below 1 leaves the bitmap empty.
     *
     * @throws std::runtime_error "Out of system resources" when the pixels cannot be had;
     *         the bitmap then keeps its previous size and picture.
     */
    void resize(int width, int height);

    int width() const noexcept { return m_image.width(); }
    int height() const noexcept { return m_image.height(); }
    const QImage& image() const noexcept { return m_image; }
    /// The pixels as 0xffRRGGBB words, for the picture writers.
    PixelRows pixels() const;

    /// Draws the whole chart over the bitmap at its current size; an empty bitmap gets nothing.
    void drawChart(const ChartInputs& inputs);
    /// The inputs of the chart last drawn, for the vector pictures that draw it again at the
    /// bitmap's size; nothing before the first drawing.
    const std::optional<ChartInputs>& chart() const noexcept { return m_chart; }

private:
    QImage m_image;
    std::optional<ChartInputs> m_chart;
};

} // namespace zelvano

#endif
