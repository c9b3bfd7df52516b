#include "app/Application.h"
#include "resources/ProgramIcon.h"

#include <QMessageBox>

#include <exception>

namespace zelvano {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zelvano"));
    // Docks and task switchers find the installed desktop entry by this name and group the
    // windows under its icon; the window icon serves those that look at the window itself.
    setDesktopFileName(QStringLiteral(ZELVANO_APP_ID));
    setWindowIcon(programIcon());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
        return false;
    }
}

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    errorBoxText(message), QMessageBox::Ok);
    box.exec();
}

} // namespace zelvano
