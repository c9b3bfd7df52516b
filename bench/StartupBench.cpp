// Start-up and redraw of the main window, on the offscreen platform.
//
// StartupToFirstChart, StartupToEmptyWindow and StartupToTextWindow run this program again as
// a child that builds the program's windows, one empty Qt window, or one window with a line of
// text, and reports on its standard output as soon as the first chart (or the window's first
// paint) is on screen; the time runs from the child's start to that report. The text window
// shows what the font system alone adds to the empty one.
//
// RedrawAfterInputChange times one whole redraw of the chart box after a change of the
// interval, in this process, at the device pixel ratio the process was started with.
// SwitchPersonToChart times a switch between two of a thousand people, from the key to their
// chart on screen, likewise; the store's write that follows the chart is left out of the time.

#include "app/Application.h"
#include "settings/FileSettingsKey.h"
#include "settings/PeopleStore.h"
#include "settings/StoredInputs.h"
#include "ui/Clock.h"
#include "ui/Help.h"
#include "ui/Main.h"
#include "ui/PaintBox.h"
#include "ui/PersonSwitch.h"
#include "ui/ReminderTimer.h"
#include "ui/SaveFilePrompt.h"
#include "ui/ShellOpener.h"
#include "ui/SpinEdit.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* ChildOption = "--startup-child=";
constexpr const char* Self = "/proc/self/exe";

// Reports once, after the first paint that the widget gets has been handled.
class FirstPaintReporter final : public QObject {
public:
    explicit FirstPaintReporter(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// The program's own timer of the reminders; no benchmark switches a reminder.
zelvano::SystemReminderTimer reminderTimer;

// The program's own services, with the settings in a file of the benchmark's (none is stored
// there, as at a first start), never the user's.
zelvano::MainServices benchServices(const zelvano::Clock& clock, zelvano::ShellOpener& opener)
{
    return {clock,
            [] {
                return std::make_unique<zelvano::FileSettingsKey>(QDir::tempPath()
                                                                  + QStringLiteral("/zelvano-bench/settings.reg"));
            },
            opener, reminderTimer, std::make_unique<zelvano::FileDialogPrompt>()};
}

// The child: the program's start (or a bare window) up to the first picture on screen.
int runChild(const std::string& what, int argc, char** argv)
{
    zelvano::Application app(argc, argv);
    if (what == "empty" || what == "text") {
        QWidget window;
        window.resize(641, 424);
        if (what == "text")
            new QLabel(QStringLiteral("Дата рождения:"), &window);
        FirstPaintReporter reporter(&window);
        window.show();
        return zelvano::Application::exec();
    }
    const zelvano::SystemClock clock;
    zelvano::SystemShellOpener opener;
    zelvano::TMainForm mainForm(benchServices(clock, opener));
    zelvano::THelpForm helpForm;
    mainForm.setHelpForm(&helpForm);
    FirstPaintReporter reporter(mainForm.findChild<zelvano::PaintBox*>("PaintBox1"));
    mainForm.show();
    return zelvano::Application::exec();
}

// Starts the child for `what` and returns the seconds until it reported.
double timeChild(const std::string& what)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string option = ChildOption + what;
    char* childArgv[] = {const_cast<char*>(Self), const_cast<char*>(option.c_str()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, Self, &actions, nullptr, childArgv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start the child");
    }
    char line[16] = {};
    const ssize_t got = read(out[0], line, sizeof line - 1);
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got <= 0 || std::strncmp(line, "shown", 5) != 0)
        throw std::runtime_error("the child did not report its first paint");
    return std::chrono::duration<double>(end - start).count();
}

void startup(benchmark::State& state, const std::string& what)
{
    for (auto _ : state)
        state.SetIterationTime(timeChild(what));
}

void StartupToEmptyWindow(benchmark::State& state)
{
    startup(state, "empty");
}
BENCHMARK(StartupToEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void StartupToTextWindow(benchmark::State& state)
{
    startup(state, "text");
}
BENCHMARK(StartupToTextWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void StartupToFirstChart(benchmark::State& state)
{
    startup(state, "chart");
}
BENCHMARK(StartupToFirstChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

class FixedClock final : public zelvano::Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); }
};

void RedrawAfterInputChange(benchmark::State& state)
{
    const FixedClock clock;
    zelvano::SystemShellOpener opener;
    zelvano::TMainForm form(benchServices(clock, opener));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    auto* interval = form.findChild<zelvano::SpinEdit*>("SpinEdit1");
    int days = 31;
    for (auto _ : state) {
        // Each change of the text redraws the whole chart at once.
        days = days == 31 ? 32 : 31;
        interval->setValue(days);
    }
}

void SwitchPersonToChart(benchmark::State& state)
{
    const QString file = QDir::tempPath() + QStringLiteral("/zelvano-bench-people/settings.reg");
    QFile::remove(file);
    const auto key = [file] { return std::make_unique<zelvano::FileSettingsKey>(file); };
    const FixedClock clock;
    zelvano::SystemShellOpener opener;
    zelvano::TMainForm form({clock, key, opener, reminderTimer, std::make_unique<zelvano::FileDialogPrompt>()});
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    // A thousand people; the first has the inputs on screen, so that no question is asked.
    std::vector<zelvano::NewPerson> people;
    for (int i = 0; i < 1000; ++i)
        people.push_back({"Человек " + std::to_string(i),
                          {i == 0 ? zelvano::FirstRun::BirthDate : zelvano::DateSerial::fromDate(1950 + i % 60, 6, 1),
                           zelvano::FirstRun::BirthTime, zelvano::StandardPeriods}});
    zelvano::PeopleStore(*key()).addNew(people);
    auto* switcher = form.findChild<zelvano::PersonSwitch*>();
    switcher->load();
    std::size_t index = 0;
    for (auto _ : state) {
        index = 1 - index;
        switcher->chooseAt(index);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

/// The window's cases carry the screen's device pixel ratio (QT_SCALE_FACTOR) in their names.
void registerWindowBenchmarks()
{
    const qreal ratio = qGuiApp->primaryScreen()->devicePixelRatio();
    const QString redraw = QStringLiteral("RedrawAfterInputChange/ratio:%1").arg(ratio);
    benchmark::RegisterBenchmark(redraw.toStdString().c_str(), RedrawAfterInputChange)->Unit(benchmark::kMillisecond);
    const QString change = QStringLiteral("SwitchPersonToChart/ratio:%1").arg(ratio);
    // Each switch writes the 350 KB file after it, outside the timing: a fixed count keeps the run short.
    benchmark::RegisterBenchmark(change.toStdString().c_str(), SwitchPersonToChart)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 1 && std::strncmp(argv[1], ChildOption, std::strlen(ChildOption)) == 0)
        return runChild(argv[1] + std::strlen(ChildOption), argc, argv);

    zelvano::Application app(argc, argv);
    registerWindowBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
