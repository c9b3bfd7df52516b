#ifndef ZELVANO_UI_CONTACTS_H
#define ZELVANO_UI_CONTACTS_H

#include <QString>

namespace zelvano {

/**
 * @brief The maker's contact values: shown in the About box and opened by the link buttons.
 */
struct Contacts {
    QString credit;   ///< the maker's credit line
    QString homePage; ///< an http address without a path, e.g. "http://zelvano.example"
    QString email;    ///< the maker's e-mail address
};

/**
 * @brief The contact values this build was configured with.
 *
 * They come from the CMake cache variables ZELVANO_CREDIT, ZELVANO_HOMEPAGE and ZELVANO_EMAIL,
 * byte for byte (UTF-8).
 */
Contacts configuredContacts();

} // namespace zelvano

#endif // ZELVANO_UI_CONTACTS_H
