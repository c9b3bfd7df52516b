#ifndef ZELVANO_TESTS_MONKEY_MONKEY_H
#define ZELVANO_TESTS_MONKEY_MONKEY_H

#include "BoxAnswerer.h"
#include "DialogWatch.h"
#include "InputRouter.h"
#include "MainFormFixture.h"
#include "MonkeyRandom.h"
#include "PromptAnswerer.h"
#include "ReachCounts.h"
#include "RecordingReminderTimer.h"
#include "RecordingShellOpener.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace zelvano {
class THelpForm;
}

class QDialog;

namespace zelvano::monkey {

class RandomSavePrompt;

struct MonkeyOptions {
    std::uint64_t seed = 0;
    long events = 0;
    int checkEvery = 25; ///< events between two comparisons of the chart box
    bool trace = false;  ///< print every event
};

/**
 * @brief Drives the main window with a seeded series of random user actions and checks the
 * window's rules after each; the first broken rule ends the run with the seed and the event.
 *
 * The run is made of sessions: each starts the window (at times over a damaged settings
 * file), sends events, and closes it, after which the settings file must hold the controls'
 * values. A dialog the user works in (the list of people) takes the events that follow while
 * it is open, from its own event loop, until they close it or the run does. Everything the
 * window reaches outside is in a temporary folder or faked: the settings file, Qt's own
 * settings, the saved pictures, the contact files, today's date, the desktop's opener; no
 * printer is reachable. At the end the run says how often it reached each part of the window.
 */
class Monkey {
public:
    explicit Monkey(const MonkeyOptions& options);
    ~Monkey();

    /// Runs all events; returns only when every rule held.
    void run();

private:
    void startSession();
    void endSession();
    /// Sends one event and checks the rules after it.
    void step();
    void settle();
    void checkChart();
    /// Sends events to @p dialog until it closes; closes it when they did not.
    void workIn(QDialog* dialog);

    void sendEvent();
    void typeKeys(int count);
    void pressCommandKey();
    void click();
    void holdPress();
    void turnWheel();
    void resizeWindow();
    void helpWindow();
    void pressCommand(const char* name);

    Keystroke randomKeystroke();
    QWidget* randomWindow();
    /// A point of a random control of @p window, in the window's coordinates.
    QPoint randomPoint(QWidget* window);
    void trace(std::string description);

    MonkeyOptions m_options;
    MonkeyRandom m_random;
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/zelvano-monkey-XXXXXX")};
    QString m_settingsPath;
    test::FixedClock m_clock{QDateTime(QDate(2024, 3, 10), QTime(12, 0))};
    tests::RecordingShellOpener m_opener;
    tests::RecordingReminderTimer m_reminderTimer;
    ReachCounts m_reach;
    BoxAnswerer m_boxes{m_random, m_reach};
    PromptAnswerer m_prompts;
    DialogWatch m_dialogs{[this](QDialog* dialog) { workIn(dialog); }};
    InputRouter m_router;
    std::unique_ptr<THelpForm> m_help;
    std::unique_ptr<TMainForm> m_form;
    RandomSavePrompt* m_prompt = nullptr; ///< owned by the window
    long m_index = 0;
    long m_sessions = 0;
    long m_chartChecks = 0;
    long m_savesConfirmed = 0;
};

} // namespace zelvano::monkey

#endif
