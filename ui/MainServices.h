#ifndef ZELVANO_UI_MAINSERVICES_H
#define ZELVANO_UI_MAINSERVICES_H

#include <QString>

#include <functional>
#include <memory>

namespace zelvano {

class Clock;
class ReminderTimer;
class SaveFilePrompt;
class SettingsKey;
class ShellOpener;

/**
 * @brief What the main window reaches outside the program: today's date, the settings key,
 * the desktop's opener, the reminders' daily timer and the save-file question. The program
 * passes the system's own; tests pass fakes. The clock, the opener and the timer must outlive
 * the window.
 */
struct MainServices {
    const Clock& clock;
    /// Makes the settings key, unopened, each time a handler needs it.
    std::function<std::unique_ptr<SettingsKey>()> settingsKey;
    ShellOpener& opener;
    ReminderTimer& reminderTimer;
    std::unique_ptr<SaveFilePrompt> savePrompt;
    /// The file behind the settings key, watched for other copies' changes; empty: none to watch.
    QString settingsFile;
};

} // namespace zelvano

#endif
