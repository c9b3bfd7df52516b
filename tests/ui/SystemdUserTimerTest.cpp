/*
 * Checks enableUserTimer and disableUserTimer against a fake systemd manager, a Python script on
 * the session bus the tests run under. Each test compares the TimerChange result and, through
 * FakeManager::calls(), the D-Bus calls the manager received, in order.
 */
#include "ui/SystemdUserTimer.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvano {
namespace {

// The unit name is also written into the expected JSON of the calls below, so a change here needs
// those strings changed too.
const QString Unit = QStringLiteral("zelvano-remind.timer");

/**
 * @brief The stand-in systemd manager (fake-systemd.py) on the private session bus this
 * program runs in, with the units @p installed; calls() ends it and gives what it was asked.
 */
class FakeManager {
public:
    explicit FakeManager(const QString& installed)
    {
        // The script takes the installed unit names as its one argument; its path comes from the
        // ZELVANO_FAKE_SYSTEMD build definition.
        m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZELVANO_FAKE_SYSTEMD), installed});
        const QDeadlineTimer deadline(10000);
        // Reads until a whole line is there, giving up when the 10 s deadline runs out or no more
        // data comes; the READY line is consumed here, so calls() never sees it.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(deadline.remainingTime())) {
        }
        EXPECT_EQ(m_process.readLine().trimmed(), "READY");
    }
    ~FakeManager()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    FakeManager(const FakeManager&) = delete;
    FakeManager& operator=(const FakeManager&) = delete;

    /// One JSON line per call, in order.
    QStringList calls()
    {
        // The process is ended first, so its standard output is complete before it is read.
        m_process.terminate();
        m_process.waitForFinished();
        return QString::fromUtf8(m_process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QProcess m_process;
};

// First: no manager has been on the bus yet.
TEST(SystemdUserTimer, WithoutAManagerOrABusNothingIsSwitched)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "runs under dbus-run-session";
    EXPECT_EQ(enableUserTimer(bus, Unit), TimerChange::Unavailable);
    EXPECT_EQ(disableUserTimer(bus, Unit), TimerChange::Unavailable);

    // A connection to a socket path that does not exist is never connected, and the functions
    // answer Unavailable rather than throwing.
    QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
    EXPECT_EQ(enableUserTimer(none, Unit), TimerChange::Unavailable);
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

TEST(SystemdUserTimer, EnablesAndStartsThenStopsAndDisablesAsSystemctlDoes)
{
    FakeManager manager(Unit);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Enabling makes two calls, EnableUnitFiles then StartUnit, and disabling the reverse pair,
    // StopUnit then DisableUnitFiles.
    EXPECT_EQ(enableUserTimer(bus, Unit), TimerChange::Switched);
    EXPECT_EQ(disableUserTimer(bus, Unit), TimerChange::Switched);
    EXPECT_EQ(manager.calls(),
              (QStringList{R"({"method": "EnableUnitFiles", "args": [["zelvano-remind.timer"], false, false]})",
                           R"({"method": "StartUnit", "args": ["zelvano-remind.timer", "replace"]})",
                           R"({"method": "StopUnit", "args": ["zelvano-remind.timer", "replace"]})",
                           R"({"method": "DisableUnitFiles", "args": [["zelvano-remind.timer"], false]})"}));
}

TEST(SystemdUserTimer, AMissingUnitIsUnavailableAndAnyOtherRefusalFails)
{
    FakeManager manager(QStringLiteral("other.timer"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With only other.timer installed, each direction stops after its first call: no StartUnit
    // follows the refused enable and no DisableUnitFiles follows the refused stop.
    EXPECT_EQ(enableUserTimer(bus, Unit), TimerChange::Unavailable);
    EXPECT_EQ(disableUserTimer(bus, Unit), TimerChange::Unavailable);
    // Any other refusal is thrown as std::runtime_error naming the action, the unit and the
    // manager's message.
    try {
        enableUserTimer(bus, QStringLiteral("refused.timer"));
        ADD_FAILURE() << "a refusal goes unsaid";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot enable refused.timer: Access denied");
    }
    // Nothing goes on past the first refusal.
    EXPECT_EQ(manager.calls(),
              (QStringList{R"({"method": "EnableUnitFiles", "args": [["zelvano-remind.timer"], false, false]})",
                           R"({"method": "StopUnit", "args": ["zelvano-remind.timer", "replace"]})",
                           R"({"method": "EnableUnitFiles", "args": [["refused.timer"], false, false]})"}));
}

} // namespace
} // namespace zelvano
