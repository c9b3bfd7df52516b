/*
 * Tests how loadSettings and saveSettings move the six values Interval, BirthDate, BirthTime, FT,
 * ET and IT between a settings key and RecordingFields. The key is MemorySettingsKey, which
 * records values, writes, copies kept of rejected content and whether it is open, or
 * ReadOnlySettingsKey wrapped around it. Loading applies values in that order and stops with a
 * message at the first one of the wrong type, size or range. Saving writes all six inside one
 * transaction. The file also covers the mark options kept in the Options subkey, and how the fake
 * key's subkeys share values and faults with their parent.
 */
#include "settings/SettingsStore.h"

#include "settings/DateFieldRange.h"
#include "settings/LittleEndian.h"
#include "settings/MemorySettingsKey.h"
#include "settings/ReadOnlySettingsKey.h"
#include "tests/settings/MessageOf.h"
#include "tests/settings/RecordingFields.h"
#include "tests/support/ForwardingKey.h"
#include "tests/support/StoredBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>

namespace zelvano {
namespace {

using test::binary;
using test::Bytes;
using test::dword;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs a load and returns the message it raised as text. The tests read an empty result as no
// message at all.
std::string loadMessage(MemorySettingsKey& key, RecordingFields& fields)
{
    return messageOf([&] { loadSettings(key, fields); });
}

std::string saveMessage(MemorySettingsKey& key, const RecordingFields& fields)
{
    return messageOf([&] { saveSettings(key, fields); });
}

TEST(SettingsStore, FirstRunAppliesNothingAndSavingCreatesTheSixValuesInOrder)
{
    MemorySettingsKey key;
    RecordingFields fields;
    // With the key absent, loading applies nothing and must not create the key.
    loadSettings(key, fields);
    EXPECT_THAT(fields.applied, IsEmpty());
    EXPECT_FALSE(key.exists());

    saveSettings(key, RecordingFields::changed());
    // The write log shows the order the save used, one entry per value.
    EXPECT_THAT(key.writeLog(), ElementsAre("Interval", "BirthDate", "BirthTime", "FT", "ET", "IT"));
    using Value = MemorySettingsKey::Value;
    const auto& values = key.values();
    EXPECT_EQ(values.at("Interval"), (Value{ValueType::Dword, {45, 0, 0, 0}}));
    EXPECT_EQ(values.at("BirthDate"), (Value{ValueType::Binary, binary(29221.75)}));
    EXPECT_EQ(values.at("BirthTime"), (Value{ValueType::Binary, {0x00, 0x00, 0x00, 0x00, 0x68, 0xa7, 0xe2, 0x40}}));
    EXPECT_EQ(values.at("FT"), (Value{ValueType::Dword, dword(230000)}));
    EXPECT_EQ(values.at("ET"), (Value{ValueType::Dword, dword(280000)}));
    EXPECT_EQ(values.at("IT"), (Value{ValueType::Dword, dword(330000)}));
    // saveSettings leaves the key closed again.
    EXPECT_FALSE(key.isOpen());
}

TEST(SettingsStore, RoundTripAppliesEveryValueInOrder)
{
    MemorySettingsKey key;
    const RecordingFields saved = RecordingFields::changed();
    saveSettings(key, saved);

    RecordingFields loaded;
    loadSettings(key, loaded);
    EXPECT_THAT(loaded.applied, ElementsAre("Interval", "BirthDate", "BirthTime", "FT", "ET", "IT"));
    // A load that applies all six values asks the key to keep no copy.
    EXPECT_THAT(key.rejectedCopies(), IsEmpty());
    EXPECT_EQ(loaded.intervalValue, saved.intervalValue);
    EXPECT_EQ(loaded.birthDateValue, saved.birthDateValue);
    EXPECT_EQ(loaded.birthTimeValue, saved.birthTimeValue);
    EXPECT_EQ(loaded.periodsValue, saved.periodsValue);
    EXPECT_FALSE(key.isOpen());
}

// The interval field clamps what it is given; the store must hand it the stored number and
// store the number the field reads, also outside 1..366.
TEST(SettingsStore, IntervalPassesUnclampedBothWays)
{
    // Values such as 0, -5 and 1000 lie outside 1..366. RecordingFields does not clamp, so any
    // change seen here would come from the store.
    for (const std::int32_t interval : {500, 0, -5, 1000, 366, 1}) {
        MemorySettingsKey key;
        RecordingFields saved;
        saved.intervalValue = interval;
        saveSettings(key, saved);
        RecordingFields loaded;
        loadSettings(key, loaded);
        EXPECT_EQ(loaded.intervalValue, interval);
    }
}

TEST(SettingsStore, DwordShorterThanFourBytesReadsMissingHighBytesAsZero)
{
    // Little-endian with the missing high bytes taken as zero: {0x1f, 0x01} gives 0x011f = 287,
    // {0xff} gives 255, and no bytes give 0.
    for (const auto& [data, expected] : {std::pair{Bytes{0x1f, 0x01}, 287}, {Bytes{0xff}, 255}, {Bytes{}, 0}}) {
        MemorySettingsKey key;
        // The defaults are saved first so that all six values exist, and Interval's bytes are then
        // replaced.
        saveSettings(key, RecordingFields());
        key.put("Interval", ValueType::Dword, data);
        RecordingFields fields;
        loadSettings(key, fields);
        EXPECT_EQ(fields.intervalValue, expected);
    }
}

TEST(SettingsStore, PeriodOutsideTheEditorsRangeIsReplacedByItsStandardPeriod)
{
    // Only 5000 through 999999 are kept. 4999 and 1000000 fall just outside, and 0xffffffff checks
    // that the unsigned maximum is not read as a negative number.
    const std::pair<PeriodUnits, bool> cases[] = {
        {0, false}, {4999, false}, {5000, true}, {236000, true}, {999999, true}, {1000000, false}, {0xffffffff, false},
    };
    for (const auto& [stored, kept] : cases) {
        MemorySettingsKey key;
        saveSettings(key, RecordingFields());
        for (const char* name : {"FT", "ET", "IT"})
            key.put(name, ValueType::Dword, dword(stored));
        RecordingFields fields;
        // Starting from {1, 2, 3} shows that a period out of range is replaced by StandardPeriods
        // rather than left as the field held it.
        fields.periodsValue = Periods{{1, 2, 3}};
        loadSettings(key, fields);
        EXPECT_EQ(fields.periodsValue, (kept ? Periods{{stored, stored, stored}} : StandardPeriods)) << stored;
    }
}

TEST(SettingsStore, DateFieldRangeIsFrom1753To9999)
{
    EXPECT_EQ(DateFieldRange::Earliest, DateSerial::fromDate(1753, 1, 1));
    EXPECT_EQ(DateFieldRange::Latest, DateSerial::fromDate(9999, 12, 31));
}

TEST(SettingsStore, StoredDateThatIsNoUsableDateIsRejectedAsAnInvalidType)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const std::pair<double, bool> cases[] = {
        {38203.75, true}, // any time of day: the field keeps only what it needs
        {0, true},
        {std::numeric_limits<double>::denorm_min(), true},
        {-53688.5, true},                         // 1753-01-01 12:00
        {2958465.5, true},                        // 9999-12-31 12:00
        {-53689.0, false},                        // 1752-12-31
        {2958466.0, false},                       // 10000-01-01
        {2958465 + 86399999.6 / 86400000, false}, // rounds to the next midnight
        {1e300, false},
        {-1e300, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {Inf, false},
        {-Inf, false},
    };
    // BirthDate and BirthTime are checked against the same rules.
    for (const char* name : {"BirthDate", "BirthTime"}) {
        for (const auto& [stored, accepted] : cases) {
            MemorySettingsKey key;
            saveSettings(key, RecordingFields());
            key.put(name, ValueType::Binary, binary(stored));
            RecordingFields fields;
            const std::string message = loadMessage(key, fields);
            if (accepted) {
                EXPECT_EQ(message, "") << name << ' ' << stored;
                const DateSerial handed =
                    name == std::string("BirthDate") ? fields.birthDateValue : fields.birthTimeValue;
                // An accepted number is handed over exactly as stored, denorm_min included, with
                // no rounding to what the field shows.
                EXPECT_EQ(handed.value(), stored) << name;
            } else {
                // A rejected date ends the load. BirthDate keeps 38203 from either the saved
                // defaults or the field's defaults, and no period is applied, so the periods stay
                // standard.
                EXPECT_EQ(message, "Invalid data type for '" + std::string(name) + "'") << stored;
                EXPECT_EQ(fields.birthDateValue.value(), 38203.0);
                EXPECT_EQ(fields.birthTimeValue.value(), 38203.0);
                EXPECT_EQ(fields.periodsValue, StandardPeriods);
            }
        }
    }
}

// One damaged store: what is changed, how it is changed, the expected message, and the names
// applied before loading stops. The rows show that a value longer than expected, even one of the
// wrong type such as ET, reports "Failed to get data". A wrong type that fits, or a binary shorter
// than eight bytes, reports "Invalid data type".
struct LoadFailure {
    const char* change;
    void (*apply)(MemorySettingsKey&);
    std::string message;
    std::vector<std::string> applied;
};

// clang-format off
const LoadFailure LoadFailures[] = {
    {"only Interval and BirthDate stored",
     [](MemorySettingsKey& k) { for (auto n : {"BirthTime", "FT", "ET", "IT"}) k.remove(n); },
     "Failed to get data for 'BirthTime'", {"Interval", "BirthDate"}},
    {"BirthDate as a DWORD",
     [](MemorySettingsKey& k) { k.put("BirthDate", ValueType::Dword, dword(38203)); },
     "Invalid data type for 'BirthDate'", {"Interval"}},
    {"BirthDate of 16 bytes",
     [](MemorySettingsKey& k) { k.put("BirthDate", ValueType::Binary, Bytes(16, 0)); },
     "Failed to get data for 'BirthDate'", {"Interval"}},
    {"BirthTime of 7 bytes",
     [](MemorySettingsKey& k) { k.put("BirthTime", ValueType::Binary, Bytes(7, 0)); },
     "Invalid data type for 'BirthTime'", {"Interval", "BirthDate"}},
    {"Interval as binary",
     [](MemorySettingsKey& k) { k.put("Interval", ValueType::Binary, dword(31)); },
     "Invalid data type for 'Interval'", {}},
    {"Interval as a string",
     [](MemorySettingsKey& k) { k.put("Interval", ValueType::String, {'3', '1', 0}); },
     "Invalid data type for 'Interval'", {}},
    {"Interval of 5 bytes",
     [](MemorySettingsKey& k) { k.put("Interval", ValueType::Dword, Bytes(5, 0)); },
     "Failed to get data for 'Interval'", {}},
    {"ET of 8 binary bytes",
     [](MemorySettingsKey& k) { k.put("ET", ValueType::Binary, binary(1)); },
     "Failed to get data for 'ET'", {"Interval", "BirthDate", "BirthTime", "FT"}},
    {"IT missing",
     [](MemorySettingsKey& k) { k.remove("IT"); },
     "Failed to get data for 'IT'", {"Interval", "BirthDate", "BirthTime", "FT", "ET"}},
};
// clang-format on

TEST(SettingsStore, LoadingStopsAtTheFirstUnusableValueAndKeepsWhatWasApplied)
{
    for (const LoadFailure& row : LoadFailures) {
        MemorySettingsKey key;
        saveSettings(key, RecordingFields::changed());
        row.apply(key);
        // The copy the key is asked to keep must equal the values as they stood before the load.
        const MemorySettingsKey::Values before = key.values();
        RecordingFields fields;
        EXPECT_EQ(loadMessage(key, fields), row.message) << row.change;
        EXPECT_EQ(fields.applied, row.applied) << row.change;
        // The next save replaces the values left unread, so the key is asked to keep them first.
        EXPECT_THAT(key.rejectedCopies(), ElementsAre(before)) << row.change;
        // The values applied hold what was stored, the others keep their defaults.
        const RecordingFields stored = RecordingFields::changed();
        RecordingFields expected;
        // Each name applied takes the stored value from changed(), and every other field keeps the
        // default RecordingFields starts with.
        for (const std::string& name : row.applied) {
            if (name == "Interval")
                expected.intervalValue = stored.intervalValue;
            else if (name == "BirthDate")
                expected.birthDateValue = stored.birthDateValue;
            else if (name == "BirthTime")
                expected.birthTimeValue = stored.birthTimeValue;
            for (const CycleKind kind : AllCycles) {
                if (name == cycleSettingsName(kind))
                    expected.periodsValue[kind] = stored.periodsValue[kind];
            }
        }
        EXPECT_EQ(fields.intervalValue, expected.intervalValue) << row.change;
        EXPECT_EQ(fields.birthDateValue, expected.birthDateValue) << row.change;
        EXPECT_EQ(fields.birthTimeValue, expected.birthTimeValue) << row.change;
        EXPECT_EQ(fields.periodsValue, expected.periodsValue) << row.change;
        EXPECT_FALSE(key.isOpen()) << row.change;
    }
}

TEST(SettingsStore, ValueOfTheWrongTypeIsStoredWithItsOwnTypeAtTheNextSave)
{
    MemorySettingsKey key;
    saveSettings(key, RecordingFields());
    // The DWORD in BirthDate stops loading right after Interval, so BirthDate in the fields keeps
    // its default.
    key.put("BirthDate", ValueType::Dword, dword(38203));
    RecordingFields fields;
    EXPECT_EQ(loadMessage(key, fields), "Invalid data type for 'BirthDate'");

    // Saving those fields writes BirthDate as Binary again, so the next load applies all six
    // values with no message.
    saveSettings(key, fields);
    RecordingFields next;
    EXPECT_EQ(loadMessage(key, next), "");
    EXPECT_EQ(next.applied.size(), 6u);
}

TEST(SettingsStore, ReadOnlyKeyLoadsAndSavesNothingWithoutAMessage)
{
    MemorySettingsKey key;
    saveSettings(key, RecordingFields::changed());
    key.setReadOnly(true);

    RecordingFields fields;
    loadSettings(key, fields);
    // Reading works as usual on a read-only key.
    EXPECT_EQ(fields.applied.size(), 6u);
    EXPECT_EQ(fields.intervalValue, 45);

    const auto before = key.values();
    fields.intervalValue = 100;
    // Saving to a read-only key changes no value and raises no message.
    EXPECT_EQ(saveMessage(key, fields), "");
    EXPECT_EQ(key.values(), before);
    EXPECT_FALSE(key.isOpen());
}

// A program that only reads the settings loads what the window loads, but keeps no copy of a
// rejected key and writes nothing: the copy and the saving are the window's.
TEST(SettingsStore, ReadOnlyViewLoadsAsTheKeyDoesAndKeepsOrWritesNothing)
{
    // The view takes ownership of the key, and the reference kept here is used to inspect it
    // afterwards.
    auto owned = std::make_unique<MemorySettingsKey>();
    MemorySettingsKey& key = *owned;
    saveSettings(key, RecordingFields::changed());
    // The DWORD in BirthDate makes the load stop after Interval and reject the key.
    key.put("BirthDate", ValueType::Dword, dword(38203));
    const auto before = key.values();
    const std::size_t writesBefore = key.writeLog().size();
    ReadOnlySettingsKey view(std::move(owned));

    RecordingFields fields;
    EXPECT_EQ(messageOf([&] { loadSettings(view, fields); }), "Invalid data type for 'BirthDate'");
    EXPECT_THAT(fields.applied, ElementsAre("Interval"));
    // Unlike a direct load, the view asks for no copy of the rejected values.
    EXPECT_THAT(key.rejectedCopies(), IsEmpty());

    EXPECT_EQ(messageOf([&] { saveSettings(view, RecordingFields()); }), "");
    const std::uint8_t one[4] = {1, 0, 0, 0};
    // Even with the inner key open for writing, a write through the view is refused.
    ASSERT_TRUE(key.open(KeyAccess::Full));
    EXPECT_FALSE(view.write("Interval", ValueType::Dword, one)) << "writes through an open key too";
    key.close();
    EXPECT_EQ(key.values(), before);
    // Neither the values nor the write log changed through the view.
    EXPECT_EQ(key.writeLog().size(), writesBefore);
    EXPECT_FALSE(key.isOpen());
}

// The read-only view of zelvano-chart reaches subkeys and their strings, but changes nothing there either.
TEST(SettingsStore, ReadOnlyViewReadsSubkeysAndRefusesTheirChanges)
{
    auto owned = std::make_unique<MemorySettingsKey>();
    MemorySettingsKey& key = *owned;
    // People\3 and its Name are written through the inner key before it is wrapped.
    ASSERT_TRUE(key.open(KeyAccess::Full));
    const auto person = key.subkey("People")->subkey("3");
    ASSERT_TRUE(person->open(KeyAccess::Full));
    ASSERT_TRUE(person->writeString("Name", "Анна \"А\" \\ 🐢"));
    key.close();
    ReadOnlySettingsKey view(std::move(owned));

    // Through the view, subkeys open only for reading.
    EXPECT_FALSE(view.subkey("People")->open(KeyAccess::Full));
    ASSERT_TRUE(view.open(KeyAccess::Read));
    EXPECT_THAT(view.subkeys(), ElementsAre("People"));
    // Removing subkeys and writing strings are refused at every level, and the name read
    // afterwards is unchanged.
    EXPECT_FALSE(view.removeSubkey("People"));
    EXPECT_FALSE(view.writeString("Name", "x"));
    const auto people = view.subkey("People");
    ASSERT_TRUE(people->open(KeyAccess::Read));
    EXPECT_THAT(people->subkeys(), ElementsAre("3"));
    const auto seen = people->subkey("3");
    ASSERT_TRUE(seen->open(KeyAccess::Read));
    EXPECT_EQ(seen->readString("Name"), "Анна \"А\" \\ 🐢");
    EXPECT_FALSE(seen->writeString("Name", "x"));
    EXPECT_FALSE(people->removeSubkey("3"));
    EXPECT_EQ(seen->readString("Name"), "Анна \"А\" \\ 🐢");
}

// The fake is what the window's tests of people will stand on: it must act as the registry does.
TEST(SettingsStore, MemoryKeySubkeysShareTheirValuesAndTheirParentsFaults)
{
    MemorySettingsKey key;
    key.put("Interval", ValueType::Dword, dword(31));
    // A subkey of an absent key does not exist and will not open for reading. Opening it for
    // writing creates it.
    EXPECT_FALSE(key.subkey("Options")->exists());
    EXPECT_FALSE(key.subkey("Options")->open(KeyAccess::Read));
    ASSERT_TRUE(key.subkey("Options")->open(KeyAccess::Full));
    {
        const auto options = key.subkey("Options");
        ASSERT_TRUE(options->open(KeyAccess::Read));
        // A handle opened for reading refuses writes. Today was never written, so reading it gives
        // nothing.
        EXPECT_FALSE(options->writeString("Today", "1")) << "opened for reading";
        EXPECT_FALSE(options->readString("Today"));
    }
    const auto writer = key.subkey("Options");
    ASSERT_TRUE(writer->open(KeyAccess::Full));
    ASSERT_TRUE(writer->write("Mark", ValueType::Dword, dword(1)));
    // Separate handles to one subkey share its values: the reader sees Mark written by the writer.
    const auto reader = key.subkey("Options");
    ASSERT_TRUE(reader->open(KeyAccess::Read));
    // readString refuses a DWORD, but a raw read of the same value succeeds.
    EXPECT_FALSE(reader->readString("Mark")) << "a DWORD is no string";
    std::array<std::uint8_t, 4> mark{};
    EXPECT_TRUE(reader->read("Mark", mark));

    ASSERT_TRUE(key.open(KeyAccess::Read));
    EXPECT_THAT(key.subkeys(), ElementsAre("Options"));
    // removeSubkey needs the parent opened for writing. A second remove of the same subkey also
    // reports success.
    EXPECT_FALSE(key.removeSubkey("Options")) << "opened for reading";
    ASSERT_TRUE(key.open(KeyAccess::Full));
    EXPECT_TRUE(key.removeSubkey("Options"));
    EXPECT_TRUE(key.removeSubkey("Options"));
    EXPECT_THAT(key.subkeys(), IsEmpty());
    EXPECT_FALSE(key.subkey("Options")->exists());
    key.close();

    key.setReadOnly(true);
    key.failWritesOf("Name");
    // Read-only on the parent also makes its subkeys refuse to open for writing.
    EXPECT_FALSE(key.subkey("People")->open(KeyAccess::Full));
    key.setReadOnly(false);
    const auto people = key.subkey("People");
    ASSERT_TRUE(people->open(KeyAccess::Full));
    // failWritesOf set on the parent also fails a subkey's write of that name.
    EXPECT_FALSE(people->writeString("Name", "x"));
}

TEST(SettingsStore, FailedWriteEndsTheSavingAndKeepsWhatWasWritten)
{
    MemorySettingsKey key;
    saveSettings(key, RecordingFields());
    // The earlier save put the defaults in place, so the values after the failure show which
    // writes went through.
    key.failWritesOf("BirthTime");

    EXPECT_EQ(saveMessage(key, RecordingFields::changed()), "Failed to set data for 'BirthTime'");
    const auto& values = key.values();
    EXPECT_EQ(values.at("Interval").data, dword(45));
    EXPECT_EQ(values.at("BirthDate").data, binary(29221.75));
    // Interval and BirthDate hold the new values. BirthTime and FT keep the defaults, because the
    // failed write ended the save.
    EXPECT_EQ(values.at("BirthTime").data, binary(38203));
    EXPECT_EQ(values.at("FT").data, dword(StandardPeriods[CycleKind::Physical]));
    EXPECT_FALSE(key.isOpen());
}

/// Notes, for every value written, whether a transaction was running.
class TransactionWatchKey final : public ForwardingKey {
public:
    using ForwardingKey::ForwardingKey;
    // Records the name in inside or outside depending on whether a transaction is running, then
    // writes it through to the wrapped key.
    bool write(std::string_view name, ValueType type, std::span<const std::uint8_t> data) override
    {
        (m_inTransaction ? inside : outside).emplace_back(name);
        return ForwardingKey::write(name, type, data);
    }
    // Calls the SettingsKey implementation directly and raises the flag around it. The test
    // expects all six writes of the step to reach write above while the flag is set.
    bool transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step) override
    {
        // Counts transactions, since the test expects exactly one per save.
        ++transactions;
        m_inTransaction = true;
        const bool done = SettingsKey::transaction(access, step);
        m_inTransaction = false;
        return done;
    }

    std::vector<std::string> inside;
    std::vector<std::string> outside;
    int transactions = 0;

private:
    bool m_inTransaction = false;
};

// A program stopped halfway through saving must not leave a store holding some of the six
// values only: the next start would refuse it. The file stores a transaction in one replace.
TEST(SettingsStore, TheSixValuesAreSavedInOneTransaction)
{
    // The memory key under the watcher receives the writes, so Interval there shows the save went
    // through.
    MemorySettingsKey memory;
    TransactionWatchKey key(memory);
    saveSettings(key, RecordingFields::changed());

    EXPECT_EQ(key.transactions, 1);
    EXPECT_THAT(key.inside, ElementsAre("Interval", "BirthDate", "BirthTime", "FT", "ET", "IT"));
    EXPECT_THAT(key.outside, IsEmpty());
    EXPECT_EQ(memory.values().at("Interval").data, dword(45));
}

// The options subkey as a test stores it, through the key interface.
void putOption(MemorySettingsKey& key, std::string_view name, ValueType type, const Bytes& data)
{
    // Each call opens its own handle on Options and closes it again. ASSERT leaves only this
    // helper on failure, not the test that called it.
    const std::unique_ptr<SettingsKey> options = key.subkey("Options");
    ASSERT_TRUE(options->open(KeyAccess::Full));
    ASSERT_TRUE(options->write(name, type, data));
    options->close();
}

TEST(SettingsStore, MarkOptionsAreOffUntilStoredAndStoredApartFromTheSixValues)
{
    MemorySettingsKey key;
    // With no Options subkey both marks are off, and loading creates nothing.
    EXPECT_EQ(loadMarkOptions(key), MarkOptions{});
    EXPECT_FALSE(key.exists());

    for (const MarkOptions stored : {MarkOptions{true, false}, MarkOptions{false, true}, MarkOptions{}}) {
        saveMarkOptions(key, stored);
        EXPECT_EQ(loadMarkOptions(key), stored);
    }
    // The marks live in Options, so none of the key's own values exist. The last pass stored both
    // off, yet MarkCritical is still a four-byte DWORD: an option that is off is written as a
    // value, not removed.
    EXPECT_THAT(key.values(), IsEmpty());
    const std::unique_ptr<SettingsKey> options = key.subkey("Options");
    ASSERT_TRUE(options->open(KeyAccess::Read));
    std::array<std::uint8_t, 8> bytes{};
    const auto info = options->read("MarkCritical", bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, ValueType::Dword);
    EXPECT_EQ(info->length, 4U);
    options->close();
    EXPECT_FALSE(key.isOpen());
}

struct DamagedOption {
    const char* name;
    ValueType type;
    Bytes data;
    bool on;
};

class StoredMarkOption : public ::testing::TestWithParam<DamagedOption> {};

// Each case writes the same data to both options, so both must read as option.on.
TEST_P(StoredMarkOption, ReadsAsOnOnlyWhenItIsTheDwordOne)
{
    const DamagedOption& option = GetParam();
    MemorySettingsKey key;
    putOption(key, "MarkToday", option.type, option.data);
    putOption(key, "MarkCritical", option.type, option.data);
    EXPECT_EQ(loadMarkOptions(key), (MarkOptions{option.on, option.on}));
}

// Only a DWORD whose bytes read as 1 counts as on. That includes the one-byte {1}, whose missing
// high bytes are zero. Two, a set high byte, five bytes, binary and string data all read as off.
INSTANTIATE_TEST_SUITE_P(SettingsStore, StoredMarkOption,
                         ::testing::Values(DamagedOption{"one", ValueType::Dword, dword(1), true},
                                           DamagedOption{"zero", ValueType::Dword, dword(0), false},
                                           DamagedOption{"two", ValueType::Dword, dword(2), false},
                                           DamagedOption{"high byte set", ValueType::Dword, {1, 0, 0, 1}, false},
                                           DamagedOption{"short dword", ValueType::Dword, {1}, true},
                                           DamagedOption{
                                               "longer than a dword", ValueType::Dword, {1, 0, 0, 0, 0}, false},
                                           DamagedOption{"binary one", ValueType::Binary, dword(1), false},
                                           DamagedOption{"string", ValueType::String, {'1', 0}, false}),
                         [](const auto& info) {
                             // Test names cannot hold spaces, so each space in a case's name
                             // becomes an underscore.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(SettingsStore, MarkOptionsOfAReadOnlyKeyLoadAndAreNotStored)
{
    MemorySettingsKey key;
    putOption(key, "MarkToday", ValueType::Dword, dword(1));
    key.setReadOnly(true);
    EXPECT_EQ(loadMarkOptions(key), (MarkOptions{true, false}));
    // Saving to a read-only key stores nothing, so the earlier options still load.
    saveMarkOptions(key, MarkOptions{false, true});
    EXPECT_EQ(loadMarkOptions(key), (MarkOptions{true, false}));
}

TEST(SettingsStore, FailedMarkOptionWriteNamesTheValue)
{
    MemorySettingsKey key;
    // The failed write's message names the value that failed, MarkCritical.
    key.failWritesOf("MarkCritical");
    EXPECT_EQ(messageOf([&] {
                  saveMarkOptions(key, MarkOptions{true, true});
              }),
              "Failed to set data for 'MarkCritical'");
}

} // namespace
} // namespace zelvano
