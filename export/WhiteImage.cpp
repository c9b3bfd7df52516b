/*
 * Allocates a white Format_RGB32 image. On Linux, an image of at least 2 MiB gets an anonymous
 * mapping of its own, aligned to a huge page and handed to QImage with a cleanup function that
 * unmaps it. Other images come from QImage's own allocation.
 */
#include "export/WhiteImage.h"

#include <climits>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zelvano {

namespace {

#ifdef __linux__
constexpr std::size_t HugePage = 2 * 1024 * 1024;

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

/// The pixels on a mapping of their own that starts on a huge-page boundary, so that the
/// kernel can give huge pages from the first byte.
QImage hugePageImage(int width, int height, std::size_t bytesPerLine, std::size_t size)
{
    // One extra huge page leaves room to move the start up to the next boundary and still fit size
    // bytes.
    const std::size_t mapped = size + HugePage;
    void* address = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return QImage();
    // Rounds the address up to the next multiple of HugePage; the mask works because HugePage is a
    // power of two.
    const auto start = (reinterpret_cast<std::uintptr_t>(address) + HugePage - 1) & ~(HugePage - 1);
    madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    auto* mapping = new Mapping{address, mapped};
    QImage image(reinterpret_cast<uchar*>(start), width, height, static_cast<qsizetype>(bytesPerLine),
                 QImage::Format_RGB32, unmap, mapping);
    if (image.isNull())
        unmap(mapping);
    return image;
}
#endif

} // namespace

QImage newWhiteImage(int width, int height)
{
    QImage image;
#ifdef __linux__
    const std::size_t bytesPerLine = static_cast<std::size_t>(width) * 4;
    const std::size_t size = bytesPerLine * static_cast<std::size_t>(height);
    // The division check rejects a product that overflowed size_t. For example, 1000 × 600 gives
    // 2,400,000 bytes, which is over 2,097,152, so that image takes the mapping.
    if (width > 0 && height > 0 && size >= HugePage && bytesPerLine <= INT_MAX
        && size / bytesPerLine == static_cast<std::size_t>(height))
        image = hugePageImage(width, height, bytesPerLine, size);
    else
#endif
        image = QImage(width, height, QImage::Format_RGB32);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

} // namespace zelvano
