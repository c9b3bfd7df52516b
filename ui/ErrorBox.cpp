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
    // Messages carry outside text (file and person names) that must show as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace zelvano
