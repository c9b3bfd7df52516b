#include "ui/SystemdUserTimer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace zelvano {

namespace {

const QString Manager = QStringLiteral("org.freedesktop.systemd1");

struct ManagerCall {
    QString method;
    QVariantList arguments;
};

/// Whether a systemd manager owns its name on @p bus; asking does not start one through D-Bus activation.
bool managerRuns(QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(Manager);
    return registered.isValid() && registered.value();
}

/// Whether the reply says there is nothing to switch: the unit file is missing (systemd names
/// that error either way), or the manager left the bus since it was asked for.
bool nothingToSwitch(const QDBusMessage& reply)
{
    return reply.errorName() == QLatin1String("org.freedesktop.systemd1.NoSuchUnit")
           || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.FileNotFound")
           || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown");
}

TimerChange callManager(QDBusConnection& bus, const char* change, const QString& unit,
                        std::initializer_list<ManagerCall> calls)
{
    if (!managerRuns(bus))
        return TimerChange::Unavailable;
    for (const ManagerCall& call : calls) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(Manager, QStringLiteral("/org/freedesktop/systemd1"),
                                           QStringLiteral("org.freedesktop.systemd1.Manager"), call.method);
        message.setArguments(call.arguments);
        const QDBusMessage reply = bus.call(message);
        if (reply.type() != QDBusMessage::ErrorMessage)
            continue;
        if (nothingToSwitch(reply))
            return TimerChange::Unavailable;
        throw std::runtime_error(std::string("Cannot ") + change + ' ' + unit.toStdString() + ": "
                                 + reply.errorMessage().toStdString());
    }
    return TimerChange::Switched;
}

} // namespace

TimerChange enableUserTimer(QDBusConnection& bus, const QString& unit)
{
    // Not at runtime only, and without replacing links the user made.
    return callManager(bus, "enable", unit,
                       {{QStringLiteral("EnableUnitFiles"), {QStringList{unit}, false, false}},
                        {QStringLiteral("StartUnit"), {unit, QStringLiteral("replace")}}});
}

TimerChange disableUserTimer(QDBusConnection& bus, const QString& unit)
{
    return callManager(bus, "disable", unit,
                       {{QStringLiteral("StopUnit"), {unit, QStringLiteral("replace")}},
                        {QStringLiteral("DisableUnitFiles"), {QStringList{unit}, false}}});
}

} // namespace zelvano
