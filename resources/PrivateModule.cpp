#include "resources/PrivateModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <stdexcept>

namespace zelvano {

QFunctionPointer privateModuleEntry(const QString& fileName, const char* entry)
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // Beside the program in a build tree; in its own folder under the prefix once installed.
    QString path = programFolder.filePath(fileName);
    if (!QFileInfo::exists(path))
        path = QDir::cleanPath(programFolder.filePath(QStringLiteral(ZELVANO_MODULES_INSTALLED) + u'/' + fileName));
    QLibrary module(path);
    const QFunctionPointer function = module.resolve(entry);
    if (function == nullptr)
        throw std::runtime_error("Cannot load " + path.toStdString() + ": " + module.errorString().toStdString());
    return function;
}

} // namespace zelvano
