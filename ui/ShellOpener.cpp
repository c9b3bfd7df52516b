#include "ui/ShellOpener.h"

#include <QString>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#else
#include <QProcess>
#include <QStringList>
#endif

namespace zelvano {

#ifdef Q_OS_WIN

void SystemShellOpener::open(QWidget* parent, const QString& address)
{
    const HWND owner = parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
    // The result is ignored on purpose: failures are left to the shell.
    ShellExecuteA(owner, "open", address.toLocal8Bit().constData(), "", "", SW_SHOW);
}

#else

void SystemShellOpener::open(QWidget* /*parent*/, const QString& address)
{
    // One argument, no shell: quotes, semicolons and spaces in the address stay literal.
    // The result is ignored on purpose: xdg-open reports its own failures.
    QProcess::startDetached(QStringLiteral("xdg-open"), {address});
}

#endif

} // namespace zelvano
