#include "export/ChartBands.h"

#include "chart/ChartRecording.h"
#include "export/QPainterCanvas.h"
#include "export/WhiteImage.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace zelvano {

ChartBands::ChartBands(const ChartInputs& inputs, int width, int height, Order order, int bandRows)
    : m_inputs(inputs), m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_order(order),
      m_bandRows(std::clamp(bandRows, 1, std::max(m_height, 1))),
      m_bandCount((m_height + m_bandRows - 1) / m_bandRows)
{
    // The drawer works the chart out while this thread makes the bands' memory.
    m_drawer = BesideThread([this] { drawBands(); });
    try {
        makeBandImages();
        renderLegendAhead();
    } catch (...) {
        stopDrawing();
        throw;
    }
}

ChartBands::~ChartBands()
{
    stopDrawing();
}

void ChartBands::makeBandImages()
{
    // Both bands in one piece of memory, which may then lie on huge pages.
    QImage pixels = newWhiteImage(std::max(m_width, 1), 2 * m_bandRows);
    if (pixels.isNull())
        throw std::runtime_error("Out of system resources");
    {
        const std::lock_guard lock(m_mutex);
        m_pixels = std::move(pixels);
        for (int i = 0; i < 2; ++i)
            m_images[i] = QImage(m_pixels.bits() + i * m_bandRows * m_pixels.bytesPerLine(), m_pixels.width(),
                                 m_bandRows, m_pixels.bytesPerLine(), QImage::Format_RGB32);
        m_imagesMade = true;
    }
    m_changed.notify_all();
}

void ChartBands::renderLegendAhead() const
{
    // At export sizes the canvas keeps the legend's large texts as images, and rendering them
    // takes longer than working out the rest of the chart. The drawer renders the first one
    // right after working the chart out; the others are rendered here meanwhile.
    QImage surface(1, 1, QImage::Format_RGB32);
    QPainter painter(&surface);
    QPainterCanvas canvas(painter);
    ChartRecording legend(canvas);
    renderLegend(legend, m_width, m_height);
    const std::size_t first = legend.callsBeforeFirstText();
    legend.play(canvas, INT_MIN, INT_MAX, 0, first);
    legend.play(canvas, INT_MIN, INT_MAX, first + 1);
}

void ChartBands::stopDrawing()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_drawer.join();
}

PixelRows ChartBands::pixels()
{
    return {m_width, m_height, [this](int y) { return row(y); }};
}

int ChartBands::bandOf(int y) const
{
    const int fromTop = y / m_bandRows;
    return m_order == Order::TopDown ? fromTop : m_bandCount - 1 - fromTop;
}

int ChartBands::topOf(int band) const
{
    return (m_order == Order::TopDown ? band : m_bandCount - 1 - band) * m_bandRows;
}

const std::uint8_t* ChartBands::row(int y)
{
    const int band = bandOf(y);
    std::unique_lock lock(m_mutex);
    if (band != m_reading) {
        if (band < m_reading)
            throw std::logic_error("chart rows asked for out of order");
        m_reading = band;
        m_changed.notify_all(); // the image of the band before is free again
        m_changed.wait(lock, [&] { return m_failure || m_drawn[band % 2] == band; });
    }
    if (m_failure)
        std::rethrow_exception(m_failure);
    return m_images[band % 2].constScanLine(y - topOf(band));
}

void ChartBands::drawBands()
{
    try {
        // The chart is worked out once, laid out by the metrics of an image like the bands,
        // and played on each band: only the calls that reach the band are drawn there.
        QImage measuringSurface(1, 1, QImage::Format_RGB32);
        QPainter measuringPainter(&measuringSurface);
        QPainterCanvas measuring(measuringPainter);
        ChartRecording chart(measuring);
        renderChart(chart, m_width, m_height, m_inputs);
        // Qt's pixels for a text depend on the texts drawn before it in the same font (its
        // glyph cache). Before a band, every text up to the last one on it has been drawn
        // once, in the full picture's order, so the band's texts come out as the export
        // bitmap has them: on the one pixel, unless the band itself draws them all.
        std::size_t primed = 0;
        for (int band = 0; band < m_bandCount; ++band) {
            const int top = topOf(band);
            const std::size_t needed = chart.callsThroughLastText(top, top + m_bandRows);
            if (needed > primed) {
                if (!chart.drawsEveryText(primed, needed, top, top + m_bandRows))
                    chart.play(measuring, INT_MIN, INT_MAX, primed, needed);
                primed = needed;
            }
            {
                std::unique_lock lock(m_mutex);
                // Band k takes the image of band k - 2, which is free once the writer has
                // moved past it.
                m_changed.wait(lock, [&] {
                    return m_stopping || (m_imagesMade && (band < 2 || m_reading >= band - 1));
                });
                if (m_stopping)
                    return;
            }
            drawBand(chart, m_images[band % 2], top);
            {
                const std::lock_guard lock(m_mutex);
                m_drawn[band % 2] = band;
            }
            m_changed.notify_all();
        }
    } catch (...) {
        {
            const std::lock_guard lock(m_mutex);
            m_failure = std::current_exception();
        }
        m_changed.notify_all();
    }
}

void ChartBands::drawBand(const ChartRecording& chart, QImage& image, int top) const
{
    // The chart's frame covers every row but the picture's last one, which keeps the white
    // of a new bitmap.
    const int lastRow = m_height - 1 - top;
    if (lastRow < image.height())
        for (int y = std::max(lastRow, 0); y < image.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), QRgb{0xffffffff});
    // The chart moved up by whole pixels: the painter keeps what falls on the band, each
    // pixel as the full picture has it.
    QPainter painter(&image);
    painter.translate(0, -top);
    QPainterCanvas canvas(painter);
    chart.play(canvas, top, top + image.height());
}

} // namespace zelvano
