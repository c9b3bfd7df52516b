#include "Monkey.h"
#include "RunLog.h"
#include "app/Application.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStyleHints>

#include <cstdlib>
#include <random>

namespace {

void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Qt Test's note on input a widget ignored is the normal fate of random input.
    // The offscreen platform's notes on window-manager requests it cannot honour are noise.
    if (message.contains(QLatin1String("not accepted by receiving widget"))
        || message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type == QtFatalMsg)
        zelvano::monkey::RunLog::instance().fail(QStringLiteral("Qt fatal error: ") + message);
    zelvano::monkey::RunLog::instance().warning(message);
}

long long numberFromEnvironment(const char* name, long long fallback)
{
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

/// MONKEY_EVENTS (3000), MONKEY_SEED (a new one each run), MONKEY_CHECK_EVERY (25) and
/// MONKEY_TRACE (print every event) choose the run.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Posted events before due timers, in every turn of the loop.
    setenv("QT_NO_GLIB", "1", 1);
    // No print job ever reaches a real printer.
    setenv("CUPS_SERVER", "/nonexistent/zelvano-monkey-cups.sock", 1);
    zelvano::Application app(argc, argv);
    zelvano::Application::setQuitOnLastWindowClosed(false);
    // Nothing the run does may depend on how fast it goes: no blinking cursor, no triple click
    // (a press soon enough after a double-click), no drag of selected text, whose loop waits
    // for a release the run cannot send while it waits.
    zelvano::Application::setCursorFlashTime(0);
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    QGuiApplication::styleHints()->setStartDragDistance(1 << 20);
    qInstallMessageHandler(onQtMessage);

    zelvano::monkey::MonkeyOptions options;
    options.seed = static_cast<std::uint64_t>(
        numberFromEnvironment("MONKEY_SEED", static_cast<long long>(std::random_device()() >> 1)));
    options.events = static_cast<long>(numberFromEnvironment("MONKEY_EVENTS", 3000));
    options.checkEvery = static_cast<int>(std::max(1LL, numberFromEnvironment("MONKEY_CHECK_EVERY", 25)));
    options.trace = qEnvironmentVariableIsSet("MONKEY_TRACE");
    zelvano::monkey::Monkey(options).run();
    return 0;
}
