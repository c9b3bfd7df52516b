// The real program, started as a user starts it, ended by a signal as a logout or `kill` ends
// it: it must leave through its normal close, which saves the settings.
#include "settings/FileSettingsKey.h"
#include "settings/SettingsStore.h"
#include "tests/settings/RecordingFields.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

namespace zelvano {
namespace {

// Values the program changes when it saves them: an interval above 366 comes back as 366, the
// birth date loses its time of day, a period of 0 becomes the standard one.
constexpr std::string_view Stored = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zelvano]\n"
                                    "\"Interval\"=dword:000001f4\n"
                                    "\"BirthDate\"=hex:00,00,00,00,70,89,dc,40\n"
                                    "\"BirthTime\"=hex:00,00,00,00,68,a7,e2,40\n"
                                    "\"FT\"=dword:00000000\n"
                                    "\"ET\"=dword:000445c0\n"
                                    "\"IT\"=dword:00050910\n\n";

// Guards against a program that never gets there; no test depends on how long it takes.
constexpr int PatienceMs = 60000;

constexpr int CloseSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Whether the process has handlers for the close signals (SigCgt in /proc/<pid>/status).
bool catchesCloseSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:"))
            continue;
        bool ok = false;
        const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
        for (const int signal : CloseSignals) {
            if (!ok || (caught & (1ULL << (signal - 1))) == 0)
                return false;
        }
        return true;
    }
    return false;
}

struct Ending {
    int signal;
    bool backupIsAFolder; ///< settings.reg.bak is a folder, so no backup copy can be made
    friend void PrintTo(const Ending& e, std::ostream* out)
    {
        *out << sigabbrev_np(e.signal) << (e.backupIsAFolder ? ", no room for the backup" : "");
    }
};

class ProgramEndedBySignal : public ::testing::TestWithParam<Ending> {};

TEST_P(ProgramEndedBySignal, SavesTheSettingsAndExitsNormally)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString folder = config.filePath(QStringLiteral("Zelvano"));
    const QString settings = folder + QStringLiteral("/settings.reg");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(Stored.data(), static_cast<qint64>(Stored.size())), static_cast<qint64>(Stored.size()));
    }
    if (GetParam().backupIsAFolder) {
        ASSERT_TRUE(QDir().mkpath(settings + QStringLiteral(".bak")));
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(ZELVANO_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(PatienceMs)) << program.errorString().toStdString();

    // Up and running: the program has its handlers once its window exists.
    const QDeadlineTimer patience(PatienceMs);
    while (!catchesCloseSignals(program.processId()) && !patience.hasExpired() && program.state() == QProcess::Running)
        QThread::msleep(20);
    EXPECT_TRUE(catchesCloseSignals(program.processId()));

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam().signal), 0);
    const bool ended = program.waitForFinished(PatienceMs);
    if (!ended) {
        program.kill();
        program.waitForFinished(PatienceMs);
    }
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    FileSettingsKey key(settings);
    RecordingFields saved;
    loadSettings(key, saved);
    EXPECT_EQ(saved.applied.size(), 6u);
    EXPECT_EQ(saved.intervalValue, 366);
    EXPECT_EQ(saved.birthDateValue, DateSerial(29221.0));  // 1980-01-01, the field's own midnight
    EXPECT_EQ(saved.birthTimeValue, DateSerial(38203.25)); // 06:00
    EXPECT_EQ(saved.periodsValue, (Periods{{StandardPeriods[CycleKind::Physical], 280000, 330000}}));
}

INSTANTIATE_TEST_SUITE_P(Endings, ProgramEndedBySignal,
                         ::testing::Values(Ending{SIGTERM, false}, Ending{SIGHUP, false}, Ending{SIGINT, false},
                                           Ending{SIGTERM, true}),
                         [](const auto& info) {
                             return std::string(sigabbrev_np(info.param.signal))
                                    + (info.param.backupIsAFolder ? "WithNoRoomForTheBackup" : "");
                         });

} // namespace
} // namespace zelvano
