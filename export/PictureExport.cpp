#include "export/PictureExport.h"

#include "export/BmpWriter.h"
#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"
#include "export/PdfWriter.h"
#include "export/PictureFile.h"
#include "export/PngWriter.h"
#include "export/SvgWriter.h"

#include <QFile>

#include <stdexcept>

namespace zelvano {

namespace {

/// The bitmap's chart drawn again as vectors; nothing drawn gives an empty picture.
template <typename Draw> QByteArray vectorPicture(const ExportBitmap& bitmap, Draw draw)
{
    return draw(bitmap.chart().value_or(ChartInputs{}), bitmap.chart() ? bitmap.width() : 0,
                bitmap.chart() ? bitmap.height() : 0);
}

void writePicture(const ExportBitmap& bitmap, ExportJpeg& jpeg, PictureFormat format, PictureFile& file)
{
    switch (format) {
    case PictureFormat::Bmp:
        writeBmp(bitmap.pixels(), [&file](std::span<const std::uint8_t> bytes) { file.write(bytes); });
        break;
    case PictureFormat::Jpeg:
        jpeg.compress(bitmap.pixels());
        file.write(jpeg.bytes());
        break;
    case PictureFormat::Png: file.write(bytesOf(encodePng(bitmap.image()))); break;
    case PictureFormat::Svg: file.write(bytesOf(vectorPicture(bitmap, chartSvg))); break;
    case PictureFormat::Pdf: file.write(bytesOf(vectorPicture(bitmap, chartPdf))); break;
    }
    file.commit();
}

} // namespace

void requireArea(const ExportBitmap& bitmap)
{
    // A window shrunk until its chart box has no area leaves nothing to draw: neither a 0 × 0
    // BMP nor the encoder's refusal would tell the user why.
    if (bitmap.width() < 1 || bitmap.height() < 1)
        throw std::runtime_error("The chart has no area to save");
}

void savePicture(const ExportBitmap& bitmap, ExportJpeg& jpeg, PictureFormat format, const QString& fileName)
{
    requireArea(bitmap);
    PictureFile file(QFile::encodeName(fileName).toStdString());
    writePicture(bitmap, jpeg, format, file);
}

} // namespace zelvano
