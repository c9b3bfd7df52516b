/*
 * Passes each SystemReminderTimer call to the private timer module's table.
 */
#include "ui/ReminderTimer.h"

#include "resources/PrivateModule.h"

namespace zelvano {

namespace {

const ReminderTimerModule& timerModule()
{
    // Loaded once, at the first call; an initialisation that throws leaves it unset, so the next
    // call tries again.
    static const ReminderTimerModule* const module = reinterpret_cast<ReminderTimerEntryPoint>(
        privateModuleEntry(QStringLiteral(ZELVANO_REMINDER_TIMER_FILE), ReminderTimerEntry))();
    return *module;
}

} // namespace

TimerChange SystemReminderTimer::enable()
{
    return timerModule().enable();
}

TimerChange SystemReminderTimer::disable()
{
    return timerModule().disable();
}

} // namespace zelvano
