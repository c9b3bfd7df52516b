#include "chart/PictureExport.h"

#include "chart/BmpWriter.h"
#include "chart/ExportBitmap.h"
#include "chart/ExportJpeg.h"
#include "chart/PictureFile.h"

namespace zelvano {

void savePicture(const ExportBitmap& bitmap, ExportJpeg& jpeg, PictureFormat format, const QString& fileName)
{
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
