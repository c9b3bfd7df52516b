#include "ui/Main.h"
#include "app/Application.h"
#include "app/CloseSignalWatcher.h"
#include "app/FirstPaintCloser.h"
#include "resources/Translations.h"
#include "resources/UiLanguage.h"
#include "settings/UserSettingsKey.h"
#include "ui/Clock.h"
#include "ui/Help.h"
#include "ui/ReminderTimer.h"
#include "ui/SaveFilePrompt.h"
#include "ui/ShellOpener.h"

#include <optional>

int main(int argc, char** argv)
{
    zelvano::Application app(argc, argv);
    // English for an English desktop, Russian for every other; Qt's own dialogs follow.
    const zelvano::Translations translations(zelvano::systemLanguage());
    const zelvano::SystemClock clock;
    zelvano::SystemShellOpener opener;
    zelvano::SystemReminderTimer reminderTimer;
    zelvano::TMainForm mainForm({clock, zelvano::makeUserSettingsKey, opener, reminderTimer,
                                 std::make_unique<zelvano::FileDialogPrompt>(), zelvano::userSettingsFile()});
    zelvano::THelpForm helpForm;
    mainForm.setHelpForm(&helpForm);
    // Logout, kill and Ctrl+C close the window as the user would, so the settings are saved.
    const zelvano::CloseSignalWatcher closeOnSignal(mainForm);
    // Undocumented: one run without a user, for the check of the installed package.
    std::optional<zelvano::FirstPaintCloser> closer;
    if (QCoreApplication::arguments().contains(QStringLiteral("--quit-after-first-chart")))
        closer.emplace(mainForm);
    mainForm.show();
    return zelvano::Application::exec();
}
