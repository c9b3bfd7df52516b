/*
 * Installs the program's and Qt's translators for one language while a Translations object lives,
 * and keeps that language in a file-wide variable that currentLanguage() reads; destruction
 * removes both translators and sets it back to Russian.
 */
#include "resources/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cassert>

namespace zelvano {

namespace {

Language installed = Language::Russian;

} // namespace

Translations::Translations(Language language) : m_language(language)
{
    installed = language;
    const bool english = language == Language::English;
    if (english) {
        [[maybe_unused]] const bool loaded = m_program.load(QStringLiteral(":/i18n/zelvano_en.qm"));
        assert(loaded && "zelvano_en.qm is compiled in; see resources/CMakeLists.txt");
        QCoreApplication::installTranslator(&m_program);
    }
    const QString qtCatalogue = english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_ru");
    // A Qt catalogue that fails to load is never installed, so Qt keeps its built-in English
    // texts.
    if (m_qt.load(qtCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

Translations::~Translations()
{
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_program);
    installed = Language::Russian;
}

Language currentLanguage()
{
    return installed;
}

} // namespace zelvano
