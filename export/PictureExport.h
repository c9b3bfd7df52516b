#ifndef ZELVANO_EXPORT_PICTUREEXPORT_H
#define ZELVANO_EXPORT_PICTUREEXPORT_H

class QString;

namespace zelvano {

class ExportBitmap;
class ExportJpeg;

/// The file formats a chart picture can be saved in, one per save-dialog filter, in their order.
enum class PictureFormat { Bmp, Jpeg, Png, Svg, Pdf };

/**
 * @brief Checks that @p bitmap has pixels to save or copy.
 *
 * @throws std::runtime_error "The chart has no area to save" when it is empty.
 */
void requireArea(const ExportBitmap& bitmap);

/**
 * @brief Writes the picture already drawn in @p bitmap to @p fileName in @p format.
 *
 * The name is used as it is: the format alone decides the contents, whatever the extension.
 * BMP, JPEG and PNG hold the bitmap's pixels; SVG and PDF draw the bitmap's chart again as
 * vectors at the bitmap's size. A JPEG export goes through @p jpeg, which keeps its copy of
 * the picture and the encoded bytes after the save. A file that existed is replaced only once
 * all of the new picture is written; on any failure it stays as it was and no partial file
 * is left. The one exception is a file in a folder that takes no new files: it is written in
 * place (PictureFile).
 *
 * @throws std::runtime_error "The chart has no area to save" (an empty bitmap; the file is
 *         not touched), "Cannot create file <name>", "Stream write error",
 *         "JPEG error #<code>" or "Out of system resources".
 */
void savePicture(const ExportBitmap& bitmap, ExportJpeg& jpeg, PictureFormat format, const QString& fileName);

} // namespace zelvano

#endif
