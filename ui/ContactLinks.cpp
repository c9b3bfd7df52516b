#include "ui/ContactLinks.h"

#include "ui/ShellOpener.h"

namespace zelvano {

void openHomePage(ShellOpener& opener, QWidget* parent, const Contacts& contacts)
{
    opener.open(parent, contacts.homePage);
}

void openMailMessage(ShellOpener& opener, QWidget* parent, const Contacts& contacts)
{
    opener.open(parent, QStringLiteral("mailto:") + contacts.email + QStringLiteral("?subject=Zelvano 09.2004"));
}

} // namespace zelvano
