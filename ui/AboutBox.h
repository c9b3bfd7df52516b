#ifndef ZELVANO_UI_ABOUTBOX_H
#define ZELVANO_UI_ABOUTBOX_H

#include "ui/Contacts.h"

class QWidget;

namespace zelvano {

/**
 * @brief The About text: "Zelvano v09.2004", the credit line, the home page and the e-mail
 * address, with two carriage returns (no line feeds) between lines.
 */
QString aboutText(const Contacts& contacts);

/**
 * @brief What "О программе" does: shows the About message and returns when it is closed.
 *
 * A message box without icon, captioned "О программе", with one OK button, owned by
 * @p mainWindow and modal to it alone, so that an open help window stays usable. Its text is
 * aboutText() with line feeds for the carriage returns.
 */
void showAboutBox(QWidget* mainWindow, const Contacts& contacts = configuredContacts());

} // namespace zelvano

#endif // ZELVANO_UI_ABOUTBOX_H
