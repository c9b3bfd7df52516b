#include "ui/AboutBox.h"

#include <QMessageBox>
#include <QStringList>

namespace zelvano {

QString aboutText(const Contacts& contacts)
{
    return QStringList{QStringLiteral("Zelvano v09.2004"), contacts.credit, contacts.homePage,
                       contacts.email}
        .join(QStringLiteral("\r\r"));
}

void showAboutBox(QWidget* mainWindow, const Contacts& contacts)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("О программе"), aboutText(contacts),
                    QMessageBox::Ok, mainWindow);
    // The configured values are shown as they stand, even if one looks like markup.
    box.setTextFormat(Qt::PlainText);
    // Blocks the main window only; exec() would otherwise block every window.
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

} // namespace zelvano
