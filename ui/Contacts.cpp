/*
 * Builds the contact values from the UTF-8 byte strings this build was configured with.
 */
#include "ui/Contacts.h"

#include "ContactValues.h"

namespace zelvano {

Contacts configuredContacts()
{
    return {QString::fromUtf8(configured::credit), QString::fromUtf8(configured::homePage),
            QString::fromUtf8(configured::email)};
}

} // namespace zelvano
