#include "ui/ShellOpener.h"

#include <QString>
#include <QWidget>

#ifdef Q_OS_WIN
#include <shellapi.h>
#include <windows.h>
#else
#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <cstring>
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

namespace {

/// The address as a valid URI: what no URI may hold (spaces, quotes, other than ASCII) is
/// percent-encoded; its delimiters and any existing escapes stay as they are.
QString asUri(const QString& address)
{
    // QByteArray::toPercentEncoding() always encodes '%', which would double the escapes.
    static constexpr char allowed[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                      "-._~:/?#[]@!$&'()*+,;=%";
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray uri;
    for (const char c : address.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != 0 && std::strchr(allowed, c)) {
            uri += c;
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        }
    }
    return QString::fromLatin1(uri);
}

} // namespace

void SystemShellOpener::open(QWidget* /*parent*/, const QString& address)
{
    // xdg-open and the programs behind it expect a URI: a raw space is not one, and some
    // mail programs cut the subject there.
    // One argument, no shell: nothing in the address is interpreted.
    // The result is ignored on purpose: xdg-open reports its own failures.
    QProcess::startDetached(QStringLiteral("xdg-open"), {asUri(address)});
}

#endif

} // namespace zelvano
