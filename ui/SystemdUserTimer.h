#ifndef ZELVANO_UI_SYSTEMDUSERTIMER_H
#define ZELVANO_UI_SYSTEMDUSERTIMER_H

#include "ui/ReminderTimer.h"

class QDBusConnection;
class QString;

namespace zelvano {

/**
 * @brief Enables the user unit @p unit (a timer) and starts it, through the systemd manager
 * (org.freedesktop.systemd1) on @p bus, as `systemctl --user enable --now` does.
 *
 * @return TimerChange::Unavailable, having changed nothing, when @p bus is not connected, no
 *         manager is on it, or the manager has no such unit file.
 * @throws std::runtime_error "Cannot enable <unit>: <reason>" when the manager refuses otherwise.
 */
TimerChange enableUserTimer(QDBusConnection& bus, const QString& unit);

/**
 * @brief Stops the user unit @p unit and disables it, as `systemctl --user disable --now` does.
 *
 * @return TimerChange::Unavailable as enableUserTimer does.
 * @throws std::runtime_error "Cannot disable <unit>: <reason>" when the manager refuses otherwise.
 */
TimerChange disableUserTimer(QDBusConnection& bus, const QString& unit);

} // namespace zelvano

#endif
