/*
 * Keeps the chart's off-screen 32-bit image: resize builds a new white image and copies the
 * overlapping top-left part of the old one, and drawChart stores the inputs even when the image is
 * empty.
 */
#include "export/ExportBitmap.h"

#include "export/ImageCanvas.h"
#include "export/WhiteImage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zelvano {

void ExportBitmap::resize(int width, int height)
{
    if (width == m_image.width() && height == m_image.height())
        return;
    if (width < 1 || height < 1) {
        m_image = QImage();
        return;
    }

    QImage next = newWhiteImage(width, height);
    // Qt gives no reason when the pixels cannot be allocated (or their size overflows).
    if (next.isNull())
        throw std::runtime_error("Out of system resources");

    // At four bytes a pixel, going from 300 to 200 wide copies 800 bytes of each kept row; the old
    // image stays until next is complete, so a throw leaves it unchanged.
    const int keptWidth = std::min(width, m_image.width());
    const int keptHeight = std::min(height, m_image.height());
    for (int y = 0; y < keptHeight; ++y)
        std::memcpy(next.scanLine(y), m_image.constScanLine(y), static_cast<std::size_t>(keptWidth) * 4);
    m_image = std::move(next);
}

PixelRows ExportBitmap::pixels() const
{
    return PixelRows::stored(m_image.constBits(), m_image.width(), m_image.height(), m_image.bytesPerLine());
}

void ExportBitmap::drawChart(const ChartInputs& inputs)
{
    m_chart = inputs;
    if (m_image.isNull())
        return;
    ImageCanvas surface(m_image);
    renderChart(surface.canvas(), m_image.width(), m_image.height(), inputs);
}

} // namespace zelvano
