/*
 * Keeps the daily timer in step with a just-stored reminder switch and tells the user the outcome
 * in a plain-text information box. Switching on enables the timer and shows a box whose text
 * depends on the result. Switching off stops the timer only when no reminder is left on, and shows
 * a box only when the manager really switched it.
 */
#include "ui/ReminderTimerSwitch.h"

#include "settings/ReminderSwitch.h"
#include "ui/ReminderTimer.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace zelvano {

namespace {

// The context the three texts are marked under; translate() must use the same one to find them.
const char* const Context = "zelvano::ReminderTimer";
const char* const TimerStarted =
    QT_TRANSLATE_NOOP("zelvano::ReminderTimer", "Напоминания включены: они придут ежедневно в 08:00 и при входе в "
                                                "систему (таймер systemd запущен).");
const char* const AtLogin =
    QT_TRANSLATE_NOOP("zelvano::ReminderTimer", "Напоминания включены: они придут при входе в систему.");
const char* const TimerStopped =
    QT_TRANSLATE_NOOP("zelvano::ReminderTimer", "Напоминания выключены: таймер systemd остановлен.");

void inform(QWidget* window, const char* text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zelvano"), QCoreApplication::translate(Context, text),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void followReminderSwitch(QWidget* window, ReminderTimer& timer, SettingsKey& programKey, bool remind)
{
    if (remind) {
        // Unavailable still reports reminders on, but only at login, since no timer runs.
        inform(window, timer.enable() == TimerChange::Switched ? TimerStarted : AtLogin);
        return;
    }
    // Another person, or the inputs of no one, may still be reminded: the timer stays for them.
    if (anyReminderOn(programKey))
        return;
    if (timer.disable() == TimerChange::Switched)
        inform(window, TimerStopped);
}

} // namespace zelvano
