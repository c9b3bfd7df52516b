#ifndef ZELVANO_EXPORT_PNGWRITER_H
#define ZELVANO_EXPORT_PNGWRITER_H

#include <QByteArray>

class QImage;

namespace zelvano {

/**
 * @brief Encodes a picture as a PNG file in memory: 8 bits a channel, no alpha for an opaque
 * picture, lossless.
 *
 * @throws std::runtime_error "Out of system resources" when the encoder cannot finish.
 */
QByteArray encodePng(const QImage& picture);

} // namespace zelvano

#endif
