// zelvano-chart's command line read and run in this process, as its main() does: the options,
// the messages and the class of each failure (a UsageError exits with 2, any other with 1),
// the defaults from the settings and the files written or left alone.

#include "cli/ChartCommand.h"
#include "cli/ChartOptions.h"

#include "ByteNames.h"
#include "CliRun.h"
#include "IntervalAlone.h"
#include "chart/ChartRenderer.h"
#include "chart/CompatibilityLines.h"
#include "chart/Extended.h"
#include "chart/ValuesCsv.h"
#include "cli/ArgumentBytes.h"
#include "export/ExportBitmap.h"
#include "settings/FileSettingsKey.h"
#include "settings/PeopleStore.h"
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

#include <cmath>
#include <exception>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace zelvano::test {
namespace {

/// How a command line ended, as main() reports it.
struct Outcome {
    // Stays 0 when the run ends without an exception, so a test reads success from this field
    // alone.
    int exitCode = 0;
    std::string message; ///< what would follow "zelvano-chart: " on standard error
    // Filled only on success: run() replaces the whole Outcome on a failure, so a failed run
    // reports no warnings.
    std::vector<std::string> warnings;
};

/// A working folder, made current, and an empty settings folder for each test.
class ChartRequestRun : public ::testing::Test {
protected:
    // Each test works in its own empty temporary folder, so the relative names given to --out and
    // --values land there, and filesLeft() sees only what the run wrote. An ASSERT here stops the
    // test before it can write into the folder it started in.
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(m_work.path())); }
    // Puts back the folder saved in m_previous, so the process no longer stands inside m_work when
    // the temporary folders are removed.
    void TearDown() override { QDir::setCurrent(m_previous); }

    // Parses exactly as main() would, with a program name in front, since the parser is handed
    // argv-style lists whose first entry is not an option.
    ParsedChartOptions parse(const QStringList& arguments)
    {
        // Copied out before the lambda so that it captures a QString by value rather than this.
        const QString settings = settingsFile();
        // The defaults fix "now" at 9:30 on a set day, which is why every expected start date in
        // these tests is that day. The factory makes a FileSettingsKey on the test's own settings
        // file only when the parser asks for one, so a run that needs no settings gets no key.
        return parseChartOptions(QStringList{QStringLiteral("zelvano-chart")} + arguments,
                                 {QDateTime(QDate(2026, 1, 1), QTime(9, 30)),
                                  [settings] { return std::make_unique<FileSettingsKey>(settings); }});
    }

    // Reproduces main()'s handling: a successful parse is run, a UsageError becomes exit code 2
    // and any other std::exception becomes 1, with its what() kept as the message.
    Outcome run(const QStringList& arguments)
    {
        // Starts as exit code 0 with an empty message; the catch blocks overwrite it.
        Outcome outcome;
        try {
            const ParsedChartOptions parsed = parse(arguments);
            outcome.warnings = parsed.warnings;
            // std::get throws std::bad_variant_access when the parse yields some other action,
            // such as a listing; that failure then comes out as exit code 1 rather than crashing
            // the test.
            runChartRequest(std::get<ChartRequest>(parsed.action), 1'767'225'600);
        } catch (const UsageError& e) {
            // This handler comes before the general one, so a UsageError that is also a
            // std::exception is still reported with 2, not 1.
            outcome = {2, e.what(), {}};
        } catch (const std::exception& e) {
            outcome = {1, e.what(), {}};
        }
        return outcome;
    }

    /// The CSV a run writes with @p arguments plus --values.
    std::string values(const QStringList& arguments)
    {
        // --values is appended last, after the caller's arguments, so a caller must not give
        // --values itself or the run fails with "given 2 times".
        const Outcome outcome = run(arguments + QStringList{"--values", "values.csv"});
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; on failure, reading the file below gives whatever is there.
        EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
        const Bytes csv = readBytes(path("values.csv").toStdString());
        // Removed so that the next call starts without the file, and so the file does not show up
        // in filesLeft() or namesIn().
        QFile::remove(path("values.csv"));
        // Returns the raw bytes as a std::string so that it compares directly with valuesCsv(),
        // which builds the same text in memory.
        return {csv.begin(), csv.end()};
    }

    QString path(const QString& name) const { return m_work.filePath(name); }
    // Hidden files are listed too, so a leftover temporary or dot-file from a failed write would
    // still be counted.
    QStringList filesLeft() const { return QDir(m_work.path()).entryList(QDir::Files | QDir::Hidden); }
    // The settings file sits in a Zelvano subfolder of m_config, and a run that creates nothing
    // leaves m_config empty.
    QString settingsFile() const { return m_config.filePath(QStringLiteral("Zelvano/settings.reg")); }
    QStringList settingsFiles() const
    {
        // Lists the Zelvano folder, hidden files included, so a test can see whether any extra
        // file appears next to settings.reg.
        return QDir(m_config.filePath(QStringLiteral("Zelvano"))).entryList(QDir::Files | QDir::Hidden);
    }

    /// Stores @p inputs where the window keeps its settings, as the window stores them.
    void storeSettings(const StoredInputs& inputs)
    {
        // Goes through the same FileSettingsKey and saveSettings the window uses, so the stored
        // bytes are ones the parser must be able to read back.
        FileSettingsKey key(settingsFile());
        saveSettings(key, inputs);
        // A save that writes nothing stops the test here rather than letting later checks compare
        // against first-run values by accident.
        ASSERT_TRUE(QFileInfo::exists(settingsFile()));
    }

    /// Adds a person where the window keeps its people, as the window adds one.
    void storePerson(const std::string& name, const PersonInputs& inputs)
    {
        FileSettingsKey key(settingsFile());
        // The PeopleStore works on the key only for this call; each call opens the file afresh, so
        // people added one after another accumulate.
        PeopleStore(key).add(name, inputs);
    }

    // Declared before m_config and m_previous, so all three are set up in declaration order when
    // the fixture is built.
    QTemporaryDir m_work;
    QTemporaryDir m_config;
    // Read when the fixture is built, before SetUp changes the current folder, so it holds the
    // folder the test started in.
    QString m_previous = QDir::currentPath();
};

// Without --size both pictures come out at 2524 by 1208, and a PNG is expected to hold exactly the
// pixels of the BMP drawn from the same inputs.
TEST_F(ChartRequestRun, PngDecodesToTheBmpPixels)
{
    // Both runs share the fixture's folder, and only the output name differs between them.
    ASSERT_EQ(run(SampleInputs + QStringList{"--out", "chart.bmp"}).exitCode, 0);
    ASSERT_EQ(run(SampleInputs + QStringList{"--out", "chart.png"}).exitCode, 0);
    const Bytes bmp = readBytes(path("chart.bmp").toStdString());
    expectBmpHeader(bmp, 2524, 1208);
    const QImage png(path("chart.png"), "png");
    ASSERT_EQ(png.size(), QSize(2524, 1208));
    // A PNG without alpha means the picture is fully opaque, as a BMP is.
    EXPECT_FALSE(png.hasAlphaChannel());
    // Counts mismatches instead of failing on the first one, so a failure reports how many pixels
    // differ.
    int differing = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            differing += (png.pixel(x, y) & 0xffffff) != (bmpPixel(bmp, 2524, 1208, x, y) & 0xffffff);
    EXPECT_EQ(differing, 0);
}

// ---- marks and now ---------------------------------------------------------------------------

TEST_F(ChartRequestRun, LanguageIsTheDesktopsUnlessChosen)
{
    // Reads the language the parser put into the ChartRequest, the only part of the request this
    // test checks.
    const auto languageOf = [](const ParsedChartOptions& parsed) {
        return std::get<ChartRequest>(parsed.action).inputs.language;
    };
    const QStringList ics{QStringLiteral("--ics"), QStringLiteral("-")};
    // These defaults carry English as the desktop language, and their settings factory yields no
    // key at all, so they are only used with --no-settings.
    ChartDefaults english{QDateTime(QDate(2026, 1, 1), QTime(9, 30)), [] { return std::unique_ptr<SettingsKey>(); },
                          Language::English};
    const auto parseWith = [&](const ChartDefaults& defaults, const QStringList& more) {
        return parseChartOptions(
            QStringList{QStringLiteral("zelvano-chart"), QStringLiteral("--no-settings")} + ics + more, defaults);
    };
    // The fixture's defaults name no language, and the parse then picks Russian.
    EXPECT_EQ(languageOf(parse(ics)), Language::Russian);
    EXPECT_EQ(languageOf(parse(ics + QStringList{QStringLiteral("--language"), QStringLiteral("en")})),
              Language::English);
    // With English defaults and no --language, the desktop language is taken.
    EXPECT_EQ(languageOf(parseWith(english, {})), Language::English);
    // --language ru wins over English defaults, just as --language en wins over the fixture's
    // defaults two lines up.
    EXPECT_EQ(languageOf(parseWith(english, {QStringLiteral("--language"), QStringLiteral("ru")})), Language::Russian);
}

TEST_F(ChartRequestRun, NowGivesTheStartDateAndTheMarksMoment)
{
    // --values v.csv gives the parse something to do; only parsing happens here, so no file v.csv
    // is written.
    const auto inputsOf = [&](const QStringList& arguments) {
        return std::get<ChartRequest>(parse(QStringList{"--no-settings", "--values", "v.csv"} + arguments).action)
            .inputs;
    };
    // With no --now, the fixed 9:30 clock from the defaults gives both the moment of the marks
    // and, with its time of day dropped, the start date.
    const ChartInputs clock = inputsOf({});
    // Both marks are off unless asked for with --mark-critical and --mark-today.
    EXPECT_FALSE(clock.marks.criticalDays);
    EXPECT_FALSE(clock.marks.today);
    EXPECT_EQ(clock.marks.now, DateSerial::fromDateTime(2026, 1, 1, 9, 30, 0));
    EXPECT_EQ(clock.startDate, DateSerial::fromDate(2026, 1, 1));

    // --now moves the marks' moment to the given minute, and the chart starts on its day when
    // --from is absent.
    const ChartInputs given = inputsOf({"--mark-critical", "--mark-today", "--now", "2030-05-06T13:45"});
    EXPECT_TRUE(given.marks.criticalDays);
    EXPECT_TRUE(given.marks.today);
    EXPECT_EQ(given.marks.now, DateSerial::fromDateTime(2030, 5, 6, 13, 45, 0));
    EXPECT_EQ(given.startDate, DateSerial::fromDate(2030, 5, 6));

    // A --now with no time of day gives midnight of that day.
    EXPECT_EQ(inputsOf({"--now", "1899-12-29"}).marks.now, DateSerial::fromDate(1899, 12, 29));
    // With both --now and --from, the marks keep the moment of --now while the chart starts on the
    // --from day.
    const ChartInputs from = inputsOf({"--now", "1899-12-29T06:00", "--from", "1899-12-20", "--mark-today"});
    EXPECT_EQ(from.marks.now, DateSerial::fromDateTime(1899, 12, 29, 6, 0, 0));
    EXPECT_EQ(from.startDate, DateSerial::fromDate(1899, 12, 20)) << "--from wins over --now";
}

// The marks reach the picture: the today line in grey under the top rule, the physical cycle's
// first crossing (1.8442 days in, x = 38) as a blue circle on the zero axis.
TEST_F(ChartRequestRun, MarksAreDrawnOnThePicture)
{
    // A small picture, so each pixel column is easy to work out: at 631 pixels wide, a day spans
    // 631 / 31 pixels, which is about 20.35.
    const QStringList picture = SampleInputs + QStringList{"--size", "631x302", "--now", "2004-08-20T12:00"};
    ASSERT_EQ(run(picture + QStringList{"--out", "plain.bmp"}).exitCode, 0);
    // The same inputs as plain.bmp plus both marks, so any pixel that differs between the two
    // pictures is a mark.
    ASSERT_EQ(run(picture + QStringList{"--mark-today", "--mark-critical", "--out", "marked.bmp"}).exitCode, 0);
    const QImage plain(path("plain.bmp"), "bmp");
    const QImage marked(path("marked.bmp"), "bmp");
    ASSERT_EQ(marked.size(), QSize(631, 302));
    // Drops the alpha byte so the colours compare as plain 0xRRGGBB numbers.
    const auto rgb = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; };
    // The --now moment at noon falls 6.5 days into the chart: 631 · 6.5 is 4101.5, and divided by
    // 31 that is about 132.3, which rounds to 132.
    constexpr int TodayX = 132; // round(631 · 6.5 / 31)
    // Grey at rows 22 and 100 shows the line runs from near the top of the chart down through its
    // body, while the plain picture is white at row 100.
    EXPECT_EQ(rgb(marked, TodayX, 22), 0x808080U);
    EXPECT_EQ(rgb(marked, TodayX, 100), 0x808080U);
    EXPECT_EQ(rgb(plain, TodayX, 100), 0xffffffU);
    // On the same scale, 631 · 1.8442 / 31 is about 37.54, which rounds to 38; rows 142 and 145
    // both lie on the blue circle at that column, and the plain picture is white at row 145.
    EXPECT_EQ(rgb(marked, 38, 142), 0x0000ffU);
    EXPECT_EQ(rgb(marked, 38, 145), 0x0000ffU);
    EXPECT_EQ(rgb(plain, 38, 145), 0xffffffU);
}

// The file name's extension only chooses the format when --format is absent; here each file gets
// the other format's bytes.
TEST_F(ChartRequestRun, FormatOptionWinsOverTheExtension)
{
    ASSERT_EQ(run(SampleInputs + QStringList{"--size", "200x100", "--out", "chart.png", "--format", "bmp"}).exitCode,
              0);
    // A .png name with --format bmp holds a BMP of exactly the requested 200 by 100.
    expectBmpHeader(readBytes(path("chart.png").toStdString()), 200, 100);
    ASSERT_EQ(run(SampleInputs + QStringList{"--size", "200x100", "--out", "chart.bmp", "--format", "jpg"}).exitCode,
              0);
    // A .bmp name with --format jpg holds a JPEG that decodes to the same size.
    const DecodedJpeg decoded = decodeJpeg(readBytes(path("chart.bmp").toStdString()));
    EXPECT_EQ(decoded.width, 200);
    EXPECT_EQ(decoded.height, 100);
    // Only the two named files exist, so no temporary or renamed file is left beside them.
    EXPECT_EQ(filesLeft(), (QStringList{"chart.bmp", "chart.png"}));
}

TEST_F(ChartRequestRun, ValuesAreTheReadoutsOfTheGivenInputs)
{
    // Periods are held in ten-thousandths of a day: 23.6884 days is 236884, 28.5 is 285000 and 33
    // is 330000. The birth's time of day is kept on the same fixed carrier day that every expected
    // birthTime in these tests uses.
    const ChartInputs inputs{45, DateSerial::fromDate(1990, 3, 15), DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                             DateSerial::fromDate(2026, 1, 1), Periods{{236884, 285000, 330000}}};
    // --no-settings keeps the fixture's settings out, so every value here comes from the options,
    // and the CSV must match one built directly from those inputs.
    EXPECT_EQ(values({"--no-settings", "--birth", "1990-03-15T07:45", "--from", "2026-01-01", "--days", "45",
                      "--periods", "23.6884,28.5,33"}),
              valuesCsv(inputs));
}

// A name that is not UTF-8, decoded as main() decodes the command line, names exactly its
// bytes, its folder's included, and nothing is written under any other name.
TEST_F(ChartRequestRun, NamesThatAreNotUtf8AreWrittenByteForByte)
{
    // The names are made of raw bytes that are not meant to be valid UTF-8 and are used only as
    // bytes.
    const std::string folder = "\xff\xc3\xa9";
    const std::string picture = folder + "/chart\xfe.png";
    const std::string csv = "values\xed\xa0\x80.csv";
    // The folder must exist first, because --out only creates the file, not the folders above it.
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // The guard removes both names even when an ASSERT below ends the test early, since both lie
    // outside what filesLeft() would show.
    const auto removeNames = qScopeGuard([&] {
        std::filesystem::remove_all(folder);
        std::filesystem::remove(csv);
    });

    // decodeArgument turns each byte name into a QString the way main() does, so the run has to
    // turn it back into exactly the same bytes.
    const Outcome outcome =
        run(SampleInputs
            + QStringList{"--size", "40x30", "--out", decodeArgument(picture), "--values", decodeArgument(csv)});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // namesIn lists raw byte names, so any name written with changed bytes would show up here as
    // an extra entry.
    EXPECT_EQ(namesIn("."), (std::set<std::string>{folder, csv}));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"chart\xfe.png"});
    const Bytes png = readBytes(picture);
    // The PNG written under the byte name decodes to the requested 40 by 30.
    EXPECT_EQ(QImage::fromData(png.data(), static_cast<int>(png.size()), "png").size(), QSize(40, 30));
    const Bytes written = readBytes(csv);
    // The CSV under the byte name matches a CSV written under a plain name from the same inputs;
    // values() removes its own file afterwards, so the listings above are not affected.
    EXPECT_EQ(std::string(written.begin(), written.end()), values(SampleInputs));
}

// ---- settings --------------------------------------------------------------------------------

TEST_F(ChartRequestRun, StoredSettingsGiveTheDefaultsAndAreNeverChanged)
{
    // Each apply call sets one stored value; the emotional period of 300000 is 30 days in
    // ten-thousandths.
    StoredInputs stored;
    stored.applyInterval(12);
    stored.applyBirthDate(DateSerial::fromDate(1985, 6, 1));
    stored.applyBirthTime(DateSerial::fromDateTime(2004, 8, 4, 18, 30, 0));
    stored.applyPeriod(CycleKind::Emotional, 300000);
    ASSERT_NO_FATAL_FAILURE(storeSettings(stored));
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes, modification time and folder listing are taken before any run, so the end of the
    // test can show that none of the runs touched them.
    const QByteArray before = file.readAll();
    const QDateTime modified = QFileInfo(settingsFile()).lastModified();
    const QStringList storedFiles = settingsFiles();

    const ChartInputs expected{12, stored.birthDate(), stored.birthTime(), DateSerial::fromDate(2026, 1, 1),
                               stored.periods()};
    // Every input except the start day comes from the stored settings.
    EXPECT_EQ(values({"--from", "2026-01-01"}), valuesCsv(expected));

    // An option given wins over its stored value; the others still come from the settings.
    ChartInputs threeDays = expected;
    // Only days changes; interval, birth and periods still come from the settings.
    threeDays.days = 3;
    EXPECT_EQ(values({"--from", "2026-01-01", "--days", "3"}), valuesCsv(threeDays));

    // --no-settings ignores the stored file and gives the first-run values, even though a settings
    // file exists.
    const ChartInputs firstRun{FirstRun::Interval, FirstRun::BirthDate, FirstRun::BirthTime,
                               DateSerial::fromDate(2026, 1, 1), StandardPeriods};
    EXPECT_EQ(values({"--no-settings", "--from", "2026-01-01"}), valuesCsv(firstRun));

    QFile after(settingsFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Same bytes, same modification time and the same files: reading the settings never writes
    // them back or adds a file beside them.
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QFileInfo(settingsFile()).lastModified(), modified);
    EXPECT_EQ(settingsFiles(), storedFiles);
}

TEST_F(ChartRequestRun, NoStoredSettingsGiveTheFirstRunValuesAndTodayAndCreateNothing)
{
    const ChartInputs firstRun{FirstRun::Interval, FirstRun::BirthDate, FirstRun::BirthTime,
                               DateSerial::fromDate(2026, 1, 1), StandardPeriods};
    // values() with no other options still works: a missing settings file gives the first-run
    // inputs, and "now" gives the start day.
    EXPECT_EQ(values({}), valuesCsv(firstRun));
    // Not even the Zelvano folder appears, so reading nothing creates nothing.
    EXPECT_TRUE(QDir(m_config.path()).isEmpty());
}

// The window keeps a file it cannot load as settings.reg.bad, since its next save replaces
// it; zelvano-chart saves nothing, so it leaves the settings folder as it is.
TEST_F(ChartRequestRun, UnreadableStoredValueIsAWarningTheValuesBeforeItCountAndNothingIsCopied)
{
    // Leaves a settings file that the test helper fills with an interval and nothing else.
    ASSERT_NO_FATAL_FAILURE(storeIntervalAlone(settingsFile()));
    const QStringList storedFiles = settingsFiles();

    // The run still succeeds, and the failure to read the birth date only adds a warning.
    const Outcome outcome = run({"--from", "2026-01-01", "--values", "values.csv"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(outcome.warnings, std::vector<std::string>{"Failed to get data for 'BirthDate'"});
    // The interval of 5 read before the failing value is kept, while the birth and the periods
    // fall back to the first-run values.
    const ChartInputs expected{5, FirstRun::BirthDate, FirstRun::BirthTime, DateSerial::fromDate(2026, 1, 1),
                               StandardPeriods};
    const Bytes csv = readBytes(path("values.csv").toStdString());
    EXPECT_EQ(std::string(csv.begin(), csv.end()), valuesCsv(expected));
    // No copy such as a .bad file appears in the settings folder.
    EXPECT_EQ(settingsFiles(), storedFiles);
}

// ---- people and comparison -------------------------------------------------------------------

const PersonInputs Anna{DateSerial::fromDate(1985, 6, 1), DateSerial::fromDateTime(2004, 8, 4, 18, 30, 0),
                        Periods{{230000, 280000, 330000}}};
// A second stored person whose values all differ from Anna's, so the output shows which person's
// inputs were used.
const PersonInputs Boris{DateSerial::fromDate(1991, 2, 3), DateSerial::fromDateTime(2004, 8, 4, 4, 5, 6),
                         Periods{{240000, 290000, 340000}}};

// Returns a reference into parsed, so the ParsedChartOptions must outlive it; callers either copy
// the result or keep the parse alive.
const ChartRequest& requestOf(const ParsedChartOptions& parsed)
{
    // Throws std::bad_variant_access if the parse produced some other action.
    return std::get<ChartRequest>(parsed.action);
}

// The person's three inputs replace the six values' as defaults; the options given still win,
// and the six values' others (the interval) stay. The name is matched as the list matches names.
TEST_F(ChartRequestRun, PersonGivesTheBirthAndPeriodsThatOptionsGivenOverride)
{
    // Only the interval is stored among the six values, so it is the one value that shows the
    // settings still count when a person is chosen.
    StoredInputs stored;
    stored.applyInterval(12);
    ASSERT_NO_FATAL_FAILURE(storeSettings(stored));
    // Two people are stored under Cyrillic names, one of them spelled with a precomposed Ё.
    ASSERT_NO_FATAL_FAILURE(storePerson("Анна", Anna));
    ASSERT_NO_FATAL_FAILURE(storePerson("Ёлка", Boris));

    const DateSerial start = DateSerial::fromDate(2026, 1, 1);
    const ChartInputs anna{12, Anna.birthDate, Anna.birthTime, start, Anna.periods};
    // The interval of 12 comes from the settings, while birth and periods come from the person.
    EXPECT_EQ(values({"--person", "Анна", "--from", "2026-01-01"}), valuesCsv(anna));
    // Another case and white space around it; a decomposed Ё, as some keyboards type it.
    EXPECT_EQ(values({"--person", " аННа\t", "--from", "2026-01-01"}), valuesCsv(anna));
    // The decomposed е plus combining diaeresis on the next line must find the person stored with
    // the precomposed Ё.
    const ChartInputs yolka{12, Boris.birthDate, Boris.birthTime, start, Boris.periods};
    EXPECT_EQ(values({"--person", QStringLiteral("е\u0308лка"), "--from", "2026-01-01"}), valuesCsv(yolka));

    ChartInputs bornElsewhen = anna;
    // --birth replaces both the person's birth date and time of day; the periods stay Anna's.
    bornElsewhen.birthDate = DateSerial::fromDate(2000, 2, 29);
    bornElsewhen.birthTime = DateSerial::fromDateTime(2004, 8, 4, 12, 0, 0);
    EXPECT_EQ(values({"--person", "Анна", "--birth", "2000-02-29T12:00", "--from", "2026-01-01"}),
              valuesCsv(bornElsewhen));
    ChartInputs ownPeriods = anna;
    ownPeriods.periods = StandardPeriods;
    // These are the three values of StandardPeriods, given as options, and they override the
    // person's periods.
    EXPECT_EQ(values({"--person", "Анна", "--periods", "23.6884,28.4261,33.1638", "--from", "2026-01-01"}),
              valuesCsv(ownPeriods));

    // "Анн" starts the stored name "Анна" but is not a match, because a name is never matched by
    // its first letters.
    const Outcome unknown = run({"--person", "Анн", "--values", "v.csv"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.message, "--person: no stored person is named 'Анн'");
    // The failure comes before any output, so v.csv is not created.
    EXPECT_FALSE(QFileInfo::exists(path("v.csv")));
}

// A stored person compared: their own inputs, both names for the legend, the second person's
// six columns in the values and their dashed curves in the picture.
TEST_F(ChartRequestRun, CompareAddsTheStoredPersonsCurvesAndColumns)
{
    ASSERT_NO_FATAL_FAILURE(storePerson("Анна", Anna));
    ASSERT_NO_FATAL_FAILURE(storePerson("Борис 🐢", Boris));
    // The first person and the chart's span are shared by the parse, the values and the picture
    // below.
    const QStringList chart{"--person", "Анна", "--from", "2026-01-01", "--days", "20"};

    // The temporary ParsedChartOptions lives until the end of the full expression, long enough for
    // requestOf's result to be copied into request. The lower-case name finds the person stored as
    // "Борис 🐢".
    const ChartRequest request = requestOf(parse(chart + QStringList{"--compare", "борис 🐢", "--values", "-"}));
    ASSERT_TRUE(request.inputs.comparison.has_value());
    const Comparison& compared = *request.inputs.comparison;
    EXPECT_EQ(compared.birthDate, Boris.birthDate);
    EXPECT_EQ(compared.birthTime, Boris.birthTime);
    EXPECT_EQ(compared.periods, Boris.periods);
    // The names given to the legend are the stored spellings, not what was typed.
    EXPECT_EQ(compared.firstName, "Анна");
    EXPECT_EQ(compared.secondName, "Борис 🐢");

    ChartInputs expected{20, Anna.birthDate, Anna.birthTime, DateSerial::fromDate(2026, 1, 1), Anna.periods};
    // The comparison from the parse is reused, so the expected CSV holds the second person's
    // columns as the parser set them.
    expected.comparison = compared;
    EXPECT_EQ(values(chart + QStringList{"--compare", "Борис 🐢"}), valuesCsv(expected));

    ASSERT_EQ(run(chart + QStringList{"--compare", "Борис 🐢", "--size", "400x200", "--out", "compared.png"}).exitCode,
              0);
    // Draws the same inputs directly, with no command line, to get the picture the file must
    // equal.
    ExportBitmap bitmap;
    bitmap.resize(400, 200);
    bitmap.drawChart(expected);
    // Both images are converted to RGB32 first, so only the pixels are compared and not the way
    // each image stores them.
    EXPECT_EQ(QImage(path("compared.png")).convertToFormat(QImage::Format_RGB32),
              bitmap.image().convertToFormat(QImage::Format_RGB32));
    // With the comparison removed the picture must differ, which shows the compared curves are
    // drawn at all.
    expected.comparison.reset();
    bitmap.drawChart(expected);
    EXPECT_NE(QImage(path("compared.png")).convertToFormat(QImage::Format_RGB32),
              bitmap.image().convertToFormat(QImage::Format_RGB32));

    // The compared person's own periods give way to the ones given.
    const ChartRequest ownPeriods = requestOf(
        parse(chart + QStringList{"--compare", "Борис 🐢", "--compare-periods", "5,6.5,7.25", "--values", "-"}));
    // 5, 6.5 and 7.25 days become 50000, 65000 and 72500 ten-thousandths, replacing Boris's own
    // periods.
    EXPECT_EQ(ownPeriods.inputs.comparison->periods, (Periods{{50000, 65000, 72500}}));
}

// A birth moment alone: the standard periods unless given, no name (the chart shows the date).
TEST_F(ChartRequestRun, CompareBirthTakesTheStandardPeriodsUnlessGiven)
{
    // --no-settings keeps the people and stored values out; a birth with no time gives midnight.
    const QStringList chart{"--no-settings", "--birth", "1990-03-15"};
    const ChartRequest request =
        requestOf(parse(chart + QStringList{"--compare-birth", "1991-02-03T04:05", "--values", "-"}));
    ASSERT_TRUE(request.inputs.comparison.has_value());
    EXPECT_EQ(request.inputs.comparison->birthDate, DateSerial::fromDate(1991, 2, 3));
    // A compared birth carries its time to the minute, kept on the same carrier day as every other
    // birth time.
    EXPECT_EQ(request.inputs.comparison->birthTime, DateSerial::fromDateTime(2004, 8, 4, 4, 5, 0));
    EXPECT_EQ(request.inputs.comparison->periods, StandardPeriods);
    // Both names stay empty when no stored person is involved.
    EXPECT_EQ(request.inputs.comparison->firstName, "");
    EXPECT_EQ(request.inputs.comparison->secondName, "");
    // --compat is off unless given.
    EXPECT_FALSE(request.compatibility);

    const ChartRequest withPeriods = requestOf(
        parse(chart + QStringList{"--compare-birth", "1991-02-03", "--compare-periods", "0.5,99.9999,23", "--compat"}));
    // A compared birth with no time of day gets midnight.
    EXPECT_EQ(withPeriods.inputs.comparison->birthTime, DateSerial::fromDateTime(2004, 8, 4, 0, 0, 0));
    // The ends of the accepted range pass: 0.5 days is 5000 and 99.9999 days is 999999.
    EXPECT_EQ(withPeriods.inputs.comparison->periods, (Periods{{5000, 999999, 230000}}));
    EXPECT_TRUE(withPeriods.compatibility);
    // Without a comparison the chart is one person's.
    EXPECT_FALSE(requestOf(parse(chart + QStringList{"--values", "-"})).inputs.comparison.has_value());
}

/// A pair of births and the first person's periods, with the time between the births in days
/// worked out by hand, for a computation of the compatibility of its own.
struct CompatCase {
    // Shown by PrintTo, and used as the case's name in the test's own name.
    const char* name;
    QStringList arguments;
    // Worked by hand from the two --birth values, so the expected lines do not depend on the code
    // under test.
    long double days; ///< second birth minus first, in days
    std::array<long double, 3> periods;
    // Makes gtest print only the case's name rather than a dump of its bytes when a case fails.
    friend void PrintTo(const CompatCase& c, std::ostream* os) { *os << c.name; }
};

// Built on ChartRequestRun, so each case gets its own empty working and settings folders.
class CompatLines : public ChartRequestRun, public ::testing::WithParamInterface<CompatCase> {};

// For each cycle the percentage is 50 · (1 + cos(2π · days / period)). For WholeAndHalfPeriods, 50
// days over periods of 25, 10 and 20 is 2, 5 and 2.5 turns, which gives 100, 100 and 0, and an
// overall of 66.67 that rounds to 67.
TEST_P(CompatLines, AreTheCosineOfTheBirthsDistanceRoundedOnceHalvesToEven)
{
    const CompatCase& c = GetParam();
    // --no-settings keeps the stored values away, so the periods are either those given or the
    // standard ones.
    const ChartRequest request = requestOf(parse(QStringList{"--no-settings", "--compat"} + c.arguments));
    ASSERT_TRUE(request.compatibility);
    std::string expected;
    // Adds up the unrounded percentages, so the overall figure is rounded once, from the exact
    // mean, rather than from the three rounded lines.
    long double sum = 0;
    const char* const names[] = {"physical", "emotional", "intellectual"};
    for (std::size_t i = 0; i < 3; ++i) {
        // long double keeps the expected value away from a rounding boundary that a double might
        // cross; with EarlierByHours the days are -(9 + 11.5 / 24) = -9.4791666…, and for
        // TwoCenturies the 1259 extra minutes are 23:59 less 03:00.
        const long double percent = 50 * (1 + std::cos(2 * std::numbers::pi_v<long double> * c.days / c.periods[i]));
        // nearbyint rounds halves to even in the default rounding mode.
        expected += std::string(names[i]) + ' ' + std::to_string(std::llround(std::nearbyint(percent))) + "%\n";
        sum += percent;
    }
    // After nearbyint the value is already whole, so llround only changes its type to an integer
    // for to_string.
    expected += "overall " + std::to_string(std::llround(std::nearbyint(sum / 3))) + "%\n";
    // The lines are produced straight from the parsed inputs, with nothing written to disk.
    EXPECT_EQ(compatibilityLines(request.inputs), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CompatLines, ::testing::Values(
    CompatCase{"SameMoment", {"--birth", "1990-03-15T07:45", "--compare-birth", "1990-03-15T07:45"}, 0,
               {23.6884L, 28.4261L, 33.1638L}},
    CompatCase{"ElevenDaysLater", {"--birth", "1990-01-01", "--compare-birth", "1990-01-12"}, 11,
               {23.6884L, 28.4261L, 33.1638L}},
    // The time of day counts, to the minute; the second person born first.
    CompatCase{"EarlierByHours", {"--birth", "2000-01-10T18:00:00", "--compare-birth", "2000-01-01T06:30"}, -9.479166666666666667L,
               {23.6884L, 28.4261L, 33.1638L}},
    // Whole periods apart: 100 %; half a period: 0 %.
    CompatCase{"WholeAndHalfPeriods", {"--birth", "2001-01-01", "--compare-birth", "2001-02-20", "--periods", "25,10,20"}, 50,
               {25, 10, 20}},
    CompatCase{"TwoCenturies", {"--birth", "1801-05-17T03:00", "--compare-birth", "2024-12-31T23:59", "--periods", "23,28,33"},
               81678 + 1259.0L / 1440, {23, 28, 33}},
    // The first person's periods count, not the second's.
    CompatCase{"FirstPersonsPeriods", {"--birth", "1990-01-01", "--periods", "20,30,40", "--compare-birth", "1990-01-06",
                                       "--compare-periods", "5,5,5"}, 5, {20, 30, 40}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// One name a line, in the list's order (not sorted), whatever the script; nothing for no one.
TEST_F(ChartRequestRun, ListPeopleGivesTheNamesInListOrder)
{
    // Every listing is expected to succeed with no warnings, because none of the stored people is
    // damaged.
    const auto listed = [&] {
        const ParsedChartOptions parsed = parse({"--list-people"});
        EXPECT_TRUE(parsed.warnings.empty());
        return std::get<ChartInfo>(parsed.action).text;
    };
    // With no settings file the list is empty text, not an error.
    EXPECT_EQ(listed(), QString());
    // Listing the people with no settings file creates no file and no folder.
    EXPECT_TRUE(QDir(m_config.path()).isEmpty());

    // The names mix scripts, an emoji and a joined emoji sequence, and all are stored with Anna's
    // inputs, since only the names matter here.
    for (const char* name : {"Яна", "Анна 🐢", "Zoë", "👩‍👩‍👧 семья"})
        ASSERT_NO_FATAL_FAILURE(storePerson(name, Anna));
    {
        FileSettingsKey key(settingsFile());
        PeopleStore store(key);
        // The list is loaded before moving an entry, so the move works on the four people just
        // stored.
        store.load();
        // Moves the fourth entry to the front; the braces end the store and key before listed()
        // reads the settings again.
        store.move(3, 0); // Zoë first
    }
    // Each name ends with a newline, in the list's order after the move rather than sorted.
    EXPECT_EQ(listed(), QStringLiteral("Zoë\nЯна\nАнна 🐢\n👩‍👩‍👧 семья\n"));
}

// A damaged person's subkey is left out with one warning, the window's message, and only when
// the people are read: a chart of the six values does not read them.
TEST_F(ChartRequestRun, DamagedPersonIsLeftOutWithOneWarningWhenThePeopleAreRead)
{
    // Storing the six values first means the chart options below have stored values to read
    // without touching the people.
    ASSERT_NO_FATAL_FAILURE(storeSettings(StoredInputs{}));
    for (const char* name : {"Анна", "Борис", "Вера"})
        ASSERT_NO_FATAL_FAILURE(storePerson(name, Anna));
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    // The person's name is found as text in the settings file, and the test stops if it is absent.
    const qsizetype at = text.indexOf("\"Name\"=\"Борис\"");
    ASSERT_GE(at, 0);
    // Replaces the name's string value with a number, so the entry can no longer be read as a
    // person.
    text.replace(at, qstrlen("\"Name\"=\"Борис\""), "\"Name\"=dword:00000001");
    // The file is emptied before writing, because the new text is shorter than the old and would
    // otherwise leave the old tail behind.
    ASSERT_TRUE(file.resize(0));
    file.write(text);
    file.close();
    // The expected warning is built by the same function the code uses for the damaged entry's
    // subkey, so the test does not repeat its wording.
    const std::vector<std::string> oneWarning{damagedPeopleMessage({"2"})};

    const ParsedChartOptions list = parse({"--list-people"});
    // The damaged entry is left out and the others keep their order.
    EXPECT_EQ(std::get<ChartInfo>(list.action).text, QStringLiteral("Анна\nВера\n"));
    EXPECT_EQ(list.warnings, oneWarning);

    // Choosing people reads all of them, so the same single warning appears even though neither
    // name is the damaged one.
    EXPECT_EQ(parse({"--person", "Вера", "--compare", "Анна", "--values", "-"}).warnings, oneWarning);
    // A birth given directly reads no people, so no warning appears.
    EXPECT_TRUE(parse({"--compare-birth", "2000-01-01", "--values", "-"}).warnings.empty());

    const Outcome named = run({"--person", "Борис", "--values", "v.csv"});
    EXPECT_EQ(named.exitCode, 2);
    // A failed lookup of the damaged person's name adds the warning to the error message after a
    // semicolon, since a failed run keeps no separate warnings.
    EXPECT_EQ(named.message, "--person: no stored person is named 'Борис'; " + oneWarning.front());
}

// ---- what cannot be run ----------------------------------------------------------------------

struct BadCase {
    // Used for the test's name, as in CompatCase.
    const char* name;
    QStringList arguments;
    // Checked exactly, so a message right but of the wrong class still fails.
    int exitCode; ///< 2: a UsageError, 1: any other failure
    // Compared in full, with its quoting and escapes, so a change in wording shows up here.
    const char* message;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ChartCliBadArguments : public ChartRequestRun, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ChartCliBadArguments, FailWithOneLineAndLeaveNothingBehind)
{
    const BadCase& c = GetParam();
    // An existing file of the name is kept as it was.
    {
        // old.gif exists before each run so that the cases naming it as output show it is left
        // alone when the run fails.
        QFile old(path("old.gif"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older");
    }
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.message, c.message);
    // Each failure must fit on one line after the program's prefix, which the escape cases below
    // depend on.
    EXPECT_EQ(outcome.message.find('\n'), std::string::npos);
    // No other file appears, partial or temporary, and old.gif is the only name left.
    EXPECT_EQ(filesLeft(), QStringList{"old.gif"});
    QFile old(path("old.gif"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old content is still there, so a failed run does not truncate an existing output file.
    EXPECT_EQ(old.readAll(), "older");
}

// A file in a folder that is not there, so opening it for writing must fail with exit code 1.
const QString Missing = QStringLiteral("/nonexistent-folder/chart.png");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ChartCliBadArguments, ::testing::Values(
    BadCase{"UnknownOption", {"--colour", "red", "--out", "a.png"}, 2, "Unknown option 'colour'."},
    BadCase{"MissingValue", {"--out"}, 2, "Missing value after '--out'."},
    BadCase{"NothingToDo", {"--days", "5"}, 2,
            "nothing to do: give --out, --print, --values, --ics, --compat, --list-people or --remind (see --help)"},
    BadCase{"RemindWithAChartOption", {"--remind", "--out", "a.png"}, 2, "--remind: --out cannot be given with it"},
    BadCase{"RemindWithListPeople", {"--remind", "--list-people"}, 2, "--remind: --list-people cannot be given with it"},
    BadCase{"RemindWithCompare", {"--remind", "--compare-birth", "2000-01-01"}, 2,
            "--remind: --compare-birth cannot be given with it"},
    BadCase{"ListPeopleWithOut", {"--list-people", "--out", "a.png"}, 2, "--list-people: --out cannot be given with it"},
    BadCase{"ListPeopleWithNoSettings", {"--list-people", "--no-settings"}, 2,
            "--list-people: --no-settings cannot be given with it"},
    BadCase{"PersonWithNoSettings", {"--no-settings", "--person", "Анна", "--values", "v.csv"}, 2,
            "--no-settings: --person cannot be given with it"},
    BadCase{"CompareWithNoSettings", {"--no-settings", "--compare", "Анна", "--values", "v.csv"}, 2,
            "--no-settings: --compare cannot be given with it"},
    BadCase{"UnknownPerson", {"--person", "Nobody", "--values", "v.csv"}, 2, "--person: no stored person is named 'Nobody'"},
    BadCase{"UnknownCompared", {"--compare", "Ёж", "--values", "v.csv"}, 2, "--compare: no stored person is named 'Ёж'"},
    BadCase{"PersonNotUtf8", {"--person", decodeArgument("\xff\xfe"), "--values", "v.csv"}, 2,
            "--person: no stored person is named '\xff\xfe'"},
    BadCase{"PersonTwice", {"--person", "a", "--person", "b", "--values", "v.csv"}, 2, "--person: given 2 times; give it once"},
    BadCase{"CompareAndCompareBirth", {"--compare", "Анна", "--compare-birth", "2000-01-01", "--values", "v.csv"}, 2,
            "--compare: --compare-birth cannot be given with it"},
    BadCase{"ComparePeriodsWithoutAComparison", {"--compare-periods", "23,28,33", "--values", "v.csv"}, 2,
            "--compare-periods: give it with --compare or --compare-birth"},
    BadCase{"CompatWithoutAComparison", {"--compat"}, 2, "--compat: give it with --compare or --compare-birth"},
    BadCase{"CompatAndValuesOnStandardOutput", {"--compare-birth", "2000-01-01", "--compat", "--values", "-"}, 2,
            "--compat: its lines go to standard output; give the other output a file"},
    BadCase{"CompareBirthWithSeconds", {"--compare-birth", "2000-01-01T10:00:00", "--compat"}, 2,
            "--compare-birth: bad date '2000-01-01T10:00:00' (expected YYYY-MM-DD[THH:MM] from 1753-01-01 to 9999-12-31)"},
    BadCase{"BadComparePeriods", {"--compare-birth", "2000-01-01", "--compare-periods", "23,28,100", "--compat"}, 2,
            "--compare-periods: bad period '100' (expected P,E,I, each in days from 0.5 to 99.9999 with up to four decimals)"},
    BadCase{"DryRunAlone", {"--dry-run", "--out", "a.png"}, 2, "--dry-run: give it with --remind"},
    BadCase{"DaysZero", {"--days", "0", "--out", "a.png"}, 2, "--days: must be a whole number from 1 to 366, not '0'"},
    BadCase{"Days367", {"--days", "367", "--out", "a.png"}, 2, "--days: must be a whole number from 1 to 366, not '367'"},
    BadCase{"DaysNotANumber", {"--days", "3.5", "--out", "a.png"}, 2, "--days: must be a whole number from 1 to 366, not '3.5'"},
    BadCase{"BadDate", {"--birth", "1990-02-30", "--out", "a.png"}, 2,
            "--birth: bad date '1990-02-30' (expected YYYY-MM-DD[THH:MM[:SS]] from 1753-01-01 to 9999-12-31)"},
    // A value ending in a newline (as from a shell's $'…' or a file) is no value the option takes;
    // quoted in the message, control characters are escapes that keep it one harmless line.
    BadCase{"DateWithNewline", {"--birth", "1990-02-03\n", "--out", "a.png"}, 2,
            "--birth: bad date '1990-02-03\\n' (expected YYYY-MM-DD[THH:MM[:SS]] from 1753-01-01 to 9999-12-31)"},
    BadCase{"DaysWithNewline", {"--days", "5\n", "--values", "v.csv"}, 2,
            "--days: must be a whole number from 1 to 366, not '5\\n'"},
    BadCase{"PeriodsWithNewline", {"--periods", "23,28,33\n", "--out", "a.png"}, 2,
            "--periods: bad period '33\\n' (expected P,E,I, each in days from 0.5 to 99.9999 with up to four decimals)"},
    BadCase{"SizeWithNewline", {"--size", "40x30\n", "--out", "a.png"}, 2,
            "--size: bad size '40x30\\n' (expected WxH, each from 1 to 65535 pixels)"},
    BadCase{"EscapeInAName", {"--person", "\x1b[31mred", "--values", "v.csv"}, 2,
            "--person: no stored person is named '\\x1b[31mred'"},
    // An empty file name names no file: a wrong command line, like any other.
    BadCase{"EmptyValuesName", {"--values", ""}, 2,
            "--values: the file name is empty (give a file, or '-' for standard output)"},
    BadCase{"EmptyOutName", {"--out", ""}, 2, "--out: the file name is empty (give a file, or '-' for standard output)"},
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
    // 65500 is the largest side the JPEG checks accept, tried once as width and once as height,
    // with the other side kept small so the picture stays small.
    for (const char* size : {"65500x8", "8x65500"}) {
        // Both loops write to chart.jpg, so the second run replaces the first file.
        const Outcome outcome = run(SampleInputs + QStringList{"--size", size, "--out", "chart.jpg"});
        EXPECT_EQ(outcome.exitCode, 0) << size << ": " << outcome.message;
        // A non-empty file shows the picture was drawn and written rather than refused or left
        // empty.
        EXPECT_GT(QFileInfo(path("chart.jpg")).size(), 0) << size;
    }
}

} // namespace
} // namespace zelvano::test
