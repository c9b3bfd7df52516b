#include "cli/ChartExtras.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <stdexcept>

namespace zelvano {

namespace {

const ChartExtras* loadExtras()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(ZELVANO_CHART_EXTRAS_FILE);
    // Beside the program in a build tree; in its own folder under the prefix once installed.
    QString path = programFolder.filePath(name);
    if (!QFileInfo::exists(path))
        path = QDir::cleanPath(programFolder.filePath(QStringLiteral(ZELVANO_CHART_EXTRAS_INSTALLED) + u'/' + name));
    QLibrary module(path);
    const auto entry = reinterpret_cast<ChartExtrasEntryPoint>(module.resolve(ChartExtrasEntry));
    if (entry == nullptr)
        throw std::runtime_error("Cannot load " + path.toStdString() + ": " + module.errorString().toStdString());
    // The module stays loaded until the program ends.
    return entry();
}

} // namespace

const ChartExtras& chartExtras()
{
    static const ChartExtras* const extras = loadExtras();
    return *extras;
}

} // namespace zelvano
