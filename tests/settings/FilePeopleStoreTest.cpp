/*
 * Tests PeopleStore on a FileSettingsKey, which keeps the people and the other settings in one
 * text file of registry-style sections inside a temporary folder. Each store call reaches the
 * file, so the fresh key and store that storedNames makes see exactly what was stored. The tests
 * cover escaping of hard names and reading the file as a household and back. They also check that
 * damaged or unknown sections are kept and that a refusal leaves the file unchanged. Two keys, or
 * two processes, must be able to change the same file without losing anyone.
 */
#include "settings/FileSettingsKey.h"
#include "settings/HouseholdFile.h"
#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"
#include "tests/settings/MessageOf.h"
#include "tests/settings/RecordingFields.h"
#include "tests/support/RefusalOf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zelvano {
namespace {

// One set of inputs for every person added; the tests vary only the names.
const PersonInputs Inputs{DateSerial(29221.75), DateSerial(38203.25), Periods{{230000, 280000, 330000}}};

// Cyrillic, quotes, backslashes and an emoji: everything the file's strings must escape or carry.
const std::vector<std::string> HardNames{"Иван \"Ваня\" C:\\дом 🐢", "\\\\сервер\\", "\"", "Ёлка «ёж» 😀"};

class FilePeopleStoreTest : public ::testing::Test {
protected:
    // The file sits in a Zelvano folder inside the temporary directory, and writeFile creates that
    // folder when needed.
    QString path() const { return m_dir.path() + QStringLiteral("/Zelvano/settings.reg"); }

    std::string readFile() const
    {
        QFile in(path());
        // A missing or unreadable file reads as empty text.
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
    }

    void writeFile(const std::string& text) const
    {
        // An ASSERT in a void helper returns only from the helper, so the calling test carries on
        // after a failure here.
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/Zelvano")));
        QFile out(path());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
    }

    // The people as a fresh start of the program reads them, with a key of its own.
    std::vector<std::string> storedNames() const
    {
        // A new key and store on each call, so nothing cached in the test's own objects can hide
        // what the file holds.
        FileSettingsKey key(path());
        PeopleStore store(key);
        std::vector<std::string> names;
        for (const Person& person : store.load().people())
            names.push_back(person.name);
        return names;
    }

    QTemporaryDir m_dir;
};

TEST_F(FilePeopleStoreTest, HardNamesRoundTripThroughTheFileBesideTheSixValues)
{
    FileSettingsKey key(path());
    // The six recording values are saved first, so the checks at the end prove that adding people
    // leaves them intact.
    saveSettings(key, RecordingFields::changed());
    PeopleStore store(key);
    for (const std::string& name : HardNames)
        store.add(name, Inputs);
    EXPECT_EQ(storedNames(), HardNames);
    const std::string text = readFile();
    // The first person gets section People\1, and the name's quotes and backslash are escaped with
    // a backslash while Cyrillic and the emoji are written as they are.
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Zelvano\\People\\1]\n"
                        "\"Name\"=\"Иван \\\"Ваня\\\" C:\\\\дом 🐢\"\n"
                        "\"BirthDate\"=hex:00,00,00,00,70,89,dc,40\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Order\"=hex:01,00,00,00,02,00,00,00,03,00,00,00,04,00,00,00\n"), std::string::npos);

    RecordingFields six;
    loadSettings(key, six);
    EXPECT_EQ(six.intervalValue, RecordingFields::changed().intervalValue);
    EXPECT_EQ(six.periodsValue, RecordingFields::changed().periodsValue);
}

// The household file and the desktop's settings file are one format, read by either side.
TEST_F(FilePeopleStoreTest, TheSettingsFileIsAHouseholdFileBothWays)
{
    {
        FileSettingsKey key(path());
        saveSettings(key, RecordingFields::changed());
        saveMarkOptions(key, {false, true});
        PeopleStore store(key);
        for (const std::string& name : HardNames)
            store.add(name, Inputs);
        // Person 2 reminded and person 3 made current, so both must survive the trip through
        // readHousehold.
        store.setRemind(2, true);
        store.setCurrent(3);
    }
    const Household read = readHousehold(readFile());
    std::vector<std::string> names;
    for (const Person& person : read.people.people())
        names.push_back(person.name);
    EXPECT_EQ(names, HardNames);
    EXPECT_TRUE(read.people.find(2)->remind);
    EXPECT_EQ(read.people.currentId(), 3u);
    ASSERT_TRUE(read.values);
    EXPECT_EQ(read.values->interval(), RecordingFields::changed().intervalValue);
    EXPECT_EQ(read.marks, (MarkOptions{false, true}));

    // householdText writes the household back over the file, and the settings side must then read
    // names, values, marks and the current person from it.
    writeFile(householdText(read));
    EXPECT_EQ(storedNames(), HardNames);
    FileSettingsKey key(path());
    RecordingFields six;
    loadSettings(key, six);
    EXPECT_EQ(six.periodsValue, RecordingFields::changed().periodsValue);
    EXPECT_EQ(loadMarkOptions(key), (MarkOptions{false, true}));
    EXPECT_EQ(PeopleStore(key).load().currentId(), 3u);
}

TEST_F(FilePeopleStoreTest, DamagedPersonAndANewerVersionsKeysStayAsTheyWere)
{
    // Person 2 with a BirthDate that is not hex and an unknown FT value; the store must report the
    // person as damaged and leave the section as written.
    const std::string damaged = "[HKEY_CURRENT_USER\\Software\\Zelvano\\People\\2]\n"
                                "\"Name\"=\"Борис\"\n"
                                "\"BirthDate\"=hex:00,zz\n"
                                "\"FT\"=dword:00038270\n\n";
    // A section the store does not read, with a hex(7) value it must carry over unchanged.
    const std::string future = "[HKEY_CURRENT_USER\\Software\\Zelvano\\People\\Groups]\n"
                               "\"Family\"=hex(7):41,00,00,00\n\n";
    {
        FileSettingsKey key(path());
        PeopleStore store(key);
        store.add("Анна", Inputs);
        store.add("Борис", Inputs);
        store.add("Вера", Inputs);
    }
    std::string text = readFile();
    const std::size_t start = text.find("[HKEY_CURRENT_USER\\Software\\Zelvano\\People\\2]");
    // Replaces person 2's section, up to and including its blank line, with the damaged one.
    text.replace(start, text.find("\n\n", start) + 2 - start, damaged);
    // Appends an unrelated key with a qword value, which must also survive the rewrites below.
    writeFile(text + future + "[HKEY_CURRENT_USER\\Software\\Other]\n\"Odd\"=qword:5\n\n");

    FileSettingsKey key(path());
    PeopleStore store(key);
    store.load();
    // Damaged ids come back as strings, and only the two readable people are listed.
    EXPECT_EQ(store.damaged(), std::vector<std::string>{"2"});
    EXPECT_EQ(store.list().size(), 2u);
    // The new person gets 4, after the three ids already in the file.
    EXPECT_EQ(store.add("Глеб", Inputs), 4u);
    store.rename(1, "Аня");
    store.remove(3);
    // Only readable people appear after the rename, remove and add; the damaged section is still
    // not read as a person.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Аня", "Глеб"}));
    const std::string after = readFile();
    EXPECT_NE(after.find(damaged), std::string::npos) << after;
    EXPECT_NE(after.find(future), std::string::npos);
    EXPECT_NE(after.find("\"Odd\"=qword:5\n"), std::string::npos);
}

TEST_F(FilePeopleStoreTest, RefusedChangeLeavesTheFileByteForByte)
{
    FileSettingsKey key(path());
    PeopleStore store(key);
    store.add("Анна", Inputs);
    const std::string before = readFile();
    // After trimming and case folding, " анна " matches Анна, so add refuses with the trimmed name
    // and writes nothing.
    EXPECT_EQ(refusalOf([&] { store.add(" анна ", Inputs); }), Refusal(RefusalCode::DuplicateName, "анна"));
    EXPECT_EQ(readFile(), before);
}

// Two running copies, each with a key object of its own and the list it read at start.
TEST_F(FilePeopleStoreTest, TwoKeyObjectsKeepEachOthersPeople)
{
    // Two keys on one path stand for two running copies, and each loads before the other adds
    // anyone.
    FileSettingsKey firstKey(path());
    FileSettingsKey secondKey(path());
    PeopleStore first(firstKey);
    PeopleStore second(secondKey);
    first.load();
    second.load();
    const std::uint32_t anna = first.add("Анна", Inputs);
    const std::uint32_t boris = second.add("Борис", Inputs);
    // The second add must not reuse the first's id, although second loaded before that person
    // existed.
    EXPECT_NE(anna, boris);
    second.setCurrent(anna);
    // first moves boris, whom it never added, so it must take up second's add from the file to
    // find him.
    first.move(boris, 0);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Борис", "Анна"}));
    // first also sees the current person that second set.
    EXPECT_EQ(first.list().currentId(), anna);
}

TEST_F(FilePeopleStoreTest, TwoProcessesAddingAtOnceLoseNoOne)
{
    constexpr int Adds = 25;
    const auto addMany = [&](const char* prefix) {
        for (int i = 0; i < Adds; ++i) {
            // A fresh key and store for each add, so each one starts from the file as the other
            // process left it.
            FileSettingsKey key(path());
            PeopleStore store(key);
            // A non-empty message means that add failed, which stops this side and reports
            // failure.
            if (!messageOf([&] { store.add(prefix + std::to_string(i), Inputs); }).empty())
                return false;
        }
        return true;
    };
    // The child adds its 25 people while the parent adds its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(addMany("Ребёнок ") ? 0 : 1);
    const bool parentAdded = addMany("Родитель ");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The asserts come after waitpid, so the child is reaped even when the parent's adds failed.
    ASSERT_TRUE(parentAdded);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    FileSettingsKey key(path());
    PeopleStore store(key);
    store.load();
    EXPECT_EQ(store.list().size(), 2u * Adds);
    std::set<std::uint32_t> ids;
    for (const Person& person : store.list().people())
        ids.insert(person.id);
    EXPECT_EQ(ids.size(), 2u * Adds);
    // All 50 ids are distinct and the counter ends at 51, so no id was issued twice.
    EXPECT_EQ(store.list().nextId(), 2u * Adds + 1);
}

} // namespace
} // namespace zelvano
