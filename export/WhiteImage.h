#ifndef ZELVANO_EXPORT_WHITEIMAGE_H
#define ZELVANO_EXPORT_WHITEIMAGE_H

#include <QImage>

namespace zelvano {

/**
 * @brief A new width × height picture of white 32-bit pixels (QImage::Format_RGB32), or a
 * null image when the pixels cannot be had.
 *
 * On Linux a picture of 2 MiB or more lies on huge pages: its pixels otherwise cost a page
 * fault for every 4 KiB when first written, which takes longer than drawing the chart on them.
 */
QImage newWhiteImage(int width, int height);

} // namespace zelvano

#endif
