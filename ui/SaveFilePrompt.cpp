#include "ui/SaveFilePrompt.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>

namespace zelvano {

namespace {

/// The filters in PictureFormat's order: the two of old first, the newer formats after them.
QStringList filters()
{
    return {
        QCoreApplication::translate("zelvano::FileDialogPrompt", "Точечный рисунок (*.bmp)"),
        QStringLiteral("JPEG (*.jpg)"),
        QStringLiteral("PNG (*.png)"),
        QStringLiteral("SVG (*.svg)"),
        QStringLiteral("PDF (*.pdf)"),
    };
}

QString filterOf(PictureFormat format)
{
    return filters()[static_cast<qsizetype>(format)];
}

PictureFormat formatOf(const QString& filter)
{
    const qsizetype index = filters().indexOf(filter);
    return index < 0 ? PictureFormat::Bmp : static_cast<PictureFormat>(index);
}

/// The extension of each format, in PictureFormat's order.
const QStringList Suffixes{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("svg"),
                           QStringLiteral("pdf")};

/// Gives a name typed without an extension the one of the filter it is confirmed with.
class PictureFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        // The dialog adds the suffix while it reads the confirmed names, so it is set just before.
        setDefaultSuffix(Suffixes[static_cast<qsizetype>(formatOf(selectedNameFilter()))]);
        QFileDialog::accept();
    }
};

} // namespace

std::optional<SaveChoice> FileDialogPrompt::ask(QWidget* parent, const SaveChoice& preset)
{
    PictureFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters());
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
    return SaveChoice{files.constFirst(), formatOf(dialog.selectedNameFilter())};
}

} // namespace zelvano
