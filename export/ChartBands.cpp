#include "export/ChartBands.h"

#include "export/WhiteImage.h"

#include <algorithm>
#include <stdexcept>

namespace zelvano {

ChartBands::ChartBands(const ChartInputs& inputs, int width, int height, Order order, int bandRows)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_order(order),
      m_bandRows(std::clamp(bandRows, 1, std::max(m_height, 1))),
      m_bandCount((m_height + m_bandRows - 1) / m_bandRows),
      m_band(newWhiteImage(std::max(m_width, 1), m_bandRows))
{
    if (m_band.isNull())
        throw std::runtime_error("Out of system resources");
    renderChart(m_chart, m_width, m_height, inputs);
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
    if (band != m_drawn) {
        if (band < m_drawn)
            throw std::logic_error("chart rows asked for out of order");
        drawBand(topOf(band));
        m_drawn = band;
    }
    return m_band.constScanLine(y - topOf(band));
}

void ChartBands::drawBand(int top)
{
    // The chart's frame covers every row but the picture's last one, which keeps the white
    // of a new bitmap.
    const int lastRow = m_height - 1 - top;
    for (int y = std::max(lastRow, 0); y < m_band.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(m_band.scanLine(y)), m_band.width(), QRgb{0xffffffff});
    // The chart moved up by whole pixels: the canvas keeps what falls on the band, each pixel
    // as the full picture has it.
    ImageCanvas band(m_band, QPoint(0, -top));
    m_chart.play(band.canvas(), top, top + m_band.height());
}

} // namespace zelvano
