#include "ui/ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>

namespace zelvano {

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

namespace {

int quietScopes = 0; // GUI thread only

} // namespace

ErrorsToStandardError::ErrorsToStandardError()
{
    ++quietScopes;
}

ErrorsToStandardError::~ErrorsToStandardError()
{
    --quietScopes;
}

void showErrorBox(const QString& message)
{
    showErrorBox(message, {});
}

void showErrorBox(const QString& message, const QString& detail)
{
    if (quietScopes > 0) {
        QString line = errorBoxText(message);
        if (!detail.isEmpty())
            line += QStringLiteral(" (") + detail + u')';
        line.replace(u'\n', u' ');
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(line));
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), errorBoxText(message), QMessageBox::Ok);
    // Messages carry outside text (file and person names) that must show as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(detail);
    box.exec();
}

} // namespace zelvano
