#include "ui/SaveFilePrompt.h"

#include <QFileDialog>
#include <QStringList>

namespace zelvano {

namespace {

const QString BmpFilter = QStringLiteral("Точечный рисунок (*.bmp)");
const QString JpegFilter = QStringLiteral("JPEG (*.jpg)");

const QString& filterOf(PictureFormat format)
{
    return format == PictureFormat::Jpeg ? JpegFilter : BmpFilter;
}

/// Gives a name typed without an extension the one of the filter it is confirmed with.
class PictureFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        // The dialog adds the suffix while it reads the confirmed names, so it is set just before.
        setDefaultSuffix(selectedNameFilter() == JpegFilter ? QStringLiteral("jpg") : QStringLiteral("bmp"));
        QFileDialog::accept();
    }
};

} // namespace

std::optional<SaveChoice> FileDialogPrompt::ask(QWidget* parent, const SaveChoice& preset)
{
    PictureFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({BmpFilter, JpegFilter});
    dialog.selectNameFilter(filterOf(preset.format));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setSizeGripEnabled(true);
    if (!preset.fileName.isEmpty())
        dialog.selectFile(preset.fileName);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    const PictureFormat format = dialog.selectedNameFilter() == JpegFilter ? PictureFormat::Jpeg : PictureFormat::Bmp;
    return SaveChoice{files.constFirst(), format};
}

} // namespace zelvano
