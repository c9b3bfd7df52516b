#ifndef ZELVANO_UI_REMINDERTIMER_H
#define ZELVANO_UI_REMINDERTIMER_H

namespace zelvano {

/// What became of the reminders' daily systemd user timer (zelvano-remind.timer).
enum class TimerChange {
    Switched,    ///< the user's systemd manager enabled and started it, or stopped and disabled it
    Unavailable, ///< no systemd user manager on the session bus, or the timer is not installed
};

/**
 * @brief The systemd user timer that runs zelvano-chart --remind daily. The program passes
 * SystemReminderTimer; tests record the calls.
 */
class ReminderTimer {
public:
    virtual ~ReminderTimer() = default;

    /// @brief Enables the timer and starts it. @throws std::runtime_error when the manager refuses.
    virtual TimerChange enable() = 0;
    /// @brief Stops the timer and disables it. @throws std::runtime_error when the manager refuses.
    virtual TimerChange disable() = 0;
};

/// The table of the module zelvano-reminder-timer, which holds the D-Bus calls.
struct ReminderTimerModule {
    TimerChange (*enable)();
    TimerChange (*disable)();
};

/// The module's one entry point, which gives its table.
inline constexpr char ReminderTimerEntry[] = "zelvanoReminderTimer";
using ReminderTimerEntryPoint = const ReminderTimerModule* (*)();

/**
 * @brief The timer through the user's systemd manager on the session bus, by way of the module,
 * which is loaded at the first call: the window starts without Qt's D-Bus library.
 *
 * @throws std::runtime_error "Cannot load <file>: <reason>" from each call when the module
 *         cannot be loaded.
 */
class SystemReminderTimer final : public ReminderTimer {
public:
    TimerChange enable() override;
    TimerChange disable() override;
};

} // namespace zelvano

#endif
