#ifndef ZELVANO_EXPORT_CHARTBANDS_H
#define ZELVANO_EXPORT_CHARTBANDS_H

#include "chart/ChartRenderer.h"
#include "export/BesideThread.h"
#include "export/PixelRows.h"

#include <QImage>

#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace zelvano {

class ChartRecording;

/**
 * @brief The chart at a given size drawn a band of rows at a time, in the order a writer
 * takes the rows: the pixels ExportBitmap draws for the same inputs and size, without the
 * whole picture in memory (a JPEG or BMP of the export size needs two bands, not 12 MB).
 *
 * A second thread draws the next band while the writer encodes the current one. Rows must be
 * asked for in the order given, each band's rows together (both writers do so).
 */
class ChartBands {
public:
    enum class Order { TopDown, BottomUp };

    /// Starts drawing the first band; meanwhile makes the bands' memory and renders the
    /// legend's texts on the calling thread.
    /// @throws std::runtime_error "Out of system resources" when the bands cannot be had.
    ChartBands(const ChartInputs& inputs, int width, int height, Order order, int bandRows = 128);
    /// Stops the drawing, wherever it is.
    ~ChartBands();
    ChartBands(const ChartBands&) = delete;
    ChartBands& operator=(const ChartBands&) = delete;

    /**
     * @brief The rows as 0xffRRGGBB words, for the picture writers; the view uses this object.
     *
     * A row asks for its band and waits until it is drawn. A failure while drawing is thrown
     * from there; a row out of order throws std::logic_error.
     */
    PixelRows pixels();

private:
    const std::uint8_t* row(int y);
    /// The band holding row y, counted in drawing order.
    int bandOf(int y) const;
    int topOf(int band) const;
    void makeBandImages();
    void renderLegendAhead() const;
    void stopDrawing();
    void drawBands();
    void drawBand(const ChartRecording& chart, QImage& image, int top) const;

    const ChartInputs m_inputs;
    const int m_width;
    const int m_height;
    const Order m_order;
    const int m_bandRows;
    const int m_bandCount;
    QImage m_pixels;                ///< the two bands' rows
    std::array<QImage, 2> m_images; ///< band k is drawn into m_images[k % 2], a view of m_pixels

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_imagesMade = false;
    std::array<int, 2> m_drawn{-1, -1}; ///< the band each image holds, once drawn
    int m_reading = -1;                 ///< the band the writer reads; the ones before it are done
    std::exception_ptr m_failure;
    bool m_stopping = false;
    BesideThread m_drawer;
};

} // namespace zelvano

#endif
