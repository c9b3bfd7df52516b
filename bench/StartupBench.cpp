// Start-up and redraw of the main window, on the offscreen platform.
//
// StartupToFirstChart, StartupToEmptyWindow and StartupToTextWindow run this program again as
// a child that builds the program's windows, one empty Qt window, or one window with a line of
// text, and reports on its standard output as soon as the first chart (or the window's first
// paint) is on screen, with its peak resident memory; the time runs from the child's start to
// that report. The text window shows what the font system alone adds to the empty one.
// StartupToFirstChartOverText gives the ratio of the chart to the one-label window, started in turns.
// FirstChartWithTenThousandPeople starts the program on a file of ten thousand people and
// beside it on one with none, for the time to the chart and the memory the list adds.
//
// RedrawAfterInputChange times one whole redraw of the chart box after a change of the
// interval, in this process, at the device pixel ratio the process was started with.
// SwitchPersonToChart times a switch between two of a thousand people, from the key to their
// chart on screen, likewise; the store's write that follows the chart is left out of the time.
// EditToStored times an edit of the birth date until the background write reports it stored,
// ListChangeStored a move of a person in the list, which is stored before it returns.
//
// Each figure that has a bound names it in the label, for reading the table against it.

#include "PeopleFixture.h"
#include "app/Application.h"
#include "people/PeopleList.h"
#include "settings/FileSettingsKey.h"
#include "settings/StoredInputs.h"
#include "ui/Clock.h"
#include "ui/DateTimePicker.h"
#include "ui/Help.h"
#include "ui/Main.h"
#include "ui/PaintBox.h"
#include "ui/PersonSwitch.h"
#include "ui/ReminderTimer.h"
#include "ui/SaveFilePrompt.h"
#include "ui/ShellOpener.h"
#include "ui/SpinEdit.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("shown %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// The settings of a first start: a file of the benchmark's where none is stored, never the user's.
QString firstStartFile()
{
    return QDir::tempPath() + QStringLiteral("/zelvano-bench/settings.reg");
}

// The program's own services, with the settings in @p file.
zelvano::MainServices benchServices(const zelvano::Clock& clock, zelvano::ShellOpener& opener, const QString& file)
{
    // Never switched here: the module behind it is never loaded.
    static zelvano::SystemReminderTimer reminderTimer;
    return {clock,
            [file] { return std::make_unique<zelvano::FileSettingsKey>(file); },
            opener,
            reminderTimer,
            std::make_unique<zelvano::FileDialogPrompt>(),
            file};
}

// The child: the program's start (or a bare window) up to the first picture on screen; the
// program's settings are in the file argv[2] when it is given.
int runChild(const std::string& what, int argc, char** argv)
{
    const QString file = argc > 2 ? QFile::decodeName(argv[2]) : firstStartFile();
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
    zelvano::TMainForm mainForm(benchServices(clock, opener, file));
    zelvano::THelpForm helpForm;
    mainForm.setHelpForm(&helpForm);
    FirstPaintReporter reporter(mainForm.findChild<zelvano::PaintBox*>("PaintBox1"));
    mainForm.show();
    return zelvano::Application::exec();
}

/// What a child reported.
struct ChildRun {
    double seconds = 0;       ///< from its start until the picture was on screen
    double peakMegabytes = 0; ///< its resident memory's high-water mark by then
};

// Starts the child for `what`, with the settings in @p settingsFile when it is given.
ChildRun runChildProcess(const std::string& what, const QString& settingsFile = {})
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string option = ChildOption + what;
    const QByteArray file = QFile::encodeName(settingsFile);
    char* childArgv[] = {const_cast<char*>(Self), const_cast<char*>(option.c_str()),
                         settingsFile.isEmpty() ? nullptr : const_cast<char*>(file.constData()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, Self, &actions, nullptr, childArgv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start the child");
    }
    char line[64] = {};
    const ssize_t got = read(out[0], line, sizeof line - 1);
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    long peakKilobytes = 0;
    if (got <= 0 || std::sscanf(line, "shown %ld", &peakKilobytes) != 1)
        throw std::runtime_error("the child did not report its first paint");
    return {std::chrono::duration<double>(end - start).count(), static_cast<double>(peakKilobytes) / 1024};
}

void startup(benchmark::State& state, const std::string& what)
{
    for (auto _ : state)
        state.SetIterationTime(runChildProcess(what).seconds);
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

// The first chart's start-up over the one-label window's, in turns, so that both meet the same
// load of the machine.
void StartupToFirstChartOverText(benchmark::State& state)
{
    double chart = 0;
    double text = 0;
    for (auto _ : state) {
        text += runChildProcess("text").seconds;
        const double seconds = runChildProcess("chart").seconds;
        chart += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["over_text"] = chart / text;
    state.SetLabel("bound: over_text <= 1.2");
}
BENCHMARK(StartupToFirstChartOverText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Ten thousand people: the start to the first chart, and the peak memory over the same window
// started on a file of the same six values without people.
void FirstChartWithTenThousandPeople(benchmark::State& state)
{
    const QString crowded = zelvano::peopleSettingsFile("people-10000", 10'000);
    const QString noOne = zelvano::peopleSettingsFile("people-0", 0);
    const double fileMegabytes = static_cast<double>(std::filesystem::file_size(crowded.toStdString())) / (1 << 20);
    double overEmpty = 0;
    for (auto _ : state) {
        const ChildRun empty = runChildProcess("chart", noOne);
        const ChildRun run = runChildProcess("chart", crowded);
        overEmpty += run.peakMegabytes - empty.peakMegabytes;
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_over_empty_MB"] = overEmpty / static_cast<double>(state.iterations());
    state.counters["file_MB"] = fileMegabytes;
    state.SetLabel("bound: <= 500 ms, peak_over_empty_MB <= 3 x file_MB");
}
BENCHMARK(FirstChartWithTenThousandPeople)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

class FixedClock final : public zelvano::Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); }
};

void RedrawAfterInputChange(benchmark::State& state)
{
    const FixedClock clock;
    zelvano::SystemShellOpener opener;
    zelvano::TMainForm form(benchServices(clock, opener, firstStartFile()));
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

// The program's window on the settings file @p file, on screen.
class PeopleWindow {
public:
    explicit PeopleWindow(const QString& file)
        : m_form({m_clock, [file] { return std::make_unique<zelvano::FileSettingsKey>(file); }, m_opener,
                  m_reminderTimer, std::make_unique<zelvano::FileDialogPrompt>(), file})
    {
        m_form.show();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(&m_form); }
    zelvano::TMainForm& form() { return m_form; }
    zelvano::PersonSwitch& people() { return *m_form.findChild<zelvano::PersonSwitch*>(); }

private:
    const FixedClock m_clock;
    zelvano::SystemShellOpener m_opener;
    zelvano::SystemReminderTimer m_reminderTimer;
    zelvano::TMainForm m_form;
};

void SwitchPersonToChart(benchmark::State& state)
{
    PeopleWindow window(zelvano::peopleSettingsFile("people-1000", 1000));
    if (!window.exposed()) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    std::size_t index = 0;
    for (auto _ : state) {
        index = 1 - index;
        window.people().chooseAt(index);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    window.people().flush();
    state.SetLabel("bound: <= 1 ms median");
}

// An edit of the birth date, until the background write says it is stored.
void EditToStored(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    PeopleWindow window(zelvano::peopleSettingsFile("people-" + std::to_string(count), count));
    if (!window.exposed()) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    // The field's own setter, as typing reaches it: the chart and the edit's write follow.
    QDateTimeEdit* birthDate = window.form().findChild<zelvano::DateTimePicker*>("DateTimePicker1");
    QEventLoop loop;
    bool stored = false;
    QObject::connect(&window.people(), &zelvano::PersonSwitch::written, &loop, [&](bool ok) {
        stored = ok;
        loop.quit();
    });
    // Only so that a write that never comes ends the run instead of hanging it.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, [&] {
        stored = false;
        loop.quit();
    });
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        giveUp.start(std::chrono::minutes(1));
        birthDate->setDate(birthDate->date().addDays(1));
        loop.exec();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!stored) {
            state.SkipWithError("the edit was not stored");
            return;
        }
    }
    state.SetLabel(count > 1000 ? "bound: <= 200 ms" : "bound: <= 1000 ms");
}
BENCHMARK(EditToStored)
    ->ArgName("people")
    ->Arg(1000)
    ->Arg(10'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A move of a person in the list: the list is stored before the window goes on.
void ListChangeStored(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    PeopleWindow window(zelvano::peopleSettingsFile("people-" + std::to_string(count), count));
    if (!window.exposed()) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    for (auto _ : state) {
        const zelvano::PeopleList& list = window.people().list();
        window.people().move(list.people().back().id, 0);
    }
    state.SetLabel("bound: <= 200 ms");
}
BENCHMARK(ListChangeStored)->ArgName("people")->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(10);

/// The window's cases carry the screen's device pixel ratio (QT_SCALE_FACTOR) in their names.
void registerWindowBenchmarks()
{
    const qreal ratio = qGuiApp->primaryScreen()->devicePixelRatio();
    const QString redraw = QStringLiteral("RedrawAfterInputChange/ratio:%1").arg(ratio);
    benchmark::RegisterBenchmark(redraw.toStdString().c_str(), RedrawAfterInputChange)->Unit(benchmark::kMillisecond);
    const QString change = QStringLiteral("SwitchPersonToChart/ratio:%1").arg(ratio);
    // Each switch writes the file of a thousand people after it, outside the timing: a fixed count keeps the run short.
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
