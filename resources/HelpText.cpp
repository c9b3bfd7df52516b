#include "resources/HelpText.h"

#include <QFile>

#include <cassert>

namespace zelvano {

namespace {

/// The lines of the compiled-in text ":/<name>.txt", or ":/<name>_en.txt" in English.
QStringList textLines(const QString& name, Language language)
{
    QFile file(
        QStringLiteral(":/%1%2.txt").arg(name, language == Language::English ? QStringLiteral("_en") : QString()));
    [[maybe_unused]] const bool opened = file.open(QIODevice::ReadOnly);
    assert(opened && "the help texts are compiled in; see resources/CMakeLists.txt");

    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The last line ends with a line feed too, which leaves an empty element after it.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QStringList helpTextLines(Language language)
{
    return textLines(QStringLiteral("help"), language);
}

QStringList keysTextLines(Language language)
{
    return textLines(QStringLiteral("keys"), language);
}

} // namespace zelvano
