#include "ui/ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace zelvano {

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), errorBoxText(message), QMessageBox::Ok);
    box.exec();
}

} // namespace zelvano
