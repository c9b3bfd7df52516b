/*
 * Tests the people list's rules for ids, names, roles, ordering and restoring. The fixture adds
 * three people and sets the current and compared roles. The refused helper runs a change that must
 * fail. It returns the refusal and also checks that the people and the three ids are exactly as
 * before. Further tests cover batch adding and how often names are folded, moves to each position,
 * and restoring ids up to the largest one.
 */
#include "people/PeopleList.h"
#include "tests/support/RefusalOf.h"

#include "people/PersonName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zelvano {
namespace {

// One set of inputs shared by every person, so a test can compare any person's inputs with it.
const PersonInputs Inputs{DateSerial(29000.5), DateSerial(0.25), Periods{{230000, 280000, 330000}}};

std::vector<std::string> namesOf(const PeopleList& list)
{
    std::vector<std::string> names;
    for (const Person& person : list.people())
        names.push_back(person.name);
    return names;
}

// Anna, Boris, Vera with ids 1, 2, 3; Boris current, Vera compared.
class PeopleListTest : public ::testing::Test {
protected:
    PeopleListTest()
    {
        list.add("Анна", Inputs);
        // The third argument sets remind, which the first test reads back: true for Борис, false
        // for Анна.
        list.add("Борис", Inputs, true);
        list.add("Вера", Inputs);
        list.setCurrent(2);
        list.setCompare(3);
    }

    // Runs a refused change: the refusal, and the list must not have changed at all.
    template <typename Change> std::optional<Refusal> refused(Change&& change)
    {
        const std::vector<Person> people = list.people();
        // nextId is snapshotted as well, so a refused add cannot use up an id unseen.
        const auto ids = std::vector<std::uint32_t>{list.nextId(), list.currentId(), list.compareId()};
        std::optional<Refusal> refusal = refusalOf(std::forward<Change>(change));
        EXPECT_EQ(list.people(), people);
        EXPECT_EQ((std::vector<std::uint32_t>{list.nextId(), list.currentId(), list.compareId()}), ids);
        return refusal;
    }

    PeopleList list;
};

// Id 3 is removed and the next add still gets 4: ids are not reused. Its padded name is trimmed.
TEST_F(PeopleListTest, AddGivesNewIdsNeverReusedAndKeepsEachPersonsInputs)
{
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Анна", "Борис", "Вера"}));
    EXPECT_EQ(list.find(2)->inputs(), Inputs);
    EXPECT_TRUE(list.find(2)->remind);
    EXPECT_FALSE(list.find(1)->remind);
    list.remove(3);
    EXPECT_EQ(list.add("  Галина ", Inputs), 4u);
    EXPECT_EQ(list.find(4)->name, "Галина");
    EXPECT_EQ(list.find(3), nullptr);
    EXPECT_EQ(list.nextId(), 5u);
}

// Duplicates are found regardless of letter case. A blank name counts as empty. Id 9 and id 0
// belong to no one. A restore with a taken id is refused, and the refusal carries that id.
TEST_F(PeopleListTest, RefusedChangesChangeNothing)
{
    EXPECT_EQ(refused([&] { list.add("АННА", Inputs); }), Refusal(RefusalCode::DuplicateName, "АННА"));
    EXPECT_EQ(refused([&] { list.add(" ", Inputs); }), Refusal(RefusalCode::EmptyName));
    EXPECT_EQ(refused([&] { list.rename(1, "борис"); }), Refusal(RefusalCode::DuplicateName, "борис"));
    EXPECT_EQ(refused([&] { list.rename(1, "А\nБ"); }), Refusal(RefusalCode::ControlCharacter));
    EXPECT_EQ(refused([&] { list.rename(9, "Кто-то"); }), Refusal(RefusalCode::NoSuchPerson));
    EXPECT_EQ(refused([&] { list.remove(9); }), Refusal(RefusalCode::NoSuchPerson));
    EXPECT_EQ(refused([&] { list.move(0, 1); }), Refusal(RefusalCode::NoSuchPerson));
    EXPECT_EQ(refused([&] { list.setCurrent(9); }), Refusal(RefusalCode::NoSuchPerson));
    EXPECT_EQ(refused([&] { list.setCompare(9); }), Refusal(RefusalCode::NoSuchPerson));
    EXPECT_EQ(refused([&] { list.setInputs(9, {}); }), Refusal(RefusalCode::NoSuchPerson));
    EXPECT_EQ(refused([&] { list.restore(Person{2, "Дубль"}); }), Refusal(RefusalCode::DuplicateId, {}, 2));
}

// Renaming may change only the case of a person's own name. Lookup by name ignores case, and the
// old name is no longer found.
TEST_F(PeopleListTest, RenameKeepsTheIdAndMayChangeOnlyTheCaseOfTheOwnName)
{
    list.rename(2, "БОРИС");
    list.rename(1, " Аня ");
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Аня", "БОРИС", "Вера"}));
    EXPECT_EQ(list.findByName("борис")->id, 2u);
    EXPECT_EQ(list.findByName("Анна"), nullptr);
}

// Removing the compared person clears compare to 0 but keeps current. Removing the current person
// clears current but keeps compare.
TEST_F(PeopleListTest, RemovingTheCurrentOrComparedPersonEndsThatRole)
{
    list.remove(3);
    EXPECT_EQ(list.currentId(), 2u);
    EXPECT_EQ(list.compareId(), 0u);
    list.setCompare(1);
    list.remove(2);
    EXPECT_EQ(list.currentId(), 0u);
    EXPECT_EQ(list.compareId(), 1u);
}

// A person is never compared with themselves, whichever of the two roles is set last.
TEST_F(PeopleListTest, ComparingWithTheCurrentPersonEndsTheComparison)
{
    list.setCompare(2);
    EXPECT_EQ(list.compareId(), 0u);
    list.setCompare(3);
    list.setCurrent(3);
    EXPECT_EQ(list.currentId(), 3u);
    EXPECT_EQ(list.compareId(), 0u);
}

// "ГОСТЬ 7" matches a guest added earlier in the same batch, and " анна " matches Анна, so both
// are already listed. The name with \x01 is refused before any folding. That gives 3 listed names
// plus 202 cards folded. The 200 added take ids 4 to 203.
TEST_F(PeopleListTest, AddNewFoldsEachNameOnceAndLeavesOutListedAndRefusedOnes)
{
    std::size_t foldings = 0;
    const NameFolding counted = [&](std::string_view name) {
        ++foldings;
        return foldedPersonName(name);
    };
    std::vector<NewPerson> cards;
    for (int i = 0; i < 200; ++i)
        cards.push_back({"Гость " + std::to_string(i), Inputs});
    cards.push_back({"ГОСТЬ 7", Inputs});
    cards.push_back({" анна ", Inputs});
    cards.push_back({"Гость\x01", Inputs});
    const AddedPeople added = list.addNew(cards, counted);
    EXPECT_EQ(added.added, 200u);
    EXPECT_EQ(added.alreadyListed, 2u);
    EXPECT_EQ(added.refused, 1u);
    // The three listed names once each, then each card's name that passed the rules once:
    // a card costs the same whether the list holds three people or thousands.
    EXPECT_EQ(foldings, 3u + 202u);
    EXPECT_EQ(list.size(), 203u);
    EXPECT_EQ(list.people().back().name, "Гость 199");
    EXPECT_EQ(list.people().back().id, 203u);
    EXPECT_EQ(list.nextId(), 204u);
}

struct MoveCase {
    // The person to move and the position they end at; the names are the whole list expected
    // afterwards.
    std::uint32_t id;
    std::size_t index;
    std::vector<std::string> names;
};

class PeopleListMove : public PeopleListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PeopleListMove, MovesOnePersonAndKeepsTheOthersInOrder)
{
    // Глеб gets id 4, so every case starts from four people.
    list.add("Глеб", Inputs);
    list.move(GetParam().id, GetParam().index);
    EXPECT_EQ(namesOf(list), GetParam().names);
}

// The index is the final position: Вера to 1 gives Анна, Вера, Борис. Moving to the current place
// changes nothing, and an index past the end puts the person last.
INSTANTIATE_TEST_SUITE_P(PeopleList, PeopleListMove,
                         ::testing::Values(MoveCase{1, 2, {"Борис", "Вера", "Анна", "Глеб"}},
                                           MoveCase{4, 0, {"Глеб", "Анна", "Борис", "Вера"}},
                                           MoveCase{2, 2, {"Анна", "Вера", "Борис", "Глеб"}},
                                           MoveCase{3, 1, {"Анна", "Вера", "Борис", "Глеб"}},
                                           MoveCase{2, 1, {"Анна", "Борис", "Вера", "Глеб"}},
                                           MoveCase{1, 99, {"Борис", "Вера", "Глеб", "Анна"}}));

TEST(PeopleList, RestoreKeepsIdsAndMovesTheNextIdPastThem)
{
    PeopleList list;
    // The leading space and the no-break space at the end are both trimmed.
    list.restore(Person{7, " Анна\u00a0", Inputs.birthDate, Inputs.birthTime, Inputs.periods, true});
    list.restore(Person{3, "Борис"});
    // Restoring ids in any order leaves nextId one past the highest, 7 + 1.
    EXPECT_EQ(list.nextId(), 8u);
    EXPECT_EQ(list.find(7)->name, "Анна");
    EXPECT_TRUE(list.find(7)->remind);
    // raiseNextId only raises: 5 is below 8 and changes nothing, while 20 makes the next add take
    // 20.
    list.raiseNextId(5);
    EXPECT_EQ(list.nextId(), 8u);
    list.raiseNextId(20);
    EXPECT_EQ(list.add("Вера", Inputs), 20u);
    EXPECT_THROW(list.restore(Person{0, "Никто"}), Refusal);
    EXPECT_THROW(list.restore(Person{30, ""}), Refusal);

    // The last id may be restored, but is never handed out: the counter has run out, and the
    // lowest id no one holds, reserved ones included, is taken from then on.
    list.restore(Person{0xffffffffu, "Последний"});
    // With nextId stuck at the top, add takes the lowest free id. Id 1 is reserved, so 2 goes.
    // Removing 3 frees it for the next add, then comes 4.
    list.reserveId(1);
    EXPECT_EQ(list.nextId(), 0xffffffffu);
    EXPECT_EQ(list.add("Ещё", Inputs), 2u);
    list.remove(3);
    EXPECT_EQ(list.add("Глеб", Inputs), 3u);
    EXPECT_EQ(list.add("Дина", Inputs), 4u);
    EXPECT_EQ(list.nextId(), 0xffffffffu);
}

} // namespace
} // namespace zelvano
