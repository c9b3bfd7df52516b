// Checks the registry backend, and the store through it, against the real registry (Windows,
// or Wine). GoogleTest is not built for MinGW, so this program checks for itself: it prints
// each failed check and exits with 1 when there was one.

#include "settings/WindowsSettingsKey.h"

#include "files/FileError.h"
#include "files/FileLock.h"
#include "files/FileWriter.h"
#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"
#include "tests/settings/MessageOf.h"
#include "tests/settings/RecordingFields.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zelvano {
namespace {

// Bumped by CHECK on each failed condition; main turns it into the exit status.
int failures = 0;

// An expression rather than a statement, so it fits anywhere; the condition is evaluated once, and
// a failure prints file, line and the condition's source text.
#define CHECK(condition)                                                                                               \
    ((condition) ? void() : (++failures, void(std::printf("%s:%d: failed: %s\n", __FILE__, __LINE__, #condition))))

// A key of its own, removed at the end, so that the user's settings stay untouched.
const std::wstring TestKey = L"Software\\Zelvano-check-" + std::to_wstring(GetCurrentProcessId());

// The type and bytes exactly as the registry returns them; a default RawValue (REG_NONE, no bytes)
// is what raw gives for a value it cannot read.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    friend bool operator==(const RawValue&, const RawValue&) = default;
};

RawValue raw(const wchar_t* name)
{
    RawValue value;
    value.data.resize(64);
    auto size = static_cast<DWORD>(value.data.size());
    // Any type is accepted into a 64-byte buffer; a missing value or any other failure returns an
    // empty RawValue.
    if (RegGetValueW(HKEY_CURRENT_USER, TestKey.c_str(), name, RRF_RT_ANY, &value.type, value.data.data(), &size)
        != ERROR_SUCCESS)
        return {};
    // Trims the buffer to the byte count the registry reported.
    value.data.resize(size);
    return value;
}

void setRaw(const wchar_t* name, DWORD type, std::vector<BYTE> data)
{
    // Writes straight through the Windows API, bypassing the backend, so a test can plant a value
    // with a wrong type or size; the result is not checked.
    RegSetKeyValueW(HKEY_CURRENT_USER, TestKey.c_str(), name, type, data.data(), static_cast<DWORD>(data.size()));
}

std::string loadMessage(RecordingFields& fields)
{
    // A fresh key object per load, so no open state carries over between loads.
    WindowsSettingsKey key(TestKey);
    return messageOf([&] { loadSettings(key, fields); });
}

void save(const RecordingFields& fields)
{
    WindowsSettingsKey key(TestKey);
    CHECK(messageOf([&] { saveSettings(key, fields); }).empty());
}

// Has to run first, while the test key does not exist: a load then applies nothing and must not
// create the key, and only the save creates it.
void firstRunCreatesTheKeyWithTheSixValues()
{
    RecordingFields fields;
    CHECK(loadMessage(fields).empty());
    CHECK(fields.applied.empty());
    CHECK(!WindowsSettingsKey(TestKey).exists());

    save(fields);
    CHECK(WindowsSettingsKey(TestKey).exists());
    // Expected values are the little-endian bytes the store writes for the default fields.
    CHECK((raw(L"Interval") == RawValue{REG_DWORD, {0x1f, 0, 0, 0}}));
    CHECK((raw(L"BirthDate") == RawValue{REG_BINARY, {0, 0, 0, 0, 0x60, 0xa7, 0xe2, 0x40}}));
    CHECK((raw(L"BirthTime") == RawValue{REG_BINARY, {0, 0, 0, 0, 0x60, 0xa7, 0xe2, 0x40}}));
    CHECK((raw(L"FT") == RawValue{REG_DWORD, {0x54, 0x9d, 0x03, 0}}));
    CHECK((raw(L"ET") == RawValue{REG_DWORD, {0x65, 0x56, 0x04, 0}}));
    CHECK((raw(L"IT") == RawValue{REG_DWORD, {0x76, 0x0f, 0x05, 0}}));
}

void roundTrip()
{
    const RecordingFields saved = RecordingFields::changed();
    save(saved);
    RecordingFields loaded;
    CHECK(loadMessage(loaded).empty());
    // All six values must be applied for a clean load.
    CHECK(loaded.applied.size() == 6);
    CHECK(loaded.intervalValue == saved.intervalValue);
    CHECK(loaded.birthDateValue == saved.birthDateValue);
    CHECK(loaded.birthTimeValue == saved.birthTimeValue);
    CHECK(loaded.periodsValue == saved.periodsValue);
}

void failuresKeepWhatWasApplied()
{
    struct Row {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
        const char* message;
        std::size_t applied;
    };
    // Each row resaves the defaults, then spoils one value. The applied counts follow from the
    // load order: Interval fails with 0 applied, BirthDate with 1, BirthTime with 2, so the values
    // are read in the order Interval, BirthDate, BirthTime, then the three periods.
    const Row rows[] = {
        {L"BirthDate", REG_DWORD, {0x60, 0xa7, 0, 0}, "Invalid data type for 'BirthDate'", 1},
        {L"BirthDate", REG_BINARY, std::vector<BYTE>(16, 0), "Failed to get data for 'BirthDate'", 1},
        {L"BirthTime", REG_BINARY, std::vector<BYTE>(7, 0), "Invalid data type for 'BirthTime'", 2},
        {L"Interval", REG_SZ, {'3', 0, 0, 0}, "Invalid data type for 'Interval'", 0},
        {L"FT", REG_DWORD, {0x1f, 0x01}, "", 6}, // short: high bytes zero, then out of range
    };
    for (const Row& row : rows) {
        save(RecordingFields());
        setRaw(row.name, row.type, row.data);
        RecordingFields fields;
        CHECK(loadMessage(fields) == row.message);
        CHECK(fields.applied.size() == row.applied);
        // The periods stay standard in every row, including the FT row, where the load reports
        // nothing and applies six values.
        CHECK(fields.periodsValue == StandardPeriods);
    }

    save(RecordingFields());
    // A missing value yields the same "Failed to get data" message as a BirthDate of the wrong
    // size.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, TestKey.c_str(), L"BirthTime");
    RecordingFields fields;
    CHECK(loadMessage(fields) == "Failed to get data for 'BirthTime'");
    CHECK(fields.applied.size() == 2);
}

void readAccessCannotWrite()
{
    WindowsSettingsKey key(TestKey);
    // Relies on the key left by the earlier tests.
    CHECK(key.open(KeyAccess::Read));
    const BYTE data[4] = {1, 0, 0, 0};
    CHECK(!key.write("Interval", ValueType::Dword, data));
    key.close();
    // After close, writing fails too.
    CHECK(!key.write("Interval", ValueType::Dword, data));
    BYTE buffer[4] = {};
    CHECK(!key.read("Interval", buffer));
}

void subkeysAndStrings()
{
    const std::string name = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd \"q\" C:\\x \xf0\x9f\x90\xa2"; // Иван "q" C:\x 🐢
    WindowsSettingsKey root(TestKey);
    CHECK(root.open(KeyAccess::Full));
    // Opening with full access succeeds on a key that does not exist yet, creating it; the raw
    // read below finds the value in it.
    auto person = root.subkey("People")->subkey("7");
    CHECK(!person->exists());
    CHECK(person->open(KeyAccess::Full));
    CHECK(person->writeString("Name", name));
    CHECK(person->readString("Name") == name);
    // A missing value gives no string at all, not an empty one.
    CHECK(!person->readString("Missing"));
    person->close();

    // The registry holds the string as UTF-16, with its NUL.
    RawValue stored;
    stored.data.resize(64);
    auto size = static_cast<DWORD>(stored.data.size());
    CHECK(RegGetValueW(HKEY_CURRENT_USER, (TestKey + L"\\People\\7").c_str(), L"Name", RRF_RT_REG_SZ, &stored.type,
                       stored.data.data(), &size)
          == ERROR_SUCCESS);
    // The name is 16 UTF-16 units: 4 letters, 3 spaces, 3 for "q" with its quotes, 4 for C:\x and
    // 2 for the surrogate pair. With the NUL that makes 17 units, or 34 bytes.
    CHECK(stored.type == REG_SZ && size == 2 * (16 + 1));
    CHECK(stored.data[0] == 0x18 && stored.data[1] == 0x04); // U+0418

    CHECK(root.subkeys() == std::vector<std::string>{"People"});
    auto people = root.subkey("People");
    CHECK(people->open(KeyAccess::Read));
    CHECK(people->subkeys() == std::vector<std::string>{"7"});
    CHECK(!people->removeSubkey("7")); // read rights only
    people->close();
    // Removing People also removes its subkey 7.
    CHECK(root.removeSubkey("People"));
    CHECK(root.removeSubkey("People")); // gone already
    CHECK(root.subkeys().empty());
    CHECK(!root.subkey("People")->exists());
}

// The list of people through the registry: hard names, and two stores that each read the list
// before the other changed it.
void peopleRoundTrip()
{
    const std::vector<std::string> names{"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd \"q\" C:\\x \xf0\x9f\x90\xa2", "\\\\", "\""};
    const PersonInputs inputs{DateSerial(29221.75), DateSerial(38203.25), Periods{{230000, 280000, 330000}}};
    // Taken before any people change; the final check shows that adding and removing people leaves
    // the six values untouched.
    const RawValue six = raw(L"FT");
    WindowsSettingsKey firstKey(TestKey);
    WindowsSettingsKey secondKey(TestKey);
    PeopleStore first(firstKey);
    PeopleStore second(secondKey);
    first.load();
    // Both stores load the empty list before either one changes it.
    second.load();
    for (const std::string& name : names)
        CHECK(messageOf([&] { first.add(name, inputs); }).empty());
    CHECK(messageOf([&] { second.add("\xd0\x91", inputs); }).empty());
    CHECK(messageOf([&] { second.add("Q", inputs); }).empty());
    // Five adds gave ids 1 to 5, so id 5 is "Q", which the second store added. Removing it through
    // the first store shows that each change works on the list as stored, not on the store's own
    // earlier load.
    CHECK(messageOf([&] { first.remove(5); }).empty());

    WindowsSettingsKey key(TestKey);
    PeopleStore reread(key);
    std::vector<std::string> stored;
    for (const Person& person : reread.load().people()) {
        stored.push_back(person.name);
        CHECK(person.inputs() == inputs);
    }
    CHECK((stored == std::vector<std::string>{names[0], names[1], names[2], "\xd0\x91"}));
    // Ids are not reused: after removing id 5 the next one is still 6.
    CHECK(reread.list().nextId() == 6);
    CHECK(raw(L"FT") == six);
}

// A people change nested in the step that writes the six values leaves the key open after it.
void nestedTransactionKeepsTheKeyOpen()
{
    const PersonInputs inputs{DateSerial(29221.75), DateSerial(38203.25), Periods{{230000, 280000, 330000}}};
    WindowsSettingsKey key(TestKey);
    CHECK(key.transaction(KeyAccess::Full, [&](SettingsKey& open) {
        PeopleStore(open).add("Nested", inputs);
        saveSettings(open, RecordingFields::changed());
        // This write succeeds only if the nested people change and the save left the key open.
        return open.writeString("Note", "after the people");
    }));
    // The transaction closes the key when it ends.
    CHECK(!key.openAccess());
    CHECK(raw(L"Note").type == REG_SZ);
}

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The Windows branch of the file helpers: a replace is whole, an abort leaves the old file, the
// lock keeps a second holder out for the time it waits.
void filesReplaceAndLock()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zelvano-files-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "settings.reg";
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    replaceFile(target, "old", mode);
    {
        FileWriter writer(target, mode);
        // The writer goes out of scope after a partial write with no further call, and the target
        // must still read "old".
        writer.write(std::string(100000, 'n'));
    }
    CHECK(contentsOf(target) == "old");
    replaceFile(target, "new", mode);
    CHECK(contentsOf(target) == "new");
    // A single entry in the folder means the replaces leave no temporary files behind.
    CHECK(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()) == 1);

    const std::filesystem::path lockFile = folder / "settings.reg.lock";
    {
        const FileLock held(lockFile);
        bool timedOut = false;
        try {
            // A zero wait means the attempt gives up at once, throwing a FileError with timed_out
            // while the first lock is held.
            const FileLock second(lockFile, std::chrono::milliseconds(0));
        } catch (const FileError& error) {
            timedOut = error.code() == std::errc::timed_out;
        }
        CHECK(timedOut);
    }
    bool named = false;
    try {
        replaceFile(folder / "missing" / "x", "x", mode);
    } catch (const FileError& error) {
        // A replace into a folder that does not exist must fail with a message that names the path
        // and is not classed as read-only.
        named = std::string(error.what()).find("missing") != std::string::npos && !error.isReadOnly();
    }
    CHECK(named);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zelvano

// The order is needed: the first test expects no key, and the later tests reuse the key the
// earlier ones leave behind.
int main()
{
    using namespace zelvano;
    firstRunCreatesTheKeyWithTheSixValues();
    roundTrip();
    failuresKeepWhatWasApplied();
    readAccessCannotWrite();
    subkeysAndStrings();
    peopleRoundTrip();
    nestedTransactionKeepsTheKeyOpen();
    filesReplaceAndLock();
    // Removes the test key and everything under it before the result is printed.
    RegDeleteTreeW(HKEY_CURRENT_USER, TestKey.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, TestKey.c_str());
    std::printf("WindowsSettingsKeyCheck: %d failed check(s)\n", failures);
    // Exits with 1 if any check failed.
    return failures == 0 ? 0 : 1;
}
