#include "resources/ProgramIcon.h"

#include <QDirIterator>

namespace zelvano {

QIcon programIcon()
{
    // The build puts one picture per size under ":/hicolor/<N>x<N>/apps/"; QIcon reads each
    // picture's size from the file.
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/hicolor"), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (pictures.hasNext())
        icon.addFile(pictures.next());
    return icon;
}

} // namespace zelvano
