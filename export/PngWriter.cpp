#include "export/PngWriter.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <stdexcept>

namespace zelvano {

QByteArray encodePng(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Writing into memory fails only for want of memory.
    if (!writer.write(picture))
        throw std::runtime_error("Out of system resources");
    return bytes;
}

} // namespace zelvano
