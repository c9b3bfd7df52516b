#include "export/ExportBitmap.h"

#include "export/QPainterCanvas.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zelvano {

namespace {

#ifdef __linux__
struct Mapping {
    void* address;
    std::size_t size;
};

void unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->size);
    delete mapping;
}
#endif

/// White pixels of a new picture, or a null image when they cannot be had. On Linux a large
/// picture asks for huge pages: its millions of pixels otherwise cost thousands of page
/// faults when they are first written, more than the drawing itself.
QImage whiteImage(int width, int height)
{
#ifdef __linux__
    constexpr std::size_t HugePage = 2 * 1024 * 1024;
    const std::size_t bytesPerLine = static_cast<std::size_t>(width) * 4;
    const std::size_t size = bytesPerLine * static_cast<std::size_t>(height);
    if (size >= HugePage && bytesPerLine <= INT_MAX && size / bytesPerLine == static_cast<std::size_t>(height)) {
        void* address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (address == MAP_FAILED)
            return QImage();
        madvise(address, size, MADV_HUGEPAGE);
        auto* mapping = new Mapping{address, size};
        QImage image(static_cast<uchar*>(address), width, height, static_cast<qsizetype>(bytesPerLine),
                     QImage::Format_RGB32, unmap, mapping);
        if (image.isNull()) {
            unmap(mapping);
            return QImage();
        }
        image.fill(Qt::white);
        return image;
    }
#endif
    QImage image(width, height, QImage::Format_RGB32);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

} // namespace

void ExportBitmap::resize(int width, int height)
{
    if (width == m_image.width() && height == m_image.height())
        return;
    if (width < 1 || height < 1) {
        m_image = QImage();
        return;
    }

    QImage next = whiteImage(width, height);
    // Qt gives no reason when the pixels cannot be allocated (or their size overflows).
    if (next.isNull())
        throw std::runtime_error("Out of system resources");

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
    QPainter painter(&m_image);
    QPainterCanvas canvas(painter);
    renderChart(canvas, m_image.width(), m_image.height(), inputs);
}

} // namespace zelvano
