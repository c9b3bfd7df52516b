#ifndef ZELVANO_EXPORT_CHARTBANDS_H
#define ZELVANO_EXPORT_CHARTBANDS_H

#include "chart/ChartRecording.h"
#include "chart/ChartRenderer.h"
#include "export/ImageCanvas.h"
#include "export/PixelRows.h"

#include <QImage>

namespace zelvano {

/**
 * @brief The chart at a given size drawn a band of rows at a time, in the order a writer
 * takes the rows: the pixels ExportBitmap draws for the same inputs and size, without the
 * whole picture in memory (a JPEG or BMP of the export size needs one band, not 12 MB).
 *
 * Each band is drawn when the writer asks for its first row, on the writer's thread. Rows
 * must be asked for in the order given, each band's rows together (both writers do so).
 */
class ChartBands {
public:
    enum class Order { TopDown, BottomUp };

    /// Works the chart out and makes the band's memory.
    /// @throws std::runtime_error "Out of system resources" when the band cannot be had.
    ChartBands(const ChartInputs& inputs, int width, int height, Order order, int bandRows = 128);
    ChartBands(const ChartBands&) = delete;
    ChartBands& operator=(const ChartBands&) = delete;

    /**
     * @brief The rows as 0xffRRGGBB words, for the picture writers; the view uses this object.
     *
     * A row of a band not drawn yet draws it; a row out of order throws std::logic_error.
     */
    PixelRows pixels();

private:
    const std::uint8_t* row(int y);
    /// The band holding row y, counted in drawing order.
    int bandOf(int y) const;
    int topOf(int band) const;
    void drawBand(int top);

    const int m_width;
    const int m_height;
    const Order m_order;
    const int m_bandRows;
    const int m_bandCount;
    // The chart is worked out once, laid out by the metrics of an image like the band.
    QImage m_measuringSurface{1, 1, QImage::Format_RGB32};
    ImageCanvas m_measuring{m_measuringSurface};
    ChartRecording m_chart{m_measuring.canvas()};
    QImage m_band;
    int m_drawn = -1; ///< the band m_band holds; the ones before it are done
};

} // namespace zelvano

#endif
