#ifndef ZELVANO_UI_SAVEFILEPROMPT_H
#define ZELVANO_UI_SAVEFILEPROMPT_H

#include "export/PictureExport.h"

#include <QString>

#include <optional>

class QWidget;

namespace zelvano {

/// A file name and the filter choice it was confirmed with.
struct SaveChoice {
    QString fileName;
    PictureFormat format = PictureFormat::Bmp;
    friend bool operator==(const SaveChoice&, const SaveChoice&) = default;
};

/**
 * @brief Asks the user for the file to save a picture in; tests put a scripted one in its place.
 */
class SaveFilePrompt {
public:
    virtual ~SaveFilePrompt() = default;

    /**
     * @brief Shows the question modal to @p parent (may be null), with @p preset filled in.
     * @return the confirmed full file name and filter choice, or nothing when cancelled
     */
    virtual std::optional<SaveChoice> ask(QWidget* parent, const SaveChoice& preset) = 0;
};

/**
 * @brief The system's save-file dialog (QFileDialog).
 *
 * The filters "Точечный рисунок (*.bmp)", "JPEG (*.jpg)", "PNG (*.png)", "SVG (*.svg)" and
 * "PDF (*.pdf)", in that order; a name confirmed without an extension gets the chosen
 * filter's ("bmp", "jpg", "png", "svg" or "pdf"), and a typed extension stays as typed;
 * no question before an existing file is replaced; resizable; the system's own title.
 * An empty preset name leaves the dialog in its own starting folder.
 */
class FileDialogPrompt final : public SaveFilePrompt {
public:
    std::optional<SaveChoice> ask(QWidget* parent, const SaveChoice& preset) override;
};

} // namespace zelvano

#endif
