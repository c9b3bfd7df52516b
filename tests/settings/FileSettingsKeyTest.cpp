#include "settings/FileSettingsKey.h"

#include "files/FileLock.h"
#include "settings/FailureWithDetail.h"
#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"
#include "tests/settings/MessageOf.h"
#include "tests/settings/RecordingFields.h"
#include "tests/support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <map>
#include <optional>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvano {
namespace {

// Permission bits do not bind root, so when started as root the suite goes on as an ordinary
// user: a read-only file must mean here what it means to the program's users.
class UnprivilegedEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        constexpr uid_t Nobody = 65534;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
            std::perror("cannot leave root; the permission tests will be skipped");
    }
};
[[maybe_unused]] const auto* const Unprivileged = ::testing::AddGlobalTestEnvironment(new UnprivilegedEnvironment);

#define SKIP_UNLESS_PERMISSIONS_BIND()                                                                                 \
    if (geteuid() == 0)                                                                                                \
    GTEST_SKIP() << "running as root, where file permissions do not apply"

constexpr std::string_view Head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zelvano]\n";

// The file the defaults make; a birth date of 2004-08-04 at midnight is the double 38203.
constexpr std::string_view DefaultLines = "\"Interval\"=dword:0000001f\n"
                                          "\"BirthDate\"=hex:00,00,00,00,60,a7,e2,40\n"
                                          "\"BirthTime\"=hex:00,00,00,00,60,a7,e2,40\n"
                                          "\"FT\"=dword:00039d54\n"
                                          "\"ET\"=dword:00045665\n"
                                          "\"IT\"=dword:00050f76\n";

std::string file(std::string_view lines)
{
    return std::string(Head) + std::string(lines) + "\n";
}

// The default file with the line of the value name replaced by line.
std::string defaultsWith(std::string_view name, std::string_view line)
{
    std::string lines(DefaultLines);
    const std::size_t start = lines.find("\"" + std::string(name) + "\"=");
    lines.replace(start, lines.find('\n', start) - start, line);
    return file(lines);
}

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

class FileSettingsKeyTest : public ::testing::Test {
protected:
    // Whatever a test took away, the temporary folder must stay removable.
    void TearDown() override
    {
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString folder() const { return m_dir.path() + QStringLiteral("/Zelvano"); }
    QString path() const { return folder() + QStringLiteral("/settings.reg"); }

    void writeFile(const std::string& text, const QString& name = QStringLiteral("settings.reg")) const
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile out(folder() + u'/' + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
    }

    std::string readFile(const QString& name) const
    {
        QFile in(name);
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string("<unreadable>");
    }
    std::string readFile() const { return readFile(path()); }

    // Loads as the main window does at start, with a key of its own; the message, if any.
    std::string load(RecordingFields& fields) const
    {
        FileSettingsKey key(path());
        return messageOf([&] { loadSettings(key, fields); });
    }

    std::string save(const RecordingFields& fields) const
    {
        FileSettingsKey key(path());
        return messageOf([&] { saveSettings(key, fields); });
    }

    // The files a user would see; the empty lock file that writes take is no copy of anything.
    QStringList filesInFolder() const
    {
        QStringList files = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        files.removeOne(QStringLiteral("settings.reg.lock"));
        return files;
    }

    QTemporaryDir m_dir;
};

TEST_F(FileSettingsKeyTest, FirstRunLoadsNothingAndSavingCreatesTheFileWithTheSixValues)
{
    RecordingFields fields;
    EXPECT_EQ(load(fields), "");
    EXPECT_TRUE(fields.applied.empty());
    EXPECT_FALSE(QFileInfo::exists(folder()));

    EXPECT_EQ(save(fields), "");
    EXPECT_EQ(readFile(), file(DefaultLines));
    EXPECT_EQ(modeOf(path()), 0600);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("settings.reg")});
}

TEST_F(FileSettingsKeyTest, RoundTripKeepsValuesTheProgramDoesNotKnow)
{
    const std::string unknown = "\"Note\"=\"kept \\\"as is\\\"\"\n"
                                "\"Multi\"=hex(7):41,00,42,00,\\\n  00,00\n";
    writeFile(file(unknown + "\"Interval\"=dword:00000007\n"));

    EXPECT_EQ(save(RecordingFields::changed()), "");
    RecordingFields loaded;
    EXPECT_EQ(load(loaded), "");
    EXPECT_EQ(loaded.applied.size(), 6u);
    EXPECT_EQ(loaded.intervalValue, 45);
    EXPECT_EQ(loaded.birthDateValue, DateSerial(29221.75));
    EXPECT_EQ(loaded.birthTimeValue, DateSerial(38203.25));
    EXPECT_EQ(loaded.periodsValue, (Periods{{230000, 280000, 330000}}));
    EXPECT_EQ(readFile().substr(0, Head.size() + unknown.size()), std::string(Head) + unknown);
}

struct FileCase {
    const char* what;
    std::string text;
    std::string message;
    std::size_t applied;
};

std::string hexRun(std::size_t bytes)
{
    std::string run = "hex:00";
    run.reserve(3 * bytes + 4);
    for (std::size_t i = 1; i < bytes; ++i)
        run += i % 25 == 0 ? ",\\\n  00" : ",00";
    return run;
}

TEST_F(FileSettingsKeyTest, DamagedOrHostileFilesLoadWhatTheyCanAndNeverMore)
{
    // clang-format off
    const FileCase cases[] = {
        {"garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\xff", 10), "Failed to get data for 'Interval'", 0},
        {"an empty file", "", "Failed to get data for 'Interval'", 0},
        // A file that is readable text is read value by value: the values before a bad one load.
        {"a truncated line", file("\"Interval\"=dword:0000001f\n\"BirthDate\"=hex:00,00,00,\\"),
         "Failed to get data for 'BirthDate'", 1},
        {"a truncated name", file("\"Interval\"=dword:0000001f\n\"Birth"), "Failed to get data for 'BirthDate'", 1},
        {"only the header", "REGEDIT4\n", "Failed to get data for 'Interval'", 0},
        {"a huge BirthDate", defaultsWith("BirthDate", "\"BirthDate\"=" + hexRun(1 << 20)),
         "Failed to get data for 'BirthDate'", 1},
        {"a huge value the program does not know", file(std::string(DefaultLines) + "\"Blob\"=" + hexRun(1 << 20)), "", 6},
        {"a NaN birth date", defaultsWith("BirthDate", "\"BirthDate\"=hex:00,00,00,00,00,00,f8,7f"),
         "Invalid data type for 'BirthDate'", 1},
        {"an infinite birth time", defaultsWith("BirthTime", "\"BirthTime\"=hex:00,00,00,00,00,00,f0,ff"),
         "Invalid data type for 'BirthTime'", 2},
        {"a string interval", defaultsWith("Interval", "\"Interval\"=\"31\""), "Invalid data type for 'Interval'", 0},
        {"a BirthDate of 16 bytes", defaultsWith("BirthDate", "\"BirthDate\"=hex:00,00,00,00,60,a7,e2,40,00,00,00,00,60,a7,e2,40"),
         "Failed to get data for 'BirthDate'", 1},
        {"periods of 0 and 0xffffffff", defaultsWith("FT", "\"FT\"=dword:0") + "\"ET\"=dword:ffffffff\n", "", 6},
    };
    // clang-format on
    for (const FileCase& c : cases) {
        writeFile(c.text);
        RecordingFields fields;
        EXPECT_EQ(load(fields), c.message) << c.what;
        EXPECT_EQ(fields.applied.size(), c.applied) << c.what;
        EXPECT_EQ(fields.periodsValue, StandardPeriods) << c.what;
    }
}

TEST_F(FileSettingsKeyTest, OtherValueTypesReadAsTheirOwnType)
{
    // hex(4) is a DWORD; given two bytes, the high ones read as zero.
    writeFile(defaultsWith("Interval", "\"Interval\"=hex(4):1f,01"));
    RecordingFields fields;
    EXPECT_EQ(load(fields), "");
    EXPECT_EQ(fields.intervalValue, 0x011f);
}

TEST_F(FileSettingsKeyTest, ValuesAFailedStartLeftUnreadSurviveTheNextSave)
{
    // BirthDate of the wrong type stops the loading; the birth time and periods stay unread.
    const std::string damaged = defaultsWith("BirthDate", "\"BirthDate\"=dword:00000001");
    writeFile(damaged);
    RecordingFields fields;
    EXPECT_EQ(load(fields), "Invalid data type for 'BirthDate'");

    EXPECT_EQ(save(fields), "");
    EXPECT_EQ(readFile(path() + QStringLiteral(".bak")), damaged);
    EXPECT_EQ(modeOf(path() + QStringLiteral(".bak")), 0600);
}

// A start that stops at a bad value leaves the values after it unread, and the closes that
// follow replace them (the backup copy too, one close later): the file as it was must stay
// beside it for good, whatever later starts keep.
TEST_F(FileSettingsKeyTest, FailedLoadKeepsTheFileAsItWasUnderANameNoLaterCopyTakes)
{
    const std::string userLines = "\"BirthTime\"=hex:00,00,00,00,68,a7,e2,40\n"
                                  "\"FT\"=dword:00038270\n\"ET\"=dword:000445c0\n\"IT\"=dword:00050910\n";
    const std::string nanBirthDate =
        file("\"Interval\"=dword:0000002d\n\"BirthDate\"=hex:00,00,00,00,00,00,f8,7f\n" + userLines);
    const std::string stringInterval =
        file("\"Interval\"=\"45\"\n\"BirthDate\"=hex:00,00,00,00,70,89,dc,40\n" + userLines);
    const std::string garbage("\xff\xfe[no header]\n\0", 15);
    struct Start {
        const char* what;
        std::string text;
        QString keptAs; // empty: an earlier copy holds it already
    };
    const Start starts[] = {
        {"a NaN birth date", nanBirthDate, QStringLiteral("settings.reg.bad")},
        {"a string interval", stringInterval, QStringLiteral("settings.reg.bad.1")},
        {"the same NaN birth date again", nanBirthDate, QString()},
        {"no settings file at all", garbage, QStringLiteral("settings.reg.bad.2")},
    };
    std::map<QString, std::string> kept;
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        writeFile(start.text);
        RecordingFields fields;
        EXPECT_NE(load(fields), "");
        // Two closes: the second one would rotate the first backup out.
        EXPECT_EQ(save(fields), "");
        EXPECT_EQ(save(RecordingFields::changed()), "");
        if (!start.keptAs.isEmpty())
            kept[start.keptAs] = start.text;
        QStringList names;
        for (const auto& [name, text] : kept) {
            names << name;
            EXPECT_EQ(readFile(folder() + u'/' + name), text) << name.toStdString();
            EXPECT_EQ(modeOf(folder() + u'/' + name), 0600) << name.toStdString();
        }
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.bad*")}, QDir::AllEntries | QDir::Hidden), names);
    }
}

// The settings are saved even where no backup copy can be made.
TEST_F(FileSettingsKeyTest, BackupThatCannotBeWrittenDoesNotStopTheSave)
{
    writeFile(file(DefaultLines));
    ASSERT_TRUE(QDir().mkpath(path() + QStringLiteral(".bak")));

    EXPECT_EQ(save(RecordingFields::changed()), "");
    RecordingFields loaded;
    EXPECT_EQ(load(loaded), "");
    EXPECT_EQ(loaded.intervalValue, 45);
    EXPECT_EQ(loaded.periodsValue, RecordingFields::changed().periodsValue);
    EXPECT_TRUE(QFileInfo(path() + QStringLiteral(".bak")).isDir());
}

TEST_F(FileSettingsKeyTest, UnreadableFileIsKeptBesideTheNewOneWhenSaving)
{
    const std::string garbage("not a settings file\n\0\xff", 23);
    writeFile(garbage);
    const std::string earlier = "an earlier copy";
    writeFile(earlier, QStringLiteral("settings.reg.bad"));

    EXPECT_EQ(save(RecordingFields::changed()), "");
    EXPECT_EQ(readFile(path() + QStringLiteral(".bad")), earlier);
    EXPECT_EQ(readFile(path() + QStringLiteral(".bad.1")), garbage);
    EXPECT_EQ(modeOf(path() + QStringLiteral(".bad.1")), 0600);
    RecordingFields loaded;
    EXPECT_EQ(load(loaded), "");
    EXPECT_EQ(loaded.intervalValue, 45);
}

TEST_F(FileSettingsKeyTest, DirectoryInPlaceOfTheFileIsLeftAlone)
{
    ASSERT_TRUE(QDir().mkpath(path()));
    RecordingFields fields;
    EXPECT_EQ(load(fields), "Failed to get data for 'Interval'");
    EXPECT_TRUE(fields.applied.empty());
    // The message stays the program's own; the file and the reason come beside it.
    FileSettingsKey key(path());
    try {
        loadSettings(key, fields);
        ADD_FAILURE() << "the folder loaded";
    } catch (const FailureWithDetail& failure) {
        EXPECT_EQ(failure.detail(), path().toStdString() + ": not a regular file");
    }

    EXPECT_EQ(save(RecordingFields::changed()), "");
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("settings.reg")});
}

TEST_F(FileSettingsKeyTest, ReadOnlyFileLoadsAndSavesNothingSilently)
{
    SKIP_UNLESS_PERMISSIONS_BIND();
    writeFile(file(DefaultLines));
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner));

    RecordingFields fields;
    EXPECT_EQ(load(fields), "");
    EXPECT_EQ(fields.applied.size(), 6u);
    EXPECT_EQ(save(RecordingFields::changed()), "");
    EXPECT_EQ(readFile(), file(DefaultLines));
}

TEST_F(FileSettingsKeyTest, UnwritableFolderSavesNothingSilently)
{
    SKIP_UNLESS_PERMISSIONS_BIND();
    writeFile(file(DefaultLines));
    ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));

    EXPECT_EQ(save(RecordingFields::changed()), "");
    EXPECT_EQ(readFile(), file(DefaultLines));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("settings.reg")});
}

TEST_F(FileSettingsKeyTest, FileThatMayNotBeReadKeepsTheDefaultsAndIsNotReplaced)
{
    SKIP_UNLESS_PERMISSIONS_BIND();
    writeFile(file(DefaultLines));
    ASSERT_TRUE(QFile::setPermissions(path(), {}));

    RecordingFields fields;
    EXPECT_EQ(load(fields), "");
    EXPECT_TRUE(fields.applied.empty());
    EXPECT_EQ(save(RecordingFields::changed()), "");
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner));
    EXPECT_EQ(readFile(), file(DefaultLines));
}

// Lets no file grow past bytes while it lives, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int);
};

TEST_F(FileSettingsKeyTest, FullDiskEndsTheSaveAndLeavesTheWholeFileAsItWas)
{
    const std::string old = file(std::string(DefaultLines) + "\"Note\"=\"keep\"\n");
    writeFile(old);
    {
        const FileSizeLimit full(old.size() - 1);
        EXPECT_EQ(save(RecordingFields::changed()), "Failed to set data for 'Interval'");
    }
    EXPECT_EQ(readFile(), old);

    // Room for a file as long as the old one: the first values would fit, the whole save does
    // not, and the six values are stored together or not at all, so that a save cut short never
    // leaves a file the next start refuses.
    const std::string shorter = file("\"Interval\"=dword:0000001f\n\"BirthDate\"=hex:00,00,00,00,60,a7,e2,40\n");
    writeFile(shorter);
    {
        const FileSizeLimit full(shorter.size());
        EXPECT_EQ(save(RecordingFields::changed()), "Failed to set data for 'Interval'");
    }
    EXPECT_EQ(readFile(), shorter);
    EXPECT_EQ(readFile(path() + QStringLiteral(".bak")), shorter);
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("settings.reg"), QStringLiteral("settings.reg.bak")}));
}

TEST_F(FileSettingsKeyTest, SavingReplacesTheFileInOneStepReadableByItsOwnerOnly)
{
    const std::string old = file(DefaultLines);
    writeFile(old);
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    // A reader that opened the file before the save goes on reading the old file whole.
    QFile reader(path());
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    EXPECT_EQ(save(RecordingFields::changed()), "");
    EXPECT_EQ(reader.readAll().toStdString(), old);
    EXPECT_NE(readFile(), old);
    EXPECT_EQ(modeOf(path()), 0600);
}

constexpr std::string_view PersonName = "Иван \"Ваня\" C:\\дом 🐢";

TEST_F(FileSettingsKeyTest, SubkeysAndStringsRoundTripBesideTheSixValues)
{
    EXPECT_EQ(save(RecordingFields::changed()), "");
    {
        FileSettingsKey root(path());
        ASSERT_TRUE(root.open(KeyAccess::Full));
        const auto person = root.subkey("People")->subkey("7");
        EXPECT_FALSE(person->exists());
        ASSERT_TRUE(person->open(KeyAccess::Full));
        EXPECT_TRUE(person->exists());
        ASSERT_TRUE(person->writeString("Name", PersonName));
        ASSERT_TRUE(root.subkey("Options")->open(KeyAccess::Full));
    }
    EXPECT_NE(readFile().find("[HKEY_CURRENT_USER\\Software\\Zelvano\\People\\7]\n"
                              "\"Name\"=\"Иван \\\"Ваня\\\" C:\\\\дом 🐢\"\n"),
              std::string::npos);

    FileSettingsKey root(path());
    ASSERT_TRUE(root.open(KeyAccess::Read));
    EXPECT_EQ(root.subkeys(), (std::vector<std::string>{"People", "Options"}));
    EXPECT_FALSE(root.readString("Interval")); // a DWORD is no string
    const auto people = root.subkey("People");
    ASSERT_TRUE(people->open(KeyAccess::Read)); // implied by its own subkey
    EXPECT_EQ(people->subkeys(), std::vector<std::string>{"7"});
    EXPECT_FALSE(people->removeSubkey("7"));
    const auto person = people->subkey("7");
    ASSERT_TRUE(person->open(KeyAccess::Read));
    EXPECT_EQ(person->readString("Name"), PersonName);
    EXPECT_FALSE(person->writeString("Name", "x"));
    EXPECT_FALSE(root.subkey("Missing")->open(KeyAccess::Read));

    RecordingFields loaded;
    EXPECT_EQ(load(loaded), "");
    EXPECT_EQ(loaded.applied.size(), 6u);
    EXPECT_EQ(loaded.intervalValue, 45);

    ASSERT_TRUE(root.open(KeyAccess::Full));
    ASSERT_TRUE(root.removeSubkey("people"));
    EXPECT_EQ(root.subkeys(), std::vector<std::string>{"Options"});
    EXPECT_EQ(readFile().find("People"), std::string::npos);
}

TEST_F(FileSettingsKeyTest, DamagedValuesAndANewerVersionsKeysAreKeptWhileTheRestLoads)
{
    const std::string person = "[HKEY_CURRENT_USER\\Software\\Zelvano\\People\\3]\n"
                               "\"BirthDate\"=hex:00,zz\n"
                               "\"Name\"=\"Анна\"\n\n";
    // Only implied by its subkey: a key all the same.
    const std::string future = "[HKEY_CURRENT_USER\\Software\\Zelvano\\Future\\Deep]\n"
                               "\"Path\"=hex(2):25,00,00,00\n"
                               "\"Odd\"=qword:5\n\n";
    writeFile(file(DefaultLines) + person + future);

    RecordingFields fields;
    EXPECT_EQ(load(fields), "");
    EXPECT_EQ(fields.applied.size(), 6u);
    {
        FileSettingsKey root(path());
        ASSERT_TRUE(root.open(KeyAccess::Read));
        const auto damaged = root.subkey("People")->subkey("3");
        ASSERT_TRUE(damaged->open(KeyAccess::Read));
        EXPECT_EQ(damaged->readString("Name"), "Анна");
        std::array<std::uint8_t, 8> date{};
        EXPECT_FALSE(damaged->read("BirthDate", date));
        EXPECT_TRUE(root.subkey("Future")->exists());
        EXPECT_TRUE(root.subkey("Future")->open(KeyAccess::Read));
    }

    EXPECT_EQ(save(RecordingFields::changed()), "");
    FileSettingsKey root(path());
    ASSERT_TRUE(root.open(KeyAccess::Full));
    ASSERT_TRUE(root.subkey("Options")->open(KeyAccess::Full));
    const std::string text = readFile();
    EXPECT_NE(text.find(person), std::string::npos);
    EXPECT_NE(text.find(future), std::string::npos);
    EXPECT_EQ(text.find("Interval\"=dword:0000001f"), std::string::npos);
}

// Two running copies of the program: each opened the file before the other wrote.
TEST_F(FileSettingsKeyTest, TwoWritersKeepEachOthersValues)
{
    writeFile(file(DefaultLines));
    FileSettingsKey first(path());
    FileSettingsKey second(path());
    ASSERT_TRUE(first.open(KeyAccess::Full));
    ASSERT_TRUE(second.open(KeyAccess::Full));
    const auto firstPerson = first.subkey("People")->subkey("1");
    const auto secondPerson = second.subkey("People")->subkey("2");
    ASSERT_TRUE(firstPerson->open(KeyAccess::Full));
    ASSERT_TRUE(secondPerson->open(KeyAccess::Full));
    ASSERT_TRUE(firstPerson->writeString("Name", "Один"));
    ASSERT_TRUE(secondPerson->writeString("Name", "Два"));
    ASSERT_TRUE(first.write("FT", ValueType::Dword, std::array<std::uint8_t, 4>{1, 0, 0, 0}));
    ASSERT_TRUE(second.write("ET", ValueType::Dword, std::array<std::uint8_t, 4>{2, 0, 0, 0}));
    ASSERT_TRUE(first.removeSubkey("Nothing"));

    const auto written = RegistryExport::parse(readFile());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->subkeys("People"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(written->find("FT")->data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(written->find("ET")->data, (std::vector<std::uint8_t>{2, 0, 0, 0}));
    // The one that wrote last also sees what the other wrote before.
    EXPECT_EQ(first.subkeys(), std::vector<std::string>{"People"});
    EXPECT_TRUE(QFileInfo::exists(path() + QStringLiteral(".lock")));
}

// Two processes writing at the same time, each value in a key object of its own: the lock
// makes every read-modify-write whole, so none of them is lost.
TEST_F(FileSettingsKeyTest, TwoProcessesWritingAtOnceLoseNothing)
{
    writeFile(file(DefaultLines));
    constexpr int Writes = 40;
    const auto writeMany = [&](const char* prefix) {
        for (int i = 0; i < Writes; ++i) {
            FileSettingsKey key(path());
            if (!key.open(KeyAccess::Full) || !key.writeString(prefix + std::to_string(i), "x"))
                return false;
        }
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(writeMany("Child") ? 0 : 1);
    const bool parentWrote = writeMany("Parent");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(parentWrote);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto written = RegistryExport::parse(readFile());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->values().size(), 6u + 2 * Writes);
}

// Counts the renames onto each name in a folder (inotify's IN_MOVED_TO): one per replace of
// that file. The kernel queues the event before rename() returns, so nothing need be waited for.
// It merges an event with an unread one just like it, so the renames' other halves are watched
// too: each temporary file's own name stands between two replaces of the same file.
class ReplaceCounter {
public:
    explicit ReplaceCounter(const QString& folder) : m_inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~ReplaceCounter() { close(m_inotify); }
    ReplaceCounter(const ReplaceCounter&) = delete;
    ReplaceCounter& operator=(const ReplaceCounter&) = delete;

    /// The replaces of each file since the last call.
    std::map<std::string, int> take()
    {
        std::map<std::string, int> counts;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = read(m_inotify, buffer, sizeof buffer)) > 0;) {
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_MOVED_TO)
                    ++counts[event->name];
                at += sizeof(inotify_event) + event->len;
            }
        }
        return counts;
    }

private:
    int m_inotify;
};

const PersonInputs AnnaInputs{DateSerial(29221.75), DateSerial(38203.25), Periods{{230000, 280000, 330000}}};

using Replaces = std::map<std::string, int>;

// One change of the user's (a mark switch, a people change with the six values, a nested
// transaction) is one locked read-modify-write; the backup keeps the file as it was before the run.
TEST_F(FileSettingsKeyTest, EachChangeReplacesTheFileOnceAndTheBackupHoldsItAsBeforeTheRun)
{
    const std::string before = file(DefaultLines);
    writeFile(before);
    ReplaceCounter replaces(folder());

    FileSettingsKey key(path());
    saveSettings(key, RecordingFields::changed(), [](SettingsKey& open) { saveMarkOptions(open, {true, false}); });
    EXPECT_EQ(replaces.take(), (Replaces{{"settings.reg", 1}, {"settings.reg.bak", 1}}));
    EXPECT_EQ(loadMarkOptions(key), (MarkOptions{true, false}));
    EXPECT_FALSE(key.openAccess());

    // A people change nested in the step, then writes of the outer step's key after it.
    ASSERT_TRUE(key.transaction(KeyAccess::Full, [](SettingsKey& open) {
        PeopleStore(open).add("Анна", AnnaInputs);
        saveSettings(open, RecordingFields());
        return open.writeString("Note", "after the people");
    }));
    EXPECT_EQ(replaces.take(), (Replaces{{"settings.reg", 1}}));

    // A key open with full access: opening writes nothing when the key is there, a transaction
    // on it leaves it open, and each write is a replace of its own.
    ASSERT_TRUE(key.open(KeyAccess::Full));
    EXPECT_EQ(replaces.take(), Replaces{});
    ASSERT_TRUE(key.transaction(KeyAccess::Full, [](SettingsKey& open) { return open.writeString("Inner", "1"); }));
    EXPECT_EQ(key.openAccess(), KeyAccess::Full);
    EXPECT_EQ(key.readString("Inner"), "1");
    EXPECT_TRUE(key.writeString("Outer", "2"));
    EXPECT_EQ(replaces.take(), (Replaces{{"settings.reg", 2}}));
    key.close();

    EXPECT_EQ(readFile(path() + QStringLiteral(".bak")), before);
    PeopleStore people(key);
    ASSERT_EQ(people.load().people().size(), 1u);
    EXPECT_EQ(people.list().people()[0].name, "Анна");
    RecordingFields loaded;
    EXPECT_EQ(load(loaded), "");
    EXPECT_EQ(loaded.intervalValue, RecordingFields().intervalValue);
    FileSettingsKey reader(path());
    ASSERT_TRUE(reader.open(KeyAccess::Read));
    for (const char* name : {"Note", "Inner", "Outer"})
        EXPECT_TRUE(reader.readString(name)) << name;
}

// A writer killed midway leaves its temporary file; the next run's first change, under the lock
// that every writer takes, removes those of the settings and its backup, and nothing else.
TEST_F(FileSettingsKeyTest, FirstChangeOfARunRemovesWhatAKilledWriterLeft)
{
    writeFile(file(DefaultLines));
    const QStringList strays{"settings.reg.tmp-abc123", "settings.reg.bak.tmp-0z9y8x"};
    const QStringList others{"settings.reg.tmp-ABC123", "settings.reg.tmp-abc12", "notes.tmp-abc123"};
    for (const QString& name : strays + others) {
        QFile stray(folder() + u'/' + name);
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(save(RecordingFields::changed()), "");
    QStringList expected = others + QStringList{"settings.reg", "settings.reg.bak"};
    expected.sort();
    QStringList left = filesInFolder();
    left.sort();
    EXPECT_EQ(left, expected);
}

// Another copy of the program holding the lock too long: the change fails with the reason,
// on the "cannot save" path, and the file stays as it was.
TEST_F(FileSettingsKeyTest, LockHeldTooLongFailsTheSaveNamingTheLock)
{
    writeFile(file(DefaultLines));
    const QString lockFile = path() + QStringLiteral(".lock");
    // Alive in the child until the test lets it go: the parent's copy stays empty.
    std::optional<FileLock> held;
    test::ChildProcess holder([&] {
        held.emplace(QFile::encodeName(lockFile).toStdString());
        return true;
    });
    ASSERT_TRUE(holder.ready());

    FileSettingsKey key(path(), std::chrono::milliseconds(0));
    EXPECT_EQ(messageOf([&] { saveSettings(key, RecordingFields::changed()); }), "Failed to set data for 'Interval'");
    EXPECT_EQ(key.lastFailure().kind, KeyFailure::Kind::NotStored);
    EXPECT_EQ(key.lastFailure().reason, lockFile.toStdString() + ": timed out waiting for the lock");
    EXPECT_FALSE(key.open(KeyAccess::Full));
    EXPECT_EQ(readFile(), file(DefaultLines));

    ASSERT_TRUE(holder.release());
    EXPECT_EQ(save(RecordingFields::changed()), "");
}

// What the window needs to word a failure: the file and the reason, and whether the user merely
// may not change the settings (which the window keeps quiet about).
TEST_F(FileSettingsKeyTest, FailedChangeSaysWhyAndTellsReadOnlyApart)
{
    SKIP_UNLESS_PERMISSIONS_BIND();
    const auto ownerAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
        KeyFailure::Kind kind;
        QString file;
        std::string reason;
        std::string message;
    };
    std::optional<FileSizeLimit> full;
    // clang-format off
    const Case cases[] = {
        {"a read-only file", [&] { QFile::setPermissions(path(), QFile::ReadOwner); },
         [&] { QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner); },
         KeyFailure::Kind::ReadOnly, path(), "Permission denied", ""},
        {"a read-only folder", [&] { QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner); },
         [&] { QFile::setPermissions(folder(), ownerAll); },
         KeyFailure::Kind::ReadOnly, folder(), "Permission denied", ""},
        {"a folder in the file's place", [&] { QFile::remove(path()); QDir().mkpath(path()); },
         [&] { QDir().rmdir(path()); },
         KeyFailure::Kind::NotOpened, path(), "not a regular file", ""},
        {"a full disk", [&] { full.emplace(100); }, [&] { full.reset(); },
         KeyFailure::Kind::NotStored, path(), "File too large", "Failed to set data for 'Interval'"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file(DefaultLines));
        c.arrange();
        FileSettingsKey key(path());
        EXPECT_EQ(messageOf([&] { saveSettings(key, RecordingFields::changed()); }), c.message);
        c.undo();
        EXPECT_EQ(key.lastFailure().kind, c.kind);
        EXPECT_EQ(key.lastFailure().reason, c.file.toStdString() + ": " + c.reason);
    }
}

TEST(FileSettingsKey, DefaultPathFollowsXdgConfigHome)
{
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/config-home");
    EXPECT_EQ(FileSettingsKey::defaultPath(), QStringLiteral("/tmp/config-home/Zelvano/settings.reg"));
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/tmp/home");
    EXPECT_EQ(FileSettingsKey::defaultPath(), QStringLiteral("/tmp/home/.config/Zelvano/settings.reg"));
    qputenv("HOME", savedHome);
    if (savedXdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedXdg);
}

} // namespace
} // namespace zelvano
