#ifndef ZELVANO_UI_SAVECOMMAND_H
#define ZELVANO_UI_SAVECOMMAND_H

#include <functional>

class QWidget;

namespace zelvano {

class ExportBitmap;
class ExportJpeg;
class SaveDialog1;

/**
 * @brief The "Сохранить в файл" command: asks for a file, then draws and writes the picture.
 *
 * Shows @p dialog modal to @p parent. A cancel ends the command: nothing is drawn or written.
 * Otherwise @p drawBitmap draws the chart into @p bitmap at the export size (the main
 * window's "Bitmap" drawing) and the picture is written in the confirmed filter's format
 * (see savePicture).
 *
 * @return true when a file was written, false when the dialog was cancelled
 * @throws whatever drawing or savePicture throws; the dialog keeps the confirmed choice
 */
bool runSaveCommand(SaveDialog1& dialog, QWidget* parent, const std::function<void()>& drawBitmap,
                    const ExportBitmap& bitmap, ExportJpeg& jpeg);

} // namespace zelvano

#endif
