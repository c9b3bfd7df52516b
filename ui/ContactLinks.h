#ifndef ZELVANO_UI_CONTACTLINKS_H
#define ZELVANO_UI_CONTACTLINKS_H

#include "ui/Contacts.h"

class QWidget;

namespace zelvano {

class ShellOpener;

/**
 * @brief What "http://" does: opens the home-page address through @p opener.
 *
 * @p parent is the main window.
 */
void openHomePage(ShellOpener& opener, QWidget* parent, const Contacts& contacts = configuredContacts());

/**
 * @brief What "e-mail" does: opens "mailto:" + e-mail + "?subject=Zelvano 09.2004".
 *
 * The address is built as it stands: nothing is percent-encoded here, the space in the
 * subject stays a space (the opener makes it a URI where its platform needs one). @p parent is
 * the main window.
 */
void openMailMessage(ShellOpener& opener, QWidget* parent, const Contacts& contacts = configuredContacts());

/**
 * @brief Names the two link buttons for a screen reader by what they do, with the address each
 * opens as its description: their captions ("http://", "e-mail") say neither.
 */
void nameContactButtons(QWidget* homePage, QWidget* mail, const Contacts& contacts = configuredContacts());

} // namespace zelvano

#endif // ZELVANO_UI_CONTACTLINKS_H
