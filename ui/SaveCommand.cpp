/*
 * Asks for the file before drawing, so a cancel draws nothing; the bitmap is drawn just before
 * savePicture reads it.
 */
#include "ui/SaveCommand.h"

#include "export/PictureExport.h"
#include "ui/SaveDialog.h"

namespace zelvano {

bool runSaveCommand(SaveDialog1& dialog, QWidget* parent, const std::function<void()>& drawBitmap,
                    const ExportBitmap& bitmap, ExportJpeg& jpeg)
{
    if (!dialog.execute(parent))
        return false;
    drawBitmap();
    savePicture(bitmap, jpeg, dialog.format(), dialog.fileName());
    return true;
}

} // namespace zelvano
