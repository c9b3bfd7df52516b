#include "resources/UiLanguage.h"

#include <QLocale>
#include <QString>

namespace zelvano {

namespace {

/// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library reads them.
QString messagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

bool isPortableLocale(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")
           || name.startsWith(QLatin1String("C."));
}

} // namespace

Language languageOf(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::Russian;
    const QString& first = uiLanguages.constFirst();
    const bool english = first == QLatin1String("en") || first.startsWith(QLatin1String("en-"))
                         || first.startsWith(QLatin1String("en_"));
    return english ? Language::English : Language::Russian;
}

Language systemLanguage()
{
    if (isPortableLocale(messagesLocale()))
        return Language::Russian;
    return languageOf(QLocale::system().uiLanguages());
}

} // namespace zelvano
