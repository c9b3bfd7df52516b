#include "chart/PictureExport.h"

#include "chart/BmpWriter.h"
#include "chart/ExportBitmap.h"
#include "chart/ExportJpeg.h"
#include "chart/PictureFile.h"

#include <stdexcept>

namespace zelvano {

void savePicture(const ExportBitmap& bitmap, ExportJpeg& jpeg, PictureFormat format, const QString& fileName)
{
    // A window shrunk until its chart box has no area leaves nothing to draw: neither a 0 × 0
    // BMP nor the encoder's refusal would tell the user why.
    if (bitmap.width() < 1 || bitmap.height() < 1)
        throw std::runtime_error("The chart has no area to save");
    switch (format) {
    case PictureFormat::Bmp: {
        PictureFile file(fileName);
        writeBmp(bitmap.pixels(), [&file](std::span<const std::uint8_t> bytes) { file.write(bytes); });
        file.commit();
        return;
    }
    case PictureFormat::Jpeg: {
        PictureFile file(fileName);
        jpeg.compress(bitmap.pixels());
        file.write(jpeg.bytes());
        file.commit();
        return;
    }
    }
}

} // namespace zelvano
