// zelvano-chart: the biorhythm chart from the command line, with no display.

#include "cli/ArgumentBytes.h"
#include "cli/ChartCommand.h"
#include "cli/ChartExtras.h"
#include "cli/ChartOptions.h"
#include "cli/CommandLineRefusal.h"
#include "cli/FontConfiguration.h"
#include "cli/SentReminders.h"
#include "people/Refusal.h"
#include "resources/UiLanguage.h"
#include "settings/UserSettingsKey.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr int Failure = 1;
constexpr int UsageFailure = 2;

void report(const char* message)
{
    std::fprintf(stderr, "zelvano-chart: %s\n", message);
}

/// A descriptor 0–2 closed by whoever started the program is taken by /dev/null, read-only,
/// before anything opens a file: else the next file opened would become standard output and
/// take what is written there, and a write to a closed output would not fail.
void fillClosedStandardDescriptors()
{
#ifndef _WIN32
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != descriptor) {
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
#endif
}

/// Whether everything printed on standard output reached it; said on standard error when not.
bool standardOutputWritten()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    const int error = errno;
    std::fprintf(stderr, "zelvano-chart: cannot write to standard output: %s\n", std::strerror(error));
    return false;
}

/// Qt's own notes (such as a missing XDG_RUNTIME_DIR on a machine without a session) are not
/// this program's output: standard error carries only its own messages and Qt's grave ones.
void keepGraveQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

/// The arguments left after Qt took its own, decoded so that no byte is lost (arguments() puts
/// U+FFFD for bytes that are not UTF-8, and a file name with one could not be written).
QStringList decodedArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(zelvano::decodeArgument(argv[i]));
    return arguments;
}

int run(const QStringList& arguments, zelvano::FontConfiguration& fonts)
{
    using namespace zelvano;
    try {
        const ParsedChartOptions parsed =
            parseChartOptions(arguments, {QDateTime::currentDateTime(), makeUserSettingsKey, systemLanguage()});
        for (const std::string& warning : parsed.warnings)
            report(warning.c_str());
        if (const auto* info = std::get_if<ChartInfo>(&parsed.action)) {
            std::fputs(info->text.toLocal8Bit().constData(), stdout);
            return standardOutputWritten() ? 0 : Failure;
        }
        if (const auto* reminders = std::get_if<ReminderRequest>(&parsed.action)) {
            // The module, with Qt's D-Bus, is loaded only when a reminder is to be sent.
            const bool everyoneRead = runReminders(
                *reminders,
                {makeUserSettingsKey, SentReminders::defaultFolder(),
                 [](const std::string& summary, const std::string& body) { chartExtras().notify(summary, body); },
                 [](const std::string& line) { std::printf("%s\n", line.c_str()); },
                 [](const std::string& warning) { report(warning.c_str()); }});
            return standardOutputWritten() && everyoneRead ? 0 : Failure;
        }
        fonts.awaitRead();
        runChartRequest(std::get<ChartRequest>(parsed.action), std::time(nullptr));
        return 0;
    } catch (const UsageError& e) {
        report(e.what());
        return UsageFailure;
    } catch (const Refusal& refusal) {
        report(commandLineRefusal(refusal).c_str());
        return Failure;
    } catch (const std::exception& e) {
        report(e.what());
        return Failure;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    fillClosedStandardDescriptors();
    // Qt's non-visual platform, whatever display the session has or lacks; with fonts, since
    // the chart has text. Set here so no other platform is looked for.
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    // Qt's own event dispatcher: the program runs no event loop, and setting up GLib's costs
    // more than the chart's rows take to encode.
    qputenv("QT_NO_GLIB", "1");
    qInstallMessageHandler(keepGraveQtMessages);
    zelvano::FontConfiguration fonts; // read beside Qt's start
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zelvano-chart"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZELVANO_VERSION));

    const int status = run(decodedArguments(argc, argv), fonts);
#ifdef __SANITIZE_ADDRESS__
    return status; // a full teardown, in which leaks are looked for
#else
    // Everything is written, committed and closed: tearing Qt down would take longer than
    // the chart's rows take to encode.
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}
