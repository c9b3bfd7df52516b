// zelvano-chart's command line read and run in this process, as its main() does: the options,
// the messages and the class of each failure (a UsageError exits with 2, any other with 1),
// the defaults from the settings and the files written or left alone.

#include "cli/ChartCommand.h"
#include "cli/ChartOptions.h"

#include "ByteNames.h"
#include "CliRun.h"
#include "IntervalAlone.h"
#include "chart/ChartRenderer.h"
#include "cli/ArgumentBytes.h"
#include "cli/ValuesCsv.h"
#include "settings/FileSettingsKey.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"
#include "tests/export/PictureChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zelvano::test {
namespace {

/// How a command line ended, as main() reports it.
struct Outcome {
    int exitCode = 0;
    std::string message; ///< what would follow "zelvano-chart: " on standard error
    std::vector<std::string> warnings;
};

/// A working folder, made current, and an empty settings folder for each test.
class ChartRequestRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(m_work.path())); }
    void TearDown() override { QDir::setCurrent(m_previous); }

    ParsedChartOptions parse(const QStringList& arguments)
    {
        const QString settings = settingsFile();
        return parseChartOptions(QStringList{QStringLiteral("zelvano-chart")} + arguments,
                                 {QDateTime(QDate(2026, 1, 1), QTime(9, 30)),
                                  [settings] { return std::make_unique<FileSettingsKey>(settings); }});
    }

    Outcome run(const QStringList& arguments)
    {
        Outcome outcome;
        try {
            const ParsedChartOptions parsed = parse(arguments);
            outcome.warnings = parsed.warnings;
            runChartRequest(std::get<ChartRequest>(parsed.action), 1'767'225'600);
        } catch (const UsageError& e) {
            outcome = {2, e.what(), {}};
        } catch (const std::exception& e) {
            outcome = {1, e.what(), {}};
        }
        return outcome;
    }

    /// The CSV a run writes with @p arguments plus --values.
    std::string values(const QStringList& arguments)
    {
        const Outcome outcome = run(arguments + QStringList{"--values", "values.csv"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
        const Bytes csv = readBytes(path("values.csv").toStdString());
        QFile::remove(path("values.csv"));
        return {csv.begin(), csv.end()};
    }

    QString path(const QString& name) const { return m_work.filePath(name); }
    QStringList filesLeft() const { return QDir(m_work.path()).entryList(QDir::Files | QDir::Hidden); }
    QString settingsFile() const { return m_config.filePath(QStringLiteral("Zelvano/settings.reg")); }
    QStringList settingsFiles() const
    {
        return QDir(m_config.filePath(QStringLiteral("Zelvano"))).entryList(QDir::Files | QDir::Hidden);
    }

    /// Stores @p inputs where the window keeps its settings, as the window stores them.
    void storeSettings(const StoredInputs& inputs)
    {
        FileSettingsKey key(settingsFile());
        saveSettings(key, inputs);
        ASSERT_TRUE(QFileInfo::exists(settingsFile()));
    }

    QTemporaryDir m_work;
    QTemporaryDir m_config;
    QString m_previous = QDir::currentPath();
};

TEST_F(ChartRequestRun, PngDecodesToTheBmpPixels)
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

// ---- marks and now ---------------------------------------------------------------------------

TEST_F(ChartRequestRun, LanguageIsTheDesktopsUnlessChosen)
{
    const auto languageOf = [](const ParsedChartOptions& parsed) {
        return std::get<ChartRequest>(parsed.action).inputs.language;
    };
    const QStringList ics{QStringLiteral("--ics"), QStringLiteral("-")};
    ChartDefaults english{QDateTime(QDate(2026, 1, 1), QTime(9, 30)), [] { return std::unique_ptr<SettingsKey>(); },
                          Language::English};
    const auto parseWith = [&](const ChartDefaults& defaults, const QStringList& more) {
        return parseChartOptions(
            QStringList{QStringLiteral("zelvano-chart"), QStringLiteral("--no-settings")} + ics + more, defaults);
    };
    EXPECT_EQ(languageOf(parse(ics)), Language::Russian);
    EXPECT_EQ(languageOf(parse(ics + QStringList{QStringLiteral("--language"), QStringLiteral("en")})),
              Language::English);
    EXPECT_EQ(languageOf(parseWith(english, {})), Language::English);
    EXPECT_EQ(languageOf(parseWith(english, {QStringLiteral("--language"), QStringLiteral("ru")})), Language::Russian);
}

TEST_F(ChartRequestRun, NowGivesTheStartDateAndTheMarksMoment)
{
    const auto inputsOf = [&](const QStringList& arguments) {
        return std::get<ChartRequest>(parse(QStringList{"--no-settings", "--values", "v.csv"} + arguments).action)
            .inputs;
    };
    const ChartInputs clock = inputsOf({});
    EXPECT_FALSE(clock.marks.criticalDays);
    EXPECT_FALSE(clock.marks.today);
    EXPECT_EQ(clock.marks.now, DateSerial::fromDateTime(2026, 1, 1, 9, 30, 0));
    EXPECT_EQ(clock.startDate, DateSerial::fromDate(2026, 1, 1));

    const ChartInputs given = inputsOf({"--mark-critical", "--mark-today", "--now", "2030-05-06T13:45"});
    EXPECT_TRUE(given.marks.criticalDays);
    EXPECT_TRUE(given.marks.today);
    EXPECT_EQ(given.marks.now, DateSerial::fromDateTime(2030, 5, 6, 13, 45, 0));
    EXPECT_EQ(given.startDate, DateSerial::fromDate(2030, 5, 6));

    EXPECT_EQ(inputsOf({"--now", "1899-12-29"}).marks.now, DateSerial::fromDate(1899, 12, 29));
    const ChartInputs from = inputsOf({"--now", "1899-12-29T06:00", "--from", "1899-12-20", "--mark-today"});
    EXPECT_EQ(from.marks.now, DateSerial::fromDateTime(1899, 12, 29, 6, 0, 0));
    EXPECT_EQ(from.startDate, DateSerial::fromDate(1899, 12, 20)) << "--from wins over --now";
}

// The marks reach the picture: the today line in grey under the top rule, the physical cycle's
// first crossing (1.8442 days in, x = 38) as a blue circle on the zero axis.
TEST_F(ChartRequestRun, MarksAreDrawnOnThePicture)
{
    const QStringList picture = SampleInputs + QStringList{"--size", "631x302", "--now", "2004-08-20T12:00"};
    ASSERT_EQ(run(picture + QStringList{"--out", "plain.bmp"}).exitCode, 0);
    ASSERT_EQ(run(picture + QStringList{"--mark-today", "--mark-critical", "--out", "marked.bmp"}).exitCode, 0);
    const QImage plain(path("plain.bmp"), "bmp");
    const QImage marked(path("marked.bmp"), "bmp");
    ASSERT_EQ(marked.size(), QSize(631, 302));
    const auto rgb = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; };
    constexpr int TodayX = 132; // round(631 · 6.5 / 31)
    EXPECT_EQ(rgb(marked, TodayX, 22), 0x808080U);
    EXPECT_EQ(rgb(marked, TodayX, 100), 0x808080U);
    EXPECT_EQ(rgb(plain, TodayX, 100), 0xffffffU);
    EXPECT_EQ(rgb(marked, 38, 142), 0x0000ffU);
    EXPECT_EQ(rgb(marked, 38, 145), 0x0000ffU);
    EXPECT_EQ(rgb(plain, 38, 145), 0xffffffU);
}

TEST_F(ChartRequestRun, FormatOptionWinsOverTheExtension)
{
    ASSERT_EQ(run(SampleInputs + QStringList{"--size", "200x100", "--out", "chart.png", "--format", "bmp"}).exitCode,
              0);
    expectBmpHeader(readBytes(path("chart.png").toStdString()), 200, 100);
    ASSERT_EQ(run(SampleInputs + QStringList{"--size", "200x100", "--out", "chart.bmp", "--format", "jpg"}).exitCode,
              0);
    const DecodedJpeg decoded = decodeJpeg(readBytes(path("chart.bmp").toStdString()));
    EXPECT_EQ(decoded.width, 200);
    EXPECT_EQ(decoded.height, 100);
    EXPECT_EQ(filesLeft(), (QStringList{"chart.bmp", "chart.png"}));
}

TEST_F(ChartRequestRun, ValuesAreTheReadoutsOfTheGivenInputs)
{
    const ChartInputs inputs{45, DateSerial::fromDate(1990, 3, 15), DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                             DateSerial::fromDate(2026, 1, 1), Periods{{236884, 285000, 330000}}};
    EXPECT_EQ(values({"--no-settings", "--birth", "1990-03-15T07:45", "--from", "2026-01-01", "--days", "45",
                      "--periods", "23.6884,28.5,33"}),
              valuesCsv(inputs));
}

// A name that is not UTF-8, decoded as main() decodes the command line, names exactly its
// bytes, its folder's included, and nothing is written under any other name.
TEST_F(ChartRequestRun, NamesThatAreNotUtf8AreWrittenByteForByte)
{
    const std::string folder = "\xff\xc3\xa9";
    const std::string picture = folder + "/chart\xfe.png";
    const std::string csv = "values\xed\xa0\x80.csv";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const auto removeNames = qScopeGuard([&] {
        std::filesystem::remove_all(folder);
        std::filesystem::remove(csv);
    });

    const Outcome outcome =
        run(SampleInputs
            + QStringList{"--size", "40x30", "--out", decodeArgument(picture), "--values", decodeArgument(csv)});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(namesIn("."), (std::set<std::string>{folder, csv}));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"chart\xfe.png"});
    const Bytes png = readBytes(picture);
    EXPECT_EQ(QImage::fromData(png.data(), static_cast<int>(png.size()), "png").size(), QSize(40, 30));
    const Bytes written = readBytes(csv);
    EXPECT_EQ(std::string(written.begin(), written.end()), values(SampleInputs));
}

// ---- settings --------------------------------------------------------------------------------

TEST_F(ChartRequestRun, StoredSettingsGiveTheDefaultsAndAreNeverChanged)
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
    const QStringList storedFiles = settingsFiles();

    const ChartInputs expected{12, stored.birthDate(), stored.birthTime(), DateSerial::fromDate(2026, 1, 1),
                               stored.periods()};
    EXPECT_EQ(values({"--from", "2026-01-01"}), valuesCsv(expected));

    // An option given wins over its stored value; the others still come from the settings.
    ChartInputs threeDays = expected;
    threeDays.days = 3;
    EXPECT_EQ(values({"--from", "2026-01-01", "--days", "3"}), valuesCsv(threeDays));

    const ChartInputs firstRun{FirstRun::Interval, FirstRun::BirthDate, FirstRun::BirthTime,
                               DateSerial::fromDate(2026, 1, 1), StandardPeriods};
    EXPECT_EQ(values({"--no-settings", "--from", "2026-01-01"}), valuesCsv(firstRun));

    QFile after(settingsFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QFileInfo(settingsFile()).lastModified(), modified);
    EXPECT_EQ(settingsFiles(), storedFiles);
}

TEST_F(ChartRequestRun, NoStoredSettingsGiveTheFirstRunValuesAndTodayAndCreateNothing)
{
    const ChartInputs firstRun{FirstRun::Interval, FirstRun::BirthDate, FirstRun::BirthTime,
                               DateSerial::fromDate(2026, 1, 1), StandardPeriods};
    EXPECT_EQ(values({}), valuesCsv(firstRun));
    EXPECT_TRUE(QDir(m_config.path()).isEmpty());
}

// The window keeps a file it cannot load as settings.reg.bad, since its next save replaces
// it; zelvano-chart saves nothing, so it leaves the settings folder as it is.
TEST_F(ChartRequestRun, UnreadableStoredValueIsAWarningTheValuesBeforeItCountAndNothingIsCopied)
{
    ASSERT_NO_FATAL_FAILURE(storeIntervalAlone(settingsFile()));
    const QStringList storedFiles = settingsFiles();

    const Outcome outcome = run({"--from", "2026-01-01", "--values", "values.csv"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(outcome.warnings, std::vector<std::string>{"Failed to get data for 'BirthDate'"});
    const ChartInputs expected{5, FirstRun::BirthDate, FirstRun::BirthTime, DateSerial::fromDate(2026, 1, 1),
                               StandardPeriods};
    const Bytes csv = readBytes(path("values.csv").toStdString());
    EXPECT_EQ(std::string(csv.begin(), csv.end()), valuesCsv(expected));
    EXPECT_EQ(settingsFiles(), storedFiles);
}

// ---- what cannot be run ----------------------------------------------------------------------

struct BadCase {
    const char* name;
    QStringList arguments;
    int exitCode; ///< 2: a UsageError, 1: any other failure
    const char* message;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ChartCliBadArguments : public ChartRequestRun, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ChartCliBadArguments, FailWithOneLineAndLeaveNothingBehind)
{
    const BadCase& c = GetParam();
    // An existing file of the name is kept as it was.
    {
        QFile old(path("old.gif"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older");
    }
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.message.find('\n'), std::string::npos);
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
    BadCase{"NothingToDo", {"--days", "5"}, 2, "nothing to do: give --out, --print, --values, --ics or --remind (see --help)"},
    BadCase{"RemindWithAChartOption", {"--remind", "--out", "a.png"}, 2, "--remind: --out cannot be given with it"},
    BadCase{"DryRunAlone", {"--dry-run", "--out", "a.png"}, 2, "--dry-run: give it with --remind"},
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
    BadCase{"NowNoDate", {"--now", "2026-02-30", "--out", "a.png"}, 2,
            "--now: bad date '2026-02-30' (expected YYYY-MM-DD[THH:MM] from 1753-01-01 to 9999-12-31)"},
    BadCase{"NowWithSeconds", {"--now", "2026-01-01T10:00:00", "--out", "a.png"}, 2,
            "--now: bad date '2026-01-01T10:00:00' (expected YYYY-MM-DD[THH:MM] from 1753-01-01 to 9999-12-31)"},
    BadCase{"NowBeforeTheFields", {"--now", "1752-12-31T23:59", "--out", "a.png"}, 2,
            "--now: bad date '1752-12-31T23:59' (expected YYYY-MM-DD[THH:MM] from 1753-01-01 to 9999-12-31)"},
    BadCase{"NowTwice", {"--now", "2026-01-01", "--now", "2026-01-02", "--out", "a.png"}, 2,
            "--now: given 2 times; give it once"},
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
    // An option that takes one value, given twice, would silently lose one of the two.
    BadCase{"OutTwice", {"--out", "a.png", "--out", "old.gif"}, 2, "--out: given 2 times; give it once"},
    BadCase{"DaysTwice", {"--days", "3", "--days", "4", "--values", "v.csv"}, 2, "--days: given 2 times; give it once"},
    BadCase{"BirthTwice", {"--birth", "2000-01-01", "--birth=2001-01-01", "--values", "v.csv"}, 2,
            "--birth: given 2 times; give it once"},
    BadCase{"FromTwice", {"--from", "2000-01-01", "--from", "2000-01-01", "--values", "v.csv"}, 2,
            "--from: given 2 times; give it once"},
    BadCase{"PeriodsTwice", {"--periods", "23,28,33", "--periods", "23,28,33", "--values", "v.csv"}, 2,
            "--periods: given 2 times; give it once"},
    BadCase{"SizeTwice", {"--size", "10x10", "--size", "20x20", "--out", "a.png"}, 2, "--size: given 2 times; give it once"},
    BadCase{"FormatThrice", {"--out", "a.png", "--format", "png", "--format", "png", "--format", "bmp"}, 2,
            "--format: given 3 times; give it once"},
    BadCase{"ValuesTwice", {"--values", "v.csv", "--values", "w.csv"}, 2, "--values: given 2 times; give it once"},
    BadCase{"IcsTwice", {"--ics", "a.ics", "--ics", "b.ics"}, 2, "--ics: given 2 times; give it once"},
    BadCase{"UnknownLanguage", {"--language", "de", "--ics", "a.ics"}, 2,
            "--language: unknown language 'de' (expected ru or en)"},
    BadCase{"LanguageByRegion", {"--language", "en_US", "--ics", "a.ics"}, 2,
            "--language: unknown language 'en_US' (expected ru or en)"},
    // Sizes the format's fields cannot hold, refused before anything is drawn.
    BadCase{"BmpOf4GiB", {"--size", "32768x32768", "--out", "a.bmp"}, 2,
            "--size: 32768x32768 is too large for BMP (a file of 4 GiB or more)"},
    BadCase{"BmpWrappingRound", {"--size", "33000x33000", "--out", "old.gif", "--format", "bmp"}, 2,
            "--size: 33000x33000 is too large for BMP (a file of 4 GiB or more)"},
    BadCase{"JpegTooWide", {"--size", "65501x2", "--out", "old.gif", "--format", "jpg"}, 2,
            "--size: 65501x2 is too large for JPEG (at most 65500 pixels a side)"},
    BadCase{"JpegTooHigh", {"--size", "2x65535", "--out", "a.jpeg"}, 2,
            "--size: 2x65535 is too large for JPEG (at most 65500 pixels a side)"},
    BadCase{"UnwritableOut", {"--size", "40x30", "--out", Missing}, 1, "Cannot create file /nonexistent-folder/chart.png"},
    BadCase{"UnwritableValues", {"--values", "/nonexistent-folder/v.csv"}, 1,
            "Cannot create file /nonexistent-folder/v.csv"},
    BadCase{"FolderAsOut", {"--size", "40x30", "--out", ".", "--format", "png"}, 1, "Cannot create file ."},
    BadCase{"FullDevice", {"--size", "40x30", "--out", "/dev/full", "--format", "png"}, 1, "Stream write error"},
    // Names quoted in a message come out as the bytes given, whatever their encoding.
    BadCase{"UnknownExtensionNotUtf8", {"--out", decodeArgument("\xff\xfe.gif")}, 2,
            "--out: cannot tell the picture format of '\xff\xfe.gif' from its extension; give --format"},
    BadCase{"UnwritableNotUtf8", {"--values", decodeArgument("/nonexistent-\xff/v.csv")}, 1,
            "Cannot create file /nonexistent-\xff/v.csv"},
    BadCase{"FullDeviceJpeg", {"--size", "40x30", "--out", "/dev/full", "--format", "jpg"}, 1, "Stream write error"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The largest sizes the formats hold are drawn: the check refuses no size it need not.
TEST_F(ChartRequestRun, LargestSidesAJpegHoldsAreWritten)
{
    for (const char* size : {"65500x8", "8x65500"}) {
        const Outcome outcome = run(SampleInputs + QStringList{"--size", size, "--out", "chart.jpg"});
        EXPECT_EQ(outcome.exitCode, 0) << size << ": " << outcome.message;
        EXPECT_GT(QFileInfo(path("chart.jpg")).size(), 0) << size;
    }
}

} // namespace
} // namespace zelvano::test
