#ifndef ZELVANO_CLI_DESKTOPNOTIFICATION_H
#define ZELVANO_CLI_DESKTOPNOTIFICATION_H

#include <string>

namespace zelvano {

/**
 * @brief Shows a desktop notification with @p summary and @p body (UTF-8) through the
 * freedesktop notification service (org.freedesktop.Notifications) on the session bus.
 *
 * @throws std::runtime_error "no desktop notification service: <reason>" when there is no
 *         session bus, no such service, or the service refuses the call.
 */
void sendDesktopNotification(const std::string& summary, const std::string& body);

} // namespace zelvano

#endif
