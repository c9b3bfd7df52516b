/*
 * Turns the configured contact values into user actions: opening the home page or a new mail
 * message through the shell opener, and naming the two link buttons for screen readers.
 */
#include "ui/ContactLinks.h"

#include "ui/ShellOpener.h"

#include <QCoreApplication>
#include <QWidget>

namespace zelvano {

void openHomePage(ShellOpener& opener, QWidget* parent, const Contacts& contacts)
{
    opener.open(parent, contacts.homePage);
}

void openMailMessage(ShellOpener& opener, QWidget* parent, const Contacts& contacts)
{
    // The subject is the only query part, and the address is joined as given.
    opener.open(parent, QStringLiteral("mailto:") + contacts.email + QStringLiteral("?subject=Zelvano 09.2004"));
}

void nameContactButtons(QWidget* homePage, QWidget* mail, const Contacts& contacts)
{
    // Both names are looked up under the zelvano::ContactLinks context, while the addresses used
    // as descriptions stay untranslated.
    homePage->setAccessibleName(QCoreApplication::translate("zelvano::ContactLinks", "Открыть домашнюю страницу"));
    homePage->setAccessibleDescription(contacts.homePage);
    mail->setAccessibleName(QCoreApplication::translate("zelvano::ContactLinks", "Написать письмо"));
    mail->setAccessibleDescription(contacts.email);
}

} // namespace zelvano
