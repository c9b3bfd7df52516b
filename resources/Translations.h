#ifndef ZELVANO_RESOURCES_TRANSLATIONS_H
#define ZELVANO_RESOURCES_TRANSLATIONS_H

#include "chart/Language.h"

#include <QTranslator>

namespace zelvano {

/**
 * @brief The program's texts and Qt's own (dialogs, message box buttons) in one language,
 * installed into the application for as long as the object lives.
 *
 * Russian is the source language of our texts, so for it only Qt's Russian catalogue is
 * loaded; English loads our catalogue, compiled in under ":/i18n", and Qt's English one. Qt's
 * catalogues come from Qt's translations folder; one that is missing leaves Qt's English texts.
 * Construct it after the application object.
 */
class Translations final {
public:
    explicit Translations(Language language);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

private:
    const Language m_language;
    QTranslator m_program;
    QTranslator m_qt;
};

/// The language of the Translations object alive now; Russian, the source language, when none is.
Language currentLanguage();

} // namespace zelvano

#endif // ZELVANO_RESOURCES_TRANSLATIONS_H
