// zelvano-chart run as a process, for what only a process shows: its exit codes, what goes to
// standard output and what to standard error, and a program without its module. The options,
// messages and files are checked in this process (ChartRequestTest.cpp).

#include "ByteNames.h"
#include "CliRun.h"
#include "IntervalAlone.h"

#include "chart/ChartRenderer.h"
#include "chart/ValuesCsv.h"
#include "settings/FileSettingsKey.h"
#include "settings/HouseholdFile.h"
#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"
#include "tests/export/PictureChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zelvano::test {
namespace {

/// A working folder and an empty settings folder for each test.
class ChartCli : public ::testing::Test {
protected:
    CliResult run(const QStringList& arguments) { return runCli(arguments, m_work.path(), m_config.path()); }
    QString path(const QString& name) const { return m_work.filePath(name); }
    QStringList filesLeft() const { return QDir(m_work.path()).entryList(QDir::Files | QDir::Hidden); }
    QString settingsFile() const { return m_config.filePath(QStringLiteral("Zelvano/settings.reg")); }

    QTemporaryDir m_work;
    QTemporaryDir m_config;
};

TEST_F(ChartCli, HelpAndVersionGoToStandardOutput)
{
    const CliResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--birth",           "--from",       "--now",         "--days",   "--periods", "--size",
          "--no-settings",     "--out",        "--format",      "--print",  "--values",  "--ics",
          "--mark-critical",   "--mark-today", "--language",    "--person", "--compare", "--compare-birth",
          "--compare-periods", "--compat",     "--list-people", "--version"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    EXPECT_TRUE(help.err.isEmpty()) << help.err.constData();

    const CliResult version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("zelvano-chart ")) << version.out.constData();
    EXPECT_TRUE(filesLeft().isEmpty());
}

// The pictures need nothing but the program; SVG, the printer and the calendar come from its
// module, and without the module they fail with a message and leave nothing behind.
TEST_F(ChartCli, BitmapsNeedNoModuleAndTheOtherOutputsSayWhenItIsMissing)
{
    QTemporaryDir elsewhere;
    const QString alone = elsewhere.filePath(QStringLiteral("zelvano-chart"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVANO_CHART_CLI), alone));
    const auto runAlone = [&](const QStringList& arguments) {
        return runCli(SampleInputs + arguments, m_work.path(), m_config.path(), alone);
    };

    for (const char* name : {"chart.jpg", "chart.bmp", "chart.png", "chart.pdf"}) {
        const CliResult picture = runAlone({"--size", "80x40", "--out", name});
        EXPECT_EQ(picture.exitCode, 0) << name << ": " << picture.err.constData();
        EXPECT_TRUE(QFileInfo(path(name)).size() > 0) << name;
    }
    for (const QStringList& extra : {QStringList{"--out", "chart.svg"}, QStringList{"--ics", "days.ics"}}) {
        const CliResult refused = runAlone(extra);
        EXPECT_EQ(refused.exitCode, 1) << extra.join(' ').toStdString();
        EXPECT_TRUE(refused.err.startsWith("zelvano-chart: Cannot load ")) << refused.err.constData();
        EXPECT_TRUE(refused.err.contains("zelvano-chart-extras")) << refused.err.constData();
        EXPECT_FALSE(QFileInfo::exists(path(extra[1])));
    }
}

// Standard output carries the one output sent there, and nothing else; the program's notes
// and messages go to standard error, one line each after its name.
TEST_F(ChartCli, PipedPictureAloneOnStandardOutput)
{
    const CliResult piped = run(SampleInputs + QStringList{"--size", "200x100", "--out", "-", "--format", "jpg"});
    ASSERT_EQ(piped.exitCode, 0) << piped.err.constData();
    EXPECT_TRUE(piped.err.isEmpty()) << piped.err.constData();
    ASSERT_TRUE(piped.out.startsWith("\xff\xd8\xff\xe0"));
    const DecodedJpeg decoded = decodeJpeg(Bytes(piped.out.begin(), piped.out.end()));
    EXPECT_EQ(decoded.width, 200);
    EXPECT_EQ(decoded.height, 100);
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(ChartCli, WarningGoesToStandardErrorAndTheRunStillSucceeds)
{
    ASSERT_NO_FATAL_FAILURE(storeIntervalAlone(settingsFile()));
    const CliResult result = run({"--from", "2026-01-01", "--values", "-"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err.toStdString(), "zelvano-chart: Failed to get data for 'BirthDate'\n");
    const ChartInputs expected{5, FirstRun::BirthDate, FirstRun::BirthTime, DateSerial::fromDate(2026, 1, 1),
                               StandardPeriods};
    EXPECT_EQ(result.out.toStdString(), valuesCsv(expected));
}

// The names and the compatibility lines reach standard output as UTF-8 text, whatever the
// locale; a name no one has is one line on standard error.
TEST_F(ChartCli, PeopleAndCompatibilityGoToStandardOutput)
{
    {
        FileSettingsKey key(settingsFile());
        saveSettings(key, StoredInputs{});
        PeopleStore store(key);
        store.add("Яна 🐢", {DateSerial::fromDate(2000, 1, 1), DateSerial::fromDateTime(2004, 8, 4, 0, 0, 0)});
        store.add("Zoë", {DateSerial::fromDate(1990, 1, 1), DateSerial::fromDateTime(2004, 8, 4, 12, 0, 0)});
    }
    const CliResult names = run({"--list-people"});
    EXPECT_EQ(names.exitCode, 0) << names.err.constData();
    EXPECT_EQ(names.out.toStdString(), "Яна 🐢\nZoë\n");
    EXPECT_TRUE(names.err.isEmpty()) << names.err.constData();

    // Born 11.5 days apart, half the physical period of 23 days: 0 %; 8 % and 21 % of 28 and 33 days.
    const CliResult compat =
        run({"--person", "яна 🐢", "--periods", "23,28,33", "--compare-birth", "2000-01-12T12:00", "--compat"});
    EXPECT_EQ(compat.exitCode, 0) << compat.err.constData();
    EXPECT_EQ(compat.out.toStdString(), "physical 0%\nemotional 8%\nintellectual 21%\noverall 10%\n");
    EXPECT_TRUE(compat.err.isEmpty()) << compat.err.constData();

    const CliResult unknown = run({"--compare", "Яна", "--compat"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err.toStdString(), "zelvano-chart: --compare: no stored person is named 'Яна'\n");
    EXPECT_TRUE(unknown.out.isEmpty());
}

// A household file the page (or the people dialog) writes is the settings the program reads.
TEST_F(ChartCli, AHouseholdFileIsReadAsTheStoredSettings)
{
    Household household;
    household.values = StoredInputs{};
    household.people.add("Zoë", {DateSerial::fromDate(1990, 1, 1), DateSerial::fromDateTime(2004, 8, 4, 12, 0, 0)});
    household.people.add("Яна", {DateSerial::fromDate(2000, 1, 1), DateSerial::fromDateTime(2004, 8, 4, 0, 0, 0),
                                 Periods{{230000, 280000, 330000}}});
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile()).absolutePath()));
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string text = householdText(household);
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();

    const CliResult names = run({"--list-people"});
    EXPECT_EQ(names.exitCode, 0) << names.err.constData();
    EXPECT_EQ(names.out.toStdString(), "Zoë\nЯна\n");
    // Her birth and her periods (not the standard ones, which give 9 %): 11.5 days apart, as above.
    const CliResult compat = run({"--person", "Яна", "--compare-birth", "2000-01-12T12:00", "--compat"});
    EXPECT_EQ(compat.exitCode, 0) << compat.err.constData();
    EXPECT_EQ(compat.out.toStdString(), "physical 0%\nemotional 8%\nintellectual 21%\noverall 10%\n");
}

// 2 for a command line that cannot be run, 1 for an output that fails: one line on standard
// error, nothing on standard output, no file.
TEST_F(ChartCli, ExitCodesTellAWrongCommandLineFromAFailedOutput)
{
    const CliResult usage = run({"--days", "0", "--values", "-"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err.toStdString(), "zelvano-chart: --days: must be a whole number from 1 to 366, not '0'\n");
    EXPECT_TRUE(usage.out.isEmpty());

    const CliResult failed = run({"--size", "40x30", "--out", "/nonexistent-folder/chart.png"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err.toStdString(), "zelvano-chart: Cannot create file /nonexistent-folder/chart.png\n");
    EXPECT_TRUE(failed.out.isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty());
}

// Every output on standard output is checked to its end: a full device or a closed standard
// output is a failed run (1, one line on standard error), never a success. A closed standard
// output is not taken by the next file the program opens.
TEST_F(ChartCli, StandardOutputThatCannotBeWrittenFailsEveryOutput)
{
    {
        FileSettingsKey key(settingsFile());
        saveSettings(key, StoredInputs{});
        PeopleStore store(key);
        const std::uint32_t id = store.add("Яна", {DateSerial::fromDate(2000, 1, 1), DateSerial::fromDate(2004, 8, 4)});
        store.setRemind(id, true);
    }
    const std::vector<QStringList> outputs{
        {"--help"},
        {"--version"},
        {"--list-people"},
        // Born that morning: every cycle starts at zero.
        {"--remind", "--dry-run", "--now", "2000-01-01T12:00"},
        SampleInputs + QStringList{"--values", "-"},
        SampleInputs + QStringList{"--size", "40x30", "--out", "-", "--format", "bmp"},
        SampleInputs + QStringList{"--mark-critical", "--ics", "-"},
        SampleInputs + QStringList{"--compare-birth", "2001-01-01", "--compat"},
    };
    for (const QStringList& arguments : outputs) {
        const CliResult written = run(arguments);
        EXPECT_EQ(written.exitCode, 0) << arguments.join(' ').toStdString() << ": " << written.err.constData();
        EXPECT_FALSE(written.out.isEmpty()) << arguments.join(' ').toStdString();
        for (const char* redirect : {">/dev/full", ">&-"}) {
            const QString label = arguments.join(' ') + u' ' + QLatin1String(redirect);
            const CliResult failed = runCli(
                QStringList{"-c", QStringLiteral("exec \"$0\" \"$@\" ") + redirect, QStringLiteral(ZELVANO_CHART_CLI)}
                    + arguments,
                m_work.path(), m_config.path(), QStringLiteral("/bin/sh"));
            EXPECT_EQ(failed.exitCode, 1) << label.toStdString();
            EXPECT_EQ(failed.err.count('\n'), 1) << label.toStdString() << ": " << failed.err.constData();
        }
    }
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(' ').toStdString();
}

// A folder in the settings file's place: the window's message, with the path and the reason, and
// the chart from the first-run values.
TEST_F(ChartCli, SettingsThatCannotBeReadAreNamedWithTheReason)
{
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    const CliResult run_ = run({"--days", "1", "--values", "-"});
    EXPECT_EQ(run_.exitCode, 0);
    EXPECT_EQ(run_.err.toStdString(), "zelvano-chart: Failed to get data for 'Interval' ("
                                          + settingsFile().toStdString() + ": not a regular file)\n");
}

// A file name that is not UTF-8 reaches the file system as given: the arguments are decoded
// in main(), which a run in this process skips. QProcess passes text, so a shell makes the
// bytes: a stray byte, a valid character before one, an encoded surrogate and an overlong.
TEST_F(ChartCli, NamesThatAreNotUtf8AreWrittenByteForByte)
{
    const QString script =
        QStringLiteral("exec \"$0\" --no-settings --days 5 --size 40x30 --out \"$(printf '\\303\\251\\377\\376.png')\" "
                       "--values \"$(printf 'v\\355\\240\\200.csv')\" --ics \"$(printf 'd\\300\\257.ics')\"");
    const CliResult result =
        runCli({"-c", script, QStringLiteral(ZELVANO_CHART_CLI)}, m_work.path(), m_config.path(), "/bin/sh");
    const std::string work = QFile::encodeName(m_work.path()).toStdString();
    const std::set<std::string> names = namesIn(work);
    for (const std::string& name : names) {
        EXPECT_GT(std::filesystem::file_size(work + '/' + name), 0u) << name;
        std::filesystem::remove(work + '/' + name);
    }

    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_TRUE(result.err.isEmpty()) << result.err.constData();
    EXPECT_EQ(names, (std::set<std::string>{"\xc3\xa9\xff\xfe.png", "v\xed\xa0\x80.csv", "d\xc0\xaf.ics"}));
}

} // namespace
} // namespace zelvano::test
