#include "cli/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include <stdexcept>

namespace zelvano {

namespace {

[[noreturn]] void fail(const QString& reason)
{
    throw std::runtime_error("no desktop notification service: " + reason.toStdString());
}

} // namespace

void sendDesktopNotification(const std::string& summary, const std::string& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        fail(bus.lastError().message().isEmpty() ? QStringLiteral("no session bus") : bus.lastError().message());
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The desktop entry names the program for the notification's icon and grouping; urgency
    // normal (1): a reminder, not an alarm; -1 leaves the time shown to the desktop.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral(ZELVANO_APP_ID)},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    call << QStringLiteral("Zelvano") << uint(0) << QStringLiteral(ZELVANO_APP_ID) << QString::fromStdString(summary)
         << QString::fromStdString(body) << QStringList() << hints << int(-1);
    const QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage)
        fail(reply.errorMessage());
}

} // namespace zelvano
