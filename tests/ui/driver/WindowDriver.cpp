// The real main window on the user's settings file (XDG_CONFIG_HOME), offscreen, driven by steps
// read from standard input, one a line, each answered with one line of JSON on standard output
// (DriverSteps). Between steps the window runs no event loop: another copy's change of the file
// is taken up at a `sync`, or when a step happens to turn the loop, as a busy window would.
#include "DialogAnswers.h"
#include "DriverSteps.h"
#include "MessageBoxRecorder.h"
#include "RecordingReminderTimer.h"
#include "RecordingShellOpener.h"
#include "app/Application.h"
#include "resources/Translations.h"
#include "resources/UiLanguage.h"
#include "settings/UserSettingsKey.h"
#include "ui/Clock.h"
#include "ui/Main.h"
#include "ui/SaveFilePrompt.h"

#include <QJsonDocument>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    zelvano::Application app(argc, argv);
    const zelvano::Translations translations(zelvano::systemLanguage());
    zelvano::test::MessageBoxRecorder::instance();
    zelvano::test::DialogAnswers answers;
    const zelvano::SystemClock clock;
    zelvano::tests::RecordingShellOpener opener;
    zelvano::tests::RecordingReminderTimer reminderTimer;
    zelvano::TMainForm form({clock, zelvano::makeUserSettingsKey, opener, reminderTimer,
                             std::make_unique<zelvano::FileDialogPrompt>(), zelvano::userSettingsFile()});
    form.show();
    QCoreApplication::processEvents();
    zelvano::test::DriverSteps steps(form, answers);
    // The boxes of the start (damaged people, an unreadable file) answer the first step.
    for (std::string line; std::getline(std::cin, line);) {
        const QJsonObject answer = steps.take(QString::fromStdString(line));
        std::fputs(QJsonDocument(answer).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
        std::fflush(stdout);
        if (answer.value(QStringLiteral("closed")).toBool())
            break;
    }
    return 0;
}
