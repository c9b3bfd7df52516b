#include "resources/HelpText.h"

#include <QFile>

#include <cassert>

namespace zelvano {

QStringList helpTextLines(Language language)
{
    QFile file(language == Language::English ? QStringLiteral(":/help_en.txt") : QStringLiteral(":/help.txt"));
    [[maybe_unused]] const bool opened = file.open(QIODevice::ReadOnly);
    assert(opened && "the help texts are compiled in; see resources/CMakeLists.txt");

    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The last line ends with a line feed too, which leaves an empty element after it.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace zelvano
