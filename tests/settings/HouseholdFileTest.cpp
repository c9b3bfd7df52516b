/*
 * Tests the household file: householdText writes a Household as REGEDIT4 text, readHousehold
 * parses it back, and takeHousehold merges the file's people into a PeopleStore. householdSummary
 * then turns the merge counts into a Russian or English message. A fixture sets up a store and a
 * file whose names match only when case is ignored, to check the AddNew and Replace merges. Other
 * tests damage a parsed RegistryExport before reading it, to check that a bad person is named and
 * left out while unknown keys are ignored. Text that does not start with REGEDIT4 must raise
 * NotASettingsFile.
 */
#include "settings/HouseholdFile.h"

#include "settings/MemorySettingsKey.h"
#include "settings/PeopleStore.h"
#include "settings/RegistryExport.h"
#include "tests/support/StoredBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: the program's sources are compiled as one unit.
namespace zelvano::household_test {
namespace {

// Three different sets of person inputs. The merge tests move them between the list and the file,
// so the set a stored person ends up with shows whose inputs were kept.
const PersonInputs AnnaInputs{DateSerial(29221.75), DateSerial(38203.25), Periods{{230000, 280000, 330000}}};
const PersonInputs BorisInputs{DateSerial(31000.0), DateSerial(38203.5), StandardPeriods};
const PersonInputs VeraInputs{DateSerial(33000.0), DateSerial(38203.0), Periods{{240000, 270000, 340000}}};

// Collects the names in list order, so a comparison checks the order as well as the names.
std::vector<std::string> namesOf(const PeopleList& list)
{
    std::vector<std::string> names;
    for (const Person& person : list.people())
        names.push_back(person.name);
    return names;
}

/// A household with everything a file holds set away from its defaults.
Household sampleHousehold()
{
    Household household;
    // The six values are the interval (45), the birth date, the birth time and the three periods.
    household.values = FieldValues(45, DateSerial(29221.0), DateSerial(38203.75), Periods{{220000, 290000, 320000}});
    // The third argument sets the person's remind flag. Анна takes id 1 and Борис id 2, which is
    // why the checks below expect current 2 and compare 1.
    household.people.add("Анна", AnnaInputs, true);
    household.people.add("Борис", BorisInputs);
    household.people.setCurrent(2);
    household.people.setCompare(1);
    household.marks = {true, false};
    household.inputsReminder = true;
    return household;
}

TEST(HouseholdFile, WhatIsWrittenReadsBackWhole)
{
    const Household written = sampleHousehold();
    const std::string text = householdText(written);
    // The written text must open with the same header line that readHousehold requires.
    ASSERT_TRUE(text.starts_with("REGEDIT4\n"));

    const Household read = readHousehold(text);
    ASSERT_TRUE(read.values);
    EXPECT_EQ(read.values->interval(), 45);
    EXPECT_EQ(read.values->birthDate(), DateSerial(29221.0));
    EXPECT_EQ(read.values->birthTime(), DateSerial(38203.75));
    EXPECT_EQ(read.values->periods(), (Periods{{220000, 290000, 320000}}));
    // People are compared whole, so their ids, inputs and remind flags must all survive the round
    // trip.
    EXPECT_EQ(read.people.people(), written.people.people());
    EXPECT_EQ(read.people.currentId(), 2u);
    EXPECT_EQ(read.people.compareId(), 1u);
    // The id counter is carried through the file too, not only the people.
    EXPECT_EQ(read.people.nextId(), written.people.nextId());
    EXPECT_TRUE(read.damaged.empty());
    EXPECT_EQ(read.marks, (MarkOptions{true, false}));
    EXPECT_TRUE(read.inputsReminder);

    // The store itself reads the file as the desktop's settings.
    std::optional<RegistryExport> parsed = RegistryExport::parse(text);
    ASSERT_TRUE(parsed);
    // The top-level subkeys come in the order People then Options, and each person's subkey is
    // named by their id.
    EXPECT_EQ(parsed->subkeys(""), (std::vector<std::string>{"People", "Options"}));
    EXPECT_EQ(parsed->subkeys("People"), (std::vector<std::string>{"1", "2"}));
}

TEST(HouseholdFile, ADamagedPersonIsLeftOutAndNamedAndUnknownKeysAreIgnored)
{
    std::optional<RegistryExport> file = RegistryExport::parse(householdText(sampleHousehold()));
    ASSERT_TRUE(file);
    // Person 2's FT becomes a string instead of a number, which damages that person.
    ASSERT_TRUE(file->set("People\\2", "FT", ValueType::String, test::Bytes{'x', 0}));
    // An unknown value inside person 1 must not damage her.
    ASSERT_TRUE(file->set("People\\1", "Colour", ValueType::Dword, test::dword(7)));
    ASSERT_TRUE(file->set("Future\\Things", "Count", ValueType::Dword, test::dword(3)));
    // A nine-byte binary Interval cannot be used, so the six values are dropped as a whole.
    ASSERT_TRUE(file->set("Interval", ValueType::Binary, test::Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A section under another software key is appended after the export; the reading ignores it.
    const std::string text = file->text() + "[HKEY_CURRENT_USER\\Software\\Other]\n\"Name\"=\"x\"\n";

    const Household read = readHousehold(text);
    EXPECT_EQ(namesOf(read.people), std::vector<std::string>{"Анна"});
    EXPECT_EQ(read.damaged, std::vector<std::string>{"2"});
    // Compare still points at Анна (id 1) because she was read, even though the current person (2)
    // was left out.
    EXPECT_EQ(read.people.compareId(), 1u);
    EXPECT_FALSE(read.values); // one of the six cannot be used: the page keeps its own
    EXPECT_EQ(read.marks, (MarkOptions{true, false}));

    // Taken in, the summary names it.
    MemorySettingsKey root;
    PeopleStore store(root);
    const HouseholdSummary summary = takeHousehold(store, read, HouseholdMerge::AddNew);
    EXPECT_EQ(summary.damaged, std::vector<std::string>{"2"});
    EXPECT_EQ(householdSummary(summary, Language::Russian),
              "Добавлено людей: 1. В файле не удалось прочитать: People\\2.");
}

TEST(HouseholdFile, TextNotInTheFormatIsRefusedInEitherLanguage)
{
    // The inputs are a header of another registry-export format, empty text, and binary bytes.
    // With no language given, the refusal is in Russian.
    for (const std::string_view text : {std::string_view("Windows Registry Editor Version 5.00\r\n"),
                                        std::string_view(""), std::string_view("\x89PNG\r\n")}) {
        try {
            readHousehold(text);
            // This line is reached only if readHousehold did not throw.
            ADD_FAILURE() << "read: " << text;
        } catch (const NotASettingsFile& refusal) {
            EXPECT_STREQ(refusal.what(), "В файле нет настроек Zelvano: он не начинается со строки REGEDIT4.");
        }
    }
    try {
        readHousehold("<html>", Language::English);
        ADD_FAILURE() << "read";
    } catch (const NotASettingsFile& refusal) {
        EXPECT_STREQ(refusal.what(), "The file holds no Zelvano settings: it does not start with the line REGEDIT4.");
    }
}

/// A store holding Анна (1) and Вера (3), Борис (2) deleted; the file names АННА, Борис and a second борис.
class HouseholdMergeTest : public ::testing::Test {
protected:
    // After these steps the store holds ids 1 and 3, so its next id is 4. In the file, АННА
    // carries Борис's inputs and Борис carries Вера's, both with remind set.
    HouseholdMergeTest()
    {
        m_store.add("Анна", AnnaInputs);
        m_store.add("Борис", BorisInputs);
        m_store.add("Вера", VeraInputs);
        m_store.remove(2);
        m_store.setCurrent(1);
        m_file.people.add("АННА", BorisInputs, true);
        m_file.people.add("Борис", VeraInputs, true);
        // Only a hand-edited file holds two alike names; the reading keeps both.
        Person namesake;
        // Id 9 matches neither of the file's other people.
        namesake.id = 9;
        namesake.name = "борис";
        m_file.people.restore(namesake);
    }

    MemorySettingsKey m_root;
    PeopleStore m_store{m_root};
    Household m_file;
};

TEST_F(HouseholdMergeTest, AddNewAppendsTheNamesNotInTheListUnderNewIds)
{
    const int transactions = m_root.transactions();
    // Worked through: АННА matches Анна when case is ignored, so she is skipped. Борис is no
    // longer listed, so he is added under id 4. борис then matches the Борис just added. This
    // gives added 1 and alreadyListed 2.
    const HouseholdSummary summary = takeHousehold(m_store, m_file, HouseholdMerge::AddNew);
    // The whole merge is written in a single transaction.
    EXPECT_EQ(m_root.transactions(), transactions + 1);

    const PeopleList stored = PeopleStore(m_root).load();
    EXPECT_EQ(namesOf(stored), (std::vector<std::string>{"Анна", "Вера", "Борис"}));
    EXPECT_EQ(stored.people()[0].inputs(), AnnaInputs); // the list's own Анна stays as she was
    EXPECT_FALSE(stored.people()[0].remind);
    const Person& boris = stored.people()[2];
    EXPECT_EQ(boris.id, 4u); // 2 was Борис's before, and is never handed out again
    EXPECT_EQ(boris.inputs(), VeraInputs);
    EXPECT_TRUE(boris.remind);
    EXPECT_EQ(stored.currentId(), 1u);
    EXPECT_EQ(summary.added, 1u);
    EXPECT_EQ(summary.alreadyListed, 2u);
    EXPECT_EQ(summary.removed, 0u);
    EXPECT_EQ(householdSummary(summary, Language::Russian),
              "Добавлено людей: 1. Пропущено людей: 2 (уже в списке: 2).");
    EXPECT_EQ(householdSummary(summary, Language::English),
              "People added: 1. People skipped: 2 (already in the list: 2).");
}

// Replace drops the list's Анна and Вера (removed 2). It adds АННА and Борис under ids 4 and 5,
// after the store's earlier ids. It skips борис as a match for the file's own Борис.
TEST_F(HouseholdMergeTest, ReplaceMakesTheFilesPeopleTheListUnderNewIds)
{
    const int transactions = m_root.transactions();
    const HouseholdSummary summary = takeHousehold(m_store, m_file, HouseholdMerge::Replace);
    EXPECT_EQ(m_root.transactions(), transactions + 1);

    const PeopleList stored = PeopleStore(m_root).load();
    EXPECT_EQ(namesOf(stored), (std::vector<std::string>{"АННА", "Борис"}));
    EXPECT_EQ(stored.people()[0].id, 4u);
    EXPECT_EQ(stored.people()[1].id, 5u);
    for (const Person& person : stored.people())
        EXPECT_TRUE(person.remind) << person.name;
    EXPECT_EQ(stored.people()[0].inputs(), BorisInputs);
    // The current person (1) was removed, so no one is current.
    EXPECT_EQ(stored.currentId(), 0u);
    // The subkeys of removed people are deleted from the key, not only from the list.
    EXPECT_FALSE(m_root.subkey("People")->subkey("1")->exists());
    EXPECT_EQ(summary.removed, 2u);
    EXPECT_EQ(householdSummary(summary, Language::Russian),
              "Добавлено людей: 2. Убрано из списка людей: 2. Пропущено людей: 1 (уже в списке: 1).");
    EXPECT_EQ(householdSummary(summary, Language::English),
              "People added: 2. People removed from the list: 2. People skipped: 1 (already in the list: 1).");
}

TEST(HouseholdFile, TheSummaryCountsRefusedNamesAndNamesAFewDamagedOnes)
{
    HouseholdSummary summary;
    summary.alreadyListed = 1;
    summary.refused = 2;
    // Worked through: skipped is alreadyListed plus refused, 1 + 2 = 3. Of the seven damaged ids
    // the summary names the first five and counts the remaining 2.
    summary.damaged = {"3", "4", "5", "6", "7", "8", "9"};
    EXPECT_EQ(householdSummary(summary, Language::Russian),
              "Добавлено людей: 0. Пропущено людей: 3 (уже в списке: 1, с недопустимым именем: 2). В файле не "
              "удалось прочитать: People\\3, People\\4, People\\5, People\\6, People\\7 и ещё 2.");
    EXPECT_EQ(householdSummary(summary, Language::English),
              "People added: 0. People skipped: 3 (already in the list: 1, with a name not allowed: 2). Could not be "
              "read in the file: People\\3, People\\4, People\\5, People\\6, People\\7 and 2 more.");
}

} // namespace
} // namespace zelvano::household_test
