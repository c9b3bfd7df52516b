/*
 * Tests PeopleStore, which keeps a list of people under the People subkey of a settings key. Each
 * person has a subkey named by id holding Name, BirthDate, BirthTime, FT, ET, IT and Remind. The
 * list itself is kept in Order, NextId, Current and Compare. The tests run on a MemorySettingsKey
 * and read raw values back to check this layout. Helpers write person subkeys by hand so that
 * parameterised cases can damage one value, then check the person is left out, reported by
 * damaged() and kept unchanged. Other cases cover id allocation, refusals, keys that cannot be
 * written, two stores on one key, how storeShown merges inputs, and nesting in a transaction.
 */
#include "settings/PeopleStore.h"

#include "settings/MemorySettingsKey.h"
#include "settings/ReadOnlySettingsKey.h"
#include "settings/SettingsStore.h"
#include "tests/settings/MessageOf.h"
#include "tests/settings/RecordingFields.h"
#include "tests/support/RefusalOf.h"
#include "tests/support/StoredBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zelvano {
namespace {

using test::binary;
using test::Bytes;
using test::dword;

const PersonInputs AnnaInputs{DateSerial(29221.75), DateSerial(38203.25), Periods{{230000, 280000, 330000}}};
const PersonInputs BorisInputs{DateSerial(31000.0), DateSerial(38203.5), StandardPeriods};

std::vector<std::string> namesOf(const PeopleList& list)
{
    std::vector<std::string> names;
    for (const Person& person : list.people())
        names.push_back(person.name);
    return names;
}

// Packs the ids as consecutive dwords, the layout of the Order value. For example, {3, 1} gives
// eight bytes.
Bytes order(std::initializer_list<std::uint32_t> ids)
{
    Bytes bytes;
    for (const std::uint32_t id : ids) {
        const Bytes one = dword(id);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// A person subkey as the store writes it, for the tests to damage.
void putPerson(MemorySettingsKey& root, std::uint32_t id, const std::string& name)
{
    // Creates the root first so the People subkey and the person's subkey can be written.
    root.create();
    auto key = root.subkey("People")->subkey(std::to_string(id));
    // The subkeys of a MemorySettingsKey are cast back to it to reach put and values.
    auto& person = static_cast<MemorySettingsKey&>(*key);
    // The name is written without the trailing zero the store adds (compare nameBytes below); the
    // loads in these tests still accept it.
    person.put("Name", ValueType::String, Bytes(name.begin(), name.end()));
    person.put("BirthDate", ValueType::Binary, binary(29221.75));
    person.put("BirthTime", ValueType::Binary, binary(38203.25));
    person.put("FT", ValueType::Dword, dword(230000));
    person.put("ET", ValueType::Dword, dword(280000));
    person.put("IT", ValueType::Dword, dword(330000));
    person.put("Remind", ValueType::Dword, dword(0));
}

MemorySettingsKey::Values valuesOf(SettingsKey& root, std::initializer_list<std::string_view> path)
{
    // key owns the latest subkey opened, so at points into it until the next step replaces it.
    std::unique_ptr<SettingsKey> key;
    SettingsKey* at = &root;
    for (const std::string_view name : path) {
        key = at->subkey(name);
        at = key.get();
    }
    return static_cast<MemorySettingsKey&>(*at).values();
}

// Worked through: ids 1, 2 and 3 are handed out and 2 is removed. Renaming 3 and moving it to
// index 0 gives Order {3, 1}. NextId stays 4, and person 1 ends with Борис's inputs and Remind 1.
TEST(PeopleStore, EveryChangeIsStoredInTheLayoutAndReadBack)
{
    MemorySettingsKey root;
    PeopleStore store(root);
    EXPECT_EQ(store.load().size(), 0u);
    EXPECT_FALSE(root.exists()); // loading writes nothing

    // The name is stored trimmed; the check of person 1's values below expects "Анна".
    EXPECT_EQ(store.add(" Анна ", AnnaInputs), 1u);
    EXPECT_EQ(store.add("Борис", BorisInputs, true), 2u);
    EXPECT_EQ(store.add("Вера", BorisInputs), 3u);
    store.remove(2);
    store.rename(3, "Вера Павловна");
    store.move(3, 0);
    store.setCurrent(1);
    store.setCompare(3);
    store.saveInputs(1, BorisInputs);
    store.setRemind(1, true);

    EXPECT_EQ(valuesOf(root, {"People"}), (MemorySettingsKey::Values{
                                              {"Compare", {ValueType::Dword, dword(3)}},
                                              {"Current", {ValueType::Dword, dword(1)}},
                                              {"NextId", {ValueType::Dword, dword(4)}},
                                              {"Order", {ValueType::Binary, order({3, 1})}},
                                          }));
    const std::string name = "Анна";
    Bytes nameBytes(name.begin(), name.end());
    // The stored string value includes its terminating zero byte.
    nameBytes.push_back(0);
    EXPECT_EQ(valuesOf(root, {"People", "1"}),
              (MemorySettingsKey::Values{
                  {"BirthDate", {ValueType::Binary, binary(31000.0)}},
                  {"BirthTime", {ValueType::Binary, binary(38203.5)}},
                  {"ET", {ValueType::Dword, dword(StandardPeriods[CycleKind::Emotional])}},
                  {"FT", {ValueType::Dword, dword(StandardPeriods[CycleKind::Physical])}},
                  {"IT", {ValueType::Dword, dword(StandardPeriods[CycleKind::Intellectual])}},
                  {"Name", {ValueType::String, nameBytes}},
                  {"Remind", {ValueType::Dword, dword(1)}},
              }));
    // Removing a person deletes their subkey.
    EXPECT_FALSE(root.subkey("People")->subkey("2")->exists());

    PeopleStore reread(root);
    reread.load();
    EXPECT_EQ(reread.list().people(), store.list().people());
    EXPECT_EQ(namesOf(reread.list()), (std::vector<std::string>{"Вера Павловна", "Анна"}));
    EXPECT_EQ(reread.list().currentId(), 1u);
    EXPECT_EQ(reread.list().compareId(), 3u);
    EXPECT_EQ(reread.list().nextId(), 4u);
    EXPECT_TRUE(reread.damaged().empty());
}

// A file damaged throughout names a few of its people and counts the rest: a message a box can show.
TEST(PeopleStore, DamageMessageNamesAFewAndCountsTheRest)
{
    std::vector<std::string> damaged;
    // With 100000 damaged ids the message names five and counts the other 99995. Without a
    // language argument it is in Russian.
    for (int id = 1; id <= 100'000; ++id)
        damaged.push_back(std::to_string(id));
    EXPECT_EQ(damagedPeopleMessage(damaged),
              "Не удалось прочитать данные людей (People\\1, People\\2, People\\3, People\\4, People\\5 и ещё "
              "99995): их нет в списке, а в настройках они сохранены без изменений.");
    EXPECT_EQ(damagedPeopleMessage({"7", "8", "9", "10", "11", "12"}, Language::English),
              "Could not read the data of some people (People\\7, People\\8, People\\9, People\\10, People\\11 "
              "and 1 more): they are left out of the list, and the settings keep them unchanged.");
}

TEST(PeopleStore, SwitchStoresTheInputsLeftAndTheNewCurrentInOneStep)
{
    MemorySettingsKey root;
    PeopleStore store(root);
    store.add("Анна", AnnaInputs);
    store.add("Борис", BorisInputs);
    store.setCurrent(1);
    // The change list holds the id, the inputs as first shown and the inputs as left. Person 1's
    // inputs as left and the new current (2) are written together.
    store.storeShown(2, {{1, AnnaInputs, BorisInputs}});
    PeopleStore reread(root);
    reread.load();
    EXPECT_EQ(reread.list().find(1)->inputs(), BorisInputs);
    EXPECT_EQ(reread.list().currentId(), 2u);

    // Another copy removed the person left: the switch still happens, and no one takes their inputs.
    PeopleStore other(root);
    // The second store removes the person that the first store is about to report inputs for.
    other.remove(2);
    store.storeShown(1, {{2, BorisInputs, AnnaInputs}});
    reread.load();
    EXPECT_EQ(reread.list().currentId(), 1u);
    // Person 1 still has the inputs from the first switch; the inputs reported for the removed
    // person 2 went to no one.
    EXPECT_EQ(reread.list().find(1)->inputs(), BorisInputs);
}

// Two copies showing one person: what one corrected survives what the other only looked at.
TEST(PeopleStore, StoreShownWritesOnlyWhatThisCopyChanged)
{
    MemorySettingsKey root;
    PeopleStore corrects(root);
    corrects.add("Мама", AnnaInputs);
    PeopleStore looks(root);
    looks.load();
    PersonInputs corrected = AnnaInputs;
    corrected.birthDate = DateSerial(29222.75);
    // The corrected copy changes only the birth date.
    corrects.storeShown(1, {{1, AnnaInputs, corrected}});

    PersonInputs retimed = AnnaInputs;
    retimed.birthTime = DateSerial(38203.5);
    // An entry whose inputs are unchanged writes nothing for that person. The looking copy's list
    // still comes back with the other copy's correction.
    looks.storeShown(0, {{1, AnnaInputs, AnnaInputs}});
    EXPECT_EQ(looks.list().find(1)->inputs(), corrected);
    looks.storeShown(1, {{1, AnnaInputs, retimed}});
    PersonInputs both = corrected;
    both.birthTime = retimed.birthTime;
    // Only fields that differ from the inputs as first shown are written. The result therefore
    // holds the other copy's date together with this copy's time.
    EXPECT_EQ(PeopleStore(root).load().find(1)->inputs(), both);
}

TEST(PeopleStore, StoreShownNamesNoOneCurrentWhenTheShownPersonIsGone)
{
    MemorySettingsKey root;
    PeopleStore store(root);
    store.add("Мама", AnnaInputs);
    store.add("Тётя Света", BorisInputs);
    store.setCurrent(2);
    PeopleStore other(root);
    other.remove(2);
    // The shown person 2 is gone. Current falls to 0, and person 1 keeps her own inputs.
    store.storeShown(2, {{2, BorisInputs, AnnaInputs}});
    const PeopleList stored = PeopleStore(root).load();
    EXPECT_EQ(stored.currentId(), 0u);
    EXPECT_EQ(stored.find(1)->inputs(), AnnaInputs);
    EXPECT_EQ(stored.size(), 1u);
}

TEST(PeopleStore, StoreShownWithNothingToKeepAddsNoList)
{
    MemorySettingsKey root;
    root.create();
    // With no new current and no changes, no People subkey is created.
    PeopleStore(root).storeShown(0, {});
    EXPECT_FALSE(root.subkey("People")->exists());
}

TEST(PeopleStore, AddNewLeavesOutNamesAlreadyListedOrRefused)
{
    MemorySettingsKey root;
    PeopleStore store(root);
    store.add("Анна", AnnaInputs);
    // Worked through: Борис and Вера are added. АННА matches Анна, борис matches the Борис just
    // added, and the trimmed no-break-space вера matches Вера, giving 3 listed. The control
    // character and the blank name are refused, giving 2.
    const AddedPeople added = store.addNew({{"Борис", BorisInputs},
                                            {"АННА", BorisInputs},
                                            {"борис", AnnaInputs},
                                            {"Вера\x01", AnnaInputs},
                                            {"Вера", AnnaInputs},
                                            // Listed once the rules have trimmed it, not refused.
                                            {"\u00a0вера ", BorisInputs},
                                            {" ", BorisInputs}});
    EXPECT_EQ(added.added, 2u);
    EXPECT_EQ(added.alreadyListed, 3u);
    EXPECT_EQ(added.refused, 2u);
    PeopleStore reread(root);
    EXPECT_EQ(namesOf(reread.load()), (std::vector<std::string>{"Анна", "Борис", "Вера"}));
    // The added Борис takes id 2 with his own inputs.
    EXPECT_EQ(reread.list().find(2)->inputs(), BorisInputs);
}

// Each operation of the store, run on a list of two people with Anna current.
struct Operation {
    const char* label;
    std::function<void(PeopleStore&)> run;
};

class PeopleStoreOperation : public ::testing::TestWithParam<Operation> {};

TEST_P(PeopleStoreOperation, LeavesTheSixValuesAsTheyWere)
{
    MemorySettingsKey root;
    // Writes the six values to the root key itself, so any change to them by a people operation
    // shows as a difference.
    saveSettings(root, RecordingFields::changed());
    const MemorySettingsKey::Values six = root.values();
    PeopleStore store(root);
    store.add("Анна", AnnaInputs);
    store.add("Борис", BorisInputs);
    store.setCurrent(1);
    GetParam().run(store);
    // Every operation may touch only the People subkey: the root's own values stay equal, and
    // People is its only subkey.
    EXPECT_EQ(root.values(), six);
    // The key is opened for reading only to list its subkeys, and closed again.
    ASSERT_TRUE(root.open(KeyAccess::Read));
    EXPECT_EQ(root.subkeys(), std::vector<std::string>{"People"});
    root.close();
}

INSTANTIATE_TEST_SUITE_P(PeopleStore, PeopleStoreOperation,
                         ::testing::Values(Operation{"Load", [](PeopleStore& s) { s.load(); }},
                                           Operation{"Add", [](PeopleStore& s) { s.add("Вера", AnnaInputs); }},
                                           Operation{"Rename", [](PeopleStore& s) { s.rename(1, "Аня"); }},
                                           Operation{"Remove", [](PeopleStore& s) { s.remove(1); }},
                                           Operation{"Move", [](PeopleStore& s) { s.move(2, 0); }},
                                           Operation{"SetCurrent", [](PeopleStore& s) { s.setCurrent(2); }},
                                           Operation{"SetCompare", [](PeopleStore& s) { s.setCompare(2); }},
                                           Operation{"SaveInputs",
                                                     [](PeopleStore& s) { s.saveInputs(1, BorisInputs); }},
                                           Operation{"AddNew",
                                                     [](PeopleStore& s) {
                                                         s.addNew({{"Вера", AnnaInputs}});
                                                     }},
                                           Operation{"StoreShown",
                                                     [](PeopleStore& s) {
                                                         s.storeShown(2, {{1, AnnaInputs, BorisInputs}});
                                                     }},
                                           Operation{"SetRemind", [](PeopleStore& s) { s.setRemind(2, true); }}),
                         [](const auto& info) { return std::string(info.param.label); });

struct Damage {
    const char* label;
    const char* value;
    ValueType type;
    Bytes data; ///< empty with ValueType{}: the value is removed
};

class DamagedPerson : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPerson, IsLeftOutAndKeptWhileTheOthersLoadAndChange)
{
    MemorySettingsKey root;
    for (const std::uint32_t id : {1u, 2u, 3u})
        putPerson(root, id, "Человек " + std::to_string(id));
    auto people = root.subkey("People");
    // Order lists 3 before 2 before 1, and the damaged person 2 is current.
    static_cast<MemorySettingsKey&>(*people).put("Order", ValueType::Binary, order({3, 2, 1}));
    static_cast<MemorySettingsKey&>(*people).put("Current", ValueType::Dword, dword(2));
    auto damaged = root.subkey("People")->subkey("2");
    auto& person = static_cast<MemorySettingsKey&>(*damaged);
    // An empty ValueType marks a case that removes the value instead of writing it.
    if (GetParam().type == ValueType{})
        person.remove(GetParam().value);
    else
        person.put(GetParam().value, GetParam().type, GetParam().data);
    // The damaged subkey's values are captured so the test can show they are never rewritten.
    const MemorySettingsKey::Values kept = person.values();

    PeopleStore store(root);
    store.load();
    EXPECT_EQ(namesOf(store.list()), (std::vector<std::string>{"Человек 3", "Человек 1"}));
    EXPECT_EQ(store.damaged(), std::vector<std::string>{"2"});
    // Current pointed at the damaged person, so after loading no one is current.
    EXPECT_EQ(store.list().currentId(), 0u);
    EXPECT_EQ(damagedPeopleMessage(store.damaged()),
              "Не удалось прочитать данные людей (People\\2): их нет в списке, а в настройках они сохранены без "
              "изменений.");

    // The next id passes the damaged one, which keeps its values through every change.
    EXPECT_EQ(store.add("Новый", AnnaInputs), 4u);
    store.setCurrent(1);
    store.remove(3);
    // Adding, switching and removing the other people leaves the damaged subkey exactly as it was.
    EXPECT_EQ(person.values(), kept);
    EXPECT_EQ(store.damaged(), std::vector<std::string>{"2"});
}

// The cases cover a missing value, a value of the wrong type, a blank name, a line break, bytes
// that are not valid UTF-8, a binary too short for a double, and a birth time out of range.
INSTANTIATE_TEST_SUITE_P(PeopleStore, DamagedPerson,
                         ::testing::Values(Damage{"NoName", "Name", ValueType{}, {}},
                                           Damage{"EmptyName", "Name", ValueType::String, {' ', 0}},
                                           Damage{"NameWithALineBreak", "Name", ValueType::String, {'A', '\n', 'B', 0}},
                                           Damage{"NameOfBrokenUtf8", "Name", ValueType::String, {'A', 0xd0, 0}},
                                           Damage{"NameAsDword", "Name", ValueType::Dword, dword(5)},
                                           Damage{"NoBirthDate", "BirthDate", ValueType{}, {}},
                                           Damage{"BirthDateAsDword", "BirthDate", ValueType::Dword, dword(5)},
                                           Damage{"ShortBirthTime", "BirthTime", ValueType::Binary, Bytes(7, 0)},
                                           Damage{"BirthTimeOutOfRange", "BirthTime", ValueType::Binary, binary(1e9)},
                                           Damage{"NoPeriod", "ET", ValueType{}, {}},
                                           Damage{"PeriodAsBinary", "IT", ValueType::Binary, binary(1.0)}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PeopleStore, OrderIsFollowedAndSubkeysItMissesAreAddedByIdWithoutReusingIds)
{
    MemorySettingsKey root;
    for (const std::uint32_t id : {2u, 5u, 9u, 12u})
        putPerson(root, id, "Человек " + std::to_string(id));
    auto people = root.subkey("People");
    auto& list = static_cast<MemorySettingsKey&>(*people);
    // 7 has no subkey; 9 and 2 are missing from it; the twice-named 12 counts once.
    list.put("Order", ValueType::Binary, order({12, 7, 5, 12}));
    // A stored NextId of 3 lies below existing subkeys; the next id becomes 13, one past the
    // highest subkey 12.
    list.put("NextId", ValueType::Dword, dword(3));
    list.put("Compare", ValueType::Dword, dword(5));
    // "007" is not read as id 7; the subkey is left alone and survives the writes below.
    root.subkey("People")->subkey("007")->open(KeyAccess::Full); // no id: a newer version's, kept
    PeopleStore store(root);
    store.load();
    EXPECT_EQ(namesOf(store.list()), (std::vector<std::string>{"Человек 12", "Человек 5", "Человек 2", "Человек 9"}));
    EXPECT_EQ(store.list().compareId(), 5u);
    EXPECT_EQ(store.list().nextId(), 13u);
    EXPECT_TRUE(store.damaged().empty());

    store.setCurrent(9);
    // The first write replaces the stored Order and NextId with the list as loaded.
    EXPECT_EQ(list.values().at("Order").data, order({12, 5, 2, 9})); // the first write puts it right
    EXPECT_EQ(list.values().at("NextId").data, dword(13));
    EXPECT_EQ(store.add("Новый", AnnaInputs), 13u);
    EXPECT_EQ(list.values().at("Order").data, order({12, 5, 2, 9, 13}));
    EXPECT_TRUE(root.subkey("People")->subkey("007")->exists());

    // Three bytes hold no whole dword, so every person falls back to id order: 2, 5, 9, 12, 13.
    list.put("Order", ValueType::Binary, Bytes{1, 2, 3}); // no whole id: read as no order at all
    store.load();
    EXPECT_EQ(namesOf(store.list()),
              (std::vector<std::string>{"Человек 2", "Человек 5", "Человек 9", "Человек 12", "Новый"}));
}

struct IdCase {
    const char* label;
    std::vector<std::uint32_t> good;
    std::vector<std::uint32_t> damaged;
    std::optional<std::uint32_t> nextId; ///< "NextId"; none: the value is missing
    std::vector<std::uint32_t> added;    ///< the ids of the people added one after another
};

// Gives gtest the case's label when it prints a parameter in a failure.
void PrintTo(const IdCase& c, std::ostream* os)
{
    *os << c.label;
}

class IdAllocation : public ::testing::TestWithParam<IdCase> {};

// A new person never takes the id of a subkey, damaged ones included, whose values stay as
// they are; ids run out at the top only through a hand-edited file, and the list still takes
// people then.
TEST_P(IdAllocation, NewIdsPassEverySubkeyAndNeverRunOut)
{
    const IdCase& c = GetParam();
    MemorySettingsKey root;
    // The root exists even when a case has no people, so NextId can still be written.
    root.create();
    for (const std::uint32_t id : c.good)
        putPerson(root, id, "Человек " + std::to_string(id));
    std::vector<std::pair<std::uint32_t, MemorySettingsKey::Values>> kept;
    for (const std::uint32_t id : c.damaged) {
        putPerson(root, id, "Повреждён " + std::to_string(id));
        auto key = root.subkey("People")->subkey(std::to_string(id));
        // A three-byte BirthDate damages the person while every other value stays valid.
        static_cast<MemorySettingsKey&>(*key).put("BirthDate", ValueType::Binary, Bytes(3, 0));
        kept.emplace_back(id, valuesOf(root, {"People", std::to_string(id)}));
    }
    auto people = root.subkey("People");
    if (c.nextId)
        static_cast<MemorySettingsKey&>(*people).put("NextId", ValueType::Dword, dword(*c.nextId));

    PeopleStore store(root);
    store.load();
    std::vector<std::uint32_t> added;
    for (std::size_t i = 0; i < c.added.size(); ++i)
        added.push_back(store.add("Новый " + std::to_string(i), AnnaInputs));
    EXPECT_EQ(added, c.added);
    for (const auto& [id, values] : kept)
        EXPECT_EQ(valuesOf(root, {"People", std::to_string(id)}), values) << id;
    // Damaged subkeys are reported but never rewritten, however many people are added.
    EXPECT_EQ(store.damaged().size(), c.damaged.size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PeopleStore, IdAllocation, ::testing::Values(
    IdCase{"DamagedHighestWithoutNextId", {1, 2, 3}, {7},           std::nullopt, {8, 9}},
    IdCase{"DamagedLastIdAlone",          {},        {0xffffffffu}, std::nullopt, {1, 2}},
    IdCase{"DamagedLastIdAmongPeople",    {1, 3},    {0xffffffffu}, 4,            {2, 4, 5}},
    IdCase{"PersonWithTheLastId",         {0xffffffffu}, {2},       std::nullopt, {1, 3}},
    IdCase{"NextIdAtTheTop",              {2},       {},            0xffffffffu,  {1, 3}}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

TEST(PeopleStore, RefusedChangeWritesNothingAndKeepsTheList)
{
    MemorySettingsKey root;
    PeopleStore store(root);
    store.add("Анна", AnnaInputs);
    store.add("Борис", BorisInputs);
    const auto before = store.list().people();
    const MemorySettingsKey::Values people = valuesOf(root, {"People"});
    // Names are compared ignoring case, both when adding and when renaming.
    EXPECT_EQ(refusalOf([&] { store.add("АННА", BorisInputs); }), Refusal(RefusalCode::DuplicateName, "АННА"));
    EXPECT_EQ(refusalOf([&] { store.rename(2, "анна"); }), Refusal(RefusalCode::DuplicateName, "анна"));
    // Names are limited to 100 characters; the refusal carries that limit.
    EXPECT_EQ(refusalOf([&] { store.rename(2, std::string(101, 'x')); }), Refusal(RefusalCode::NameTooLong, {}, 100));
    // Current may name only a listed person.
    EXPECT_EQ(refusalOf([&] { store.setCurrent(7); }), Refusal(RefusalCode::NoSuchPerson));
    EXPECT_EQ(store.list().people(), before);
    // A refused change leaves the store's list and the People values unchanged, and creates no
    // subkey 3.
    EXPECT_EQ(valuesOf(root, {"People"}), people);
    EXPECT_EQ(root.subkey("People")->subkey("3")->exists(), false);
}

TEST(PeopleStore, StoreThatCannotBeWrittenLoadsAndRefusesChanges)
{
    MemorySettingsKey root;
    PeopleStore writer(root);
    writer.add("Анна", AnnaInputs);

    // A read-only view of the same key lets the store load but makes every change fail with a
    // std::runtime_error.
    ReadOnlySettingsKey view(root);
    PeopleStore reader(view);
    EXPECT_EQ(namesOf(reader.load()), std::vector<std::string>{"Анна"});
    EXPECT_EQ(messageOf([&] { reader.add("Борис", BorisInputs); }), "Не удалось сохранить список людей.");
    // The failed add leaves the reader's list at one person.
    EXPECT_EQ(reader.list().size(), 1u);

    // Making the root itself read-only refuses the writer's changes too, while loading still
    // works.
    root.setReadOnly(true);
    EXPECT_EQ(messageOf([&] { writer.add("Борис", BorisInputs); }), "Не удалось сохранить список людей.");
    EXPECT_EQ(namesOf(writer.load()), std::vector<std::string>{"Анна"});
}

TEST(PeopleStore, FailedWriteNamesTheValueAndLeavesTheListAsItWas)
{
    MemorySettingsKey root;
    // Makes every write of Order fail. The error names that value, and the list stays empty, so
    // the store's list changes only after the write succeeds.
    root.failWritesOf("Order");
    PeopleStore store(root);
    EXPECT_EQ(messageOf([&] { store.add("Анна", AnnaInputs); }), "Failed to set data for 'Order'");
    EXPECT_EQ(store.list().size(), 0u);
}

// Two stores on one key, each with the list it read before the other changed it.
TEST(PeopleStore, TwoStoresKeepEachOthersPeople)
{
    MemorySettingsKey root;
    PeopleStore first(root);
    PeopleStore second(root);
    first.load();
    second.load();
    EXPECT_EQ(first.add("Анна", AnnaInputs), 1u);
    // The second store was loaded before the first added anyone, yet it is given id 2. Each change
    // therefore starts from what the key now holds.
    EXPECT_EQ(second.add("Борис", BorisInputs), 2u);
    // The first store sees the second's Борис and refuses the name.
    EXPECT_EQ(refusalOf([&] { first.add("борис", AnnaInputs); }), Refusal(RefusalCode::DuplicateName, "борис"));
    first.remove(2);
    second.rename(1, "Аня");
    // The first store's removal of Борис shows in the second store's list after its rename.
    EXPECT_EQ(namesOf(second.list()), std::vector<std::string>{"Аня"});
    EXPECT_EQ(namesOf(first.load()), std::vector<std::string>{"Аня"});
}

// A people change nested in the step that writes the six values: the step's key stays open for
// the writes after it. Read steps may nest in any step; a write nested in a read is refused.
TEST(PeopleStore, ChangeNestedInAnotherStepLeavesItsKeyOpenForTheWritesAfterIt)
{
    MemorySettingsKey root;
    // Inside an open transaction, the people change and the six values share the key. The key
    // stays open for the Extra write that follows.
    ASSERT_TRUE(root.transaction(KeyAccess::Full, [](SettingsKey& open) {
        PeopleStore(open).add("Анна", AnnaInputs);
        saveSettings(open, RecordingFields::changed());
        return open.write("Extra", ValueType::Dword, dword(1));
    }));
    EXPECT_FALSE(root.isOpen());
    // The nested steps add no transactions of their own, and the key is closed once the outer one
    // ends.
    EXPECT_EQ(root.transactions(), 1);
    EXPECT_EQ(root.values().at("Interval").data, dword(45));
    EXPECT_EQ(root.values().at("Extra").data, dword(1));
    EXPECT_EQ(namesOf(PeopleStore(root).load()), std::vector<std::string>{"Анна"});

    bool nestedWrite = true;
    ASSERT_TRUE(root.transaction(KeyAccess::Read, [&](SettingsKey& open) {
        // A write transaction nested in a read one returns false, while a read inside it still
        // loads the list.
        nestedWrite = open.transaction(KeyAccess::Full, [](SettingsKey&) { return true; });
        return PeopleStore(open).load().size() == 1;
    }));
    EXPECT_FALSE(nestedWrite);
    EXPECT_FALSE(root.isOpen());
}

} // namespace
} // namespace zelvano
