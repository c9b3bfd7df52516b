#include "CliRun.h"

#include "chart/ChartRenderer.h"
#include "cli/ValuesCsv.h"
#include "settings/FileSettingsKey.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"
#include "tests/export/PictureChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvano::test {
namespace {

/// A working folder and an empty settings folder for each test.
class ChartCli : public ::testing::Test {
protected:
    CliResult run(const QStringList& arguments) { return runCli(arguments, m_work.path(), m_config.path()); }
    QString path(const QString& name) const { return m_work.filePath(name); }
    QStringList filesLeft() const { return QDir(m_work.path()).entryList(QDir::Files | QDir::Hidden); }
    QString settingsFile() const { return m_config.filePath(QStringLiteral("Zelvano/settings.reg")); }

    /// Stores @p inputs where the window keeps its settings, as the window stores them.
    void storeSettings(const StoredInputs& inputs)
    {
        FileSettingsKey key(settingsFile());
        saveSettings(key, inputs);
        ASSERT_TRUE(QFileInfo::exists(settingsFile()));
    }

    QTemporaryDir m_work;
    QTemporaryDir m_config;
};

// The sample chart of the tests, with every input given.
const QStringList SampleInputs{"--no-settings", "--birth", "2004-08-04", "--from", "2004-08-14", "--days", "31"};

TEST_F(ChartCli, HelpAndVersionGoToStandardOutput)
{
    const CliResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--birth", "--from", "--days", "--periods", "--size", "--no-settings", "--out",
                               "--format", "--print", "--values", "--ics", "--version"})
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

TEST_F(ChartCli, PngDecodesToTheBmpPixels)
{
    ASSERT_EQ(run(SampleInputs + QStringList{"--out", "chart.bmp"}).exitCode, 0);
    ASSERT_EQ(run(SampleInputs + QStringList{"--out", "chart.png"}).exitCode, 0);
    const Bytes bmp = readBytes(path("chart.bmp").toStdString());
    expectBmpHeader(bmp, 2524, 1208);
    const QImage png(path("chart.png"), "png");
    ASSERT_EQ(png.size(), QSize(2524, 1208));
    EXPECT_FALSE(png.hasAlphaChannel());
    int differing = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            differing += (png.pixel(x, y) & 0xffffff) != (bmpPixel(bmp, 2524, 1208, x, y) & 0xffffff);
    EXPECT_EQ(differing, 0);
}

TEST_F(ChartCli, FormatOptionWinsOverTheExtensionAndStandardOutputTakesThePicture)
{
    const CliResult piped = run(SampleInputs + QStringList{"--size", "200x100", "--out", "-", "--format", "jpg"});
    ASSERT_EQ(piped.exitCode, 0) << piped.err.constData();
    ASSERT_TRUE(piped.out.startsWith("\xff\xd8\xff\xe0"));
    const DecodedJpeg decoded = decodeJpeg(Bytes(piped.out.begin(), piped.out.end()));
    EXPECT_EQ(decoded.width, 200);
    EXPECT_EQ(decoded.height, 100);

    ASSERT_EQ(run(SampleInputs + QStringList{"--size", "200x100", "--out", "chart.png", "--format", "bmp"}).exitCode, 0);
    expectBmpHeader(readBytes(path("chart.png").toStdString()), 200, 100);
    EXPECT_EQ(filesLeft(), QStringList{"chart.png"});
}

TEST_F(ChartCli, ValuesAreTheReadoutsOfTheGivenInputs)
{
    const CliResult result = run({"--no-settings", "--birth", "1990-03-15T07:45", "--from", "2026-01-01", "--days",
                                  "45", "--periods", "23.6884,28.5,33", "--values", "-"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const ChartInputs inputs{45, DateSerial::fromDate(1990, 3, 15), DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                             DateSerial::fromDate(2026, 1, 1), Periods{{236884, 285000, 330000}}};
    EXPECT_EQ(result.out.toStdString(), valuesCsv(inputs));
}

// ---- settings --------------------------------------------------------------------------------

TEST_F(ChartCli, StoredSettingsGiveTheDefaultsAndAreNeverChanged)
{
    StoredInputs stored;
    stored.applyInterval(12);
    stored.applyBirthDate(DateSerial::fromDate(1985, 6, 1));
    stored.applyBirthTime(DateSerial::fromDateTime(2004, 8, 4, 18, 30, 0));
    stored.applyPeriod(CycleKind::Emotional, 300000);
    ASSERT_NO_FATAL_FAILURE(storeSettings(stored));
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    const QDateTime modified = QFileInfo(settingsFile()).lastModified();
    const QStringList storedFiles = QDir(m_config.filePath("Zelvano")).entryList(QDir::Files | QDir::Hidden);

    const CliResult fromSettings = run({"--from", "2026-01-01", "--values", "-"});
    ASSERT_EQ(fromSettings.exitCode, 0) << fromSettings.err.constData();
    const ChartInputs expected{12, stored.birthDate(), stored.birthTime(), DateSerial::fromDate(2026, 1, 1),
                               stored.periods()};
    EXPECT_EQ(fromSettings.out.toStdString(), valuesCsv(expected));

    // An option given wins over its stored value; the others still come from the settings.
    const CliResult overridden = run({"--from", "2026-01-01", "--days", "3", "--values", "-"});
    ChartInputs threeDays = expected;
    threeDays.days = 3;
    EXPECT_EQ(overridden.out.toStdString(), valuesCsv(threeDays));

    const CliResult ignored = run({"--no-settings", "--from", "2026-01-01", "--values", "-"});
    const ChartInputs firstRun{FirstRun::Interval, FirstRun::BirthDate, FirstRun::BirthTime,
                               DateSerial::fromDate(2026, 1, 1), StandardPeriods};
    EXPECT_EQ(ignored.out.toStdString(), valuesCsv(firstRun));

    QFile after(settingsFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QFileInfo(settingsFile()).lastModified(), modified);
    EXPECT_EQ(QDir(m_config.filePath("Zelvano")).entryList(QDir::Files | QDir::Hidden), storedFiles);
}

TEST_F(ChartCli, NoStoredSettingsGiveTheFirstRunValuesAndCreateNothing)
{
    const CliResult result = run({"--from", "2026-01-01", "--values", "-"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const ChartInputs firstRun{FirstRun::Interval, FirstRun::BirthDate, FirstRun::BirthTime,
                               DateSerial::fromDate(2026, 1, 1), StandardPeriods};
    EXPECT_EQ(result.out.toStdString(), valuesCsv(firstRun));
    EXPECT_TRUE(QDir(m_config.path()).isEmpty());
}

TEST_F(ChartCli, UnreadableStoredValueIsReportedAndTheValuesBeforeItCount)
{
    // Only the interval is stored: the window applies it, then stops at the birth date.
    {
        FileSettingsKey key(settingsFile());
        ASSERT_TRUE(key.open(KeyAccess::Full));
        const std::uint8_t five[4] = {5, 0, 0, 0};
        ASSERT_TRUE(key.write("Interval", ValueType::Dword, five));
        key.close();
    }

    const CliResult result = run({"--from", "2026-01-01", "--values", "-"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err.toStdString(), "zelvano-chart: Failed to get data for 'BirthDate'\n");
    const ChartInputs expected{5, FirstRun::BirthDate, FirstRun::BirthTime, DateSerial::fromDate(2026, 1, 1),
                               StandardPeriods};
    EXPECT_EQ(result.out.toStdString(), valuesCsv(expected));
}

// ---- what cannot be run ----------------------------------------------------------------------

struct BadCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* message; ///< the whole of standard error, after "zelvano-chart: "
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ChartCliBadArguments : public ChartCli, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ChartCliBadArguments, ExitWithOneLineAndLeaveNothingBehind)
{
    const BadCase& c = GetParam();
    // An existing file of the name is kept as it was.
    {
        QFile old(path("old.gif"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older");
    }
    const CliResult result = run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err.toStdString(), std::string("zelvano-chart: ") + c.message + '\n');
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(filesLeft(), QStringList{"old.gif"});
    QFile old(path("old.gif"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "older");
}

const QString Missing = QStringLiteral("/nonexistent-folder/chart.png");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ChartCliBadArguments, ::testing::Values(
    BadCase{"UnknownOption", {"--colour", "red", "--out", "a.png"}, 2, "Unknown option 'colour'."},
    BadCase{"MissingValue", {"--out"}, 2, "Missing value after '--out'."},
    BadCase{"NothingToDo", {"--days", "5"}, 2, "nothing to do: give --out, --print, --values or --ics (see --help)"},
    BadCase{"DaysZero", {"--days", "0", "--out", "a.png"}, 2, "--days: must be a whole number from 1 to 366, not '0'"},
    BadCase{"Days367", {"--days", "367", "--out", "a.png"}, 2, "--days: must be a whole number from 1 to 366, not '367'"},
    BadCase{"DaysNotANumber", {"--days", "3.5", "--out", "a.png"}, 2, "--days: must be a whole number from 1 to 366, not '3.5'"},
    BadCase{"BadDate", {"--birth", "1990-02-30", "--out", "a.png"}, 2,
            "--birth: bad date '1990-02-30' (expected YYYY-MM-DD[THH:MM[:SS]] from 1753-01-01 to 9999-12-31)"},
    BadCase{"BadTime", {"--birth", "1990-02-03T24:00", "--out", "a.png"}, 2,
            "--birth: bad date '1990-02-03T24:00' (expected YYYY-MM-DD[THH:MM[:SS]] from 1753-01-01 to 9999-12-31)"},
    BadCase{"DateBeforeTheFields", {"--from", "1700-01-01", "--out", "a.png"}, 2,
            "--from: bad date '1700-01-01' (expected YYYY-MM-DD from 1753-01-01 to 9999-12-31)"},
    BadCase{"StartWithTime", {"--from", "2026-01-01T10:00", "--out", "a.png"}, 2,
            "--from: bad date '2026-01-01T10:00' (expected YYYY-MM-DD from 1753-01-01 to 9999-12-31)"},
    BadCase{"PeriodTooShort", {"--periods", "0.4999,28.4261,33.1638", "--out", "a.png"}, 2,
            "--periods: bad period '0.4999' (expected P,E,I, each in days from 0.5 to 99.9999 with up to four decimals)"},
    BadCase{"PeriodFiveDecimals", {"--periods", "23.68841,28.4261,33.1638", "--out", "a.png"}, 2,
            "--periods: bad period '23.68841' (expected P,E,I, each in days from 0.5 to 99.9999 with up to four decimals)"},
    BadCase{"TwoPeriods", {"--periods", "23,28", "--out", "a.png"}, 2,
            "--periods: bad period '23,28' (expected P,E,I, each in days from 0.5 to 99.9999 with up to four decimals)"},
    BadCase{"BadSize", {"--size", "0x100", "--out", "a.png"}, 2,
            "--size: bad size '0x100' (expected WxH, each from 1 to 65535 pixels)"},
    BadCase{"UnknownExtension", {"--out", "old.gif"}, 2,
            "--out: cannot tell the picture format of 'old.gif' from its extension; give --format"},
    BadCase{"UnknownFormat", {"--out", "old.gif", "--format", "gif"}, 2,
            "--format: unknown format 'gif' (expected bmp, jpg, png, svg or pdf)"},
    BadCase{"StandardOutputWithoutFormat", {"--out", "-"}, 2, "--out -: give the picture format with --format"},
    BadCase{"TwoOutputsToStandardOutput", {"--values", "-", "--ics", "-"}, 2,
            "only one output can go to standard output ('-')"},
    BadCase{"UnwritableOut", {"--size", "40x30", "--out", Missing}, 1, "Cannot create file /nonexistent-folder/chart.png"},
    BadCase{"UnwritableValues", {"--values", "/nonexistent-folder/v.csv"}, 1,
            "Cannot create file /nonexistent-folder/v.csv"},
    BadCase{"FolderAsOut", {"--size", "40x30", "--out", ".", "--format", "png"}, 1, "Cannot create file ."},
    BadCase{"FullDevice", {"--size", "40x30", "--out", "/dev/full", "--format", "png"}, 1, "Stream write error"},
    BadCase{"FullDeviceJpeg", {"--size", "40x30", "--out", "/dev/full", "--format", "jpg"}, 1, "Stream write error"},
    // Wider than JPEG allows (65500): refused before the file is created; old.gif stays as it was.
    BadCase{"JpegTooWide", {"--size", "65535x2", "--out", "old.gif", "--format", "jpg"}, 1, "JPEG error #41"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zelvano::test
