// The module behind SystemReminderTimer: the D-Bus calls to the user's systemd manager.

#include "ui/ReminderTimer.h"
#include "ui/SystemdUserTimer.h"

#include <QDBusConnection>

namespace {

/// The timer the package installs beside zelvano-remind.service.
const QString RemindTimer = QStringLiteral("zelvano-remind.timer");

} // namespace

extern "C" Q_DECL_EXPORT const zelvano::ReminderTimerModule* zelvanoReminderTimer()
{
    using namespace zelvano;
    static const ReminderTimerModule module{
        [] {
            QDBusConnection bus = QDBusConnection::sessionBus();
            return enableUserTimer(bus, RemindTimer);
        },
        [] {
            QDBusConnection bus = QDBusConnection::sessionBus();
            return disableUserTimer(bus, RemindTimer);
        },
    };
    return &module;
}
