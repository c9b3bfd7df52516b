/*
 * Exercises UnstoredEdits, which keeps inputs typed for a person beside the inputs they were typed
 * against, keyed by person id. hold records or clears an edit, against lists the held edits with
 * their base taken from a given PeopleList, and rebase carries the held edits onto a newly stored
 * list. Rebasing drops edits that a written step already stored and edits of people no longer in
 * the list.
 */
#include "people/UnstoredEdits.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

const PersonInputs Mama{DateSerial(31121.0), DateSerial(38203.25), StandardPeriods};
const PersonInputs Sveta{DateSerial(24000.0), DateSerial(38203.5), StandardPeriods};

// Copies inputs with only the birth date changed, so a test can make an edit that differs in one
// field.
PersonInputs dated(double date, PersonInputs inputs = Mama)
{
    inputs.birthDate = DateSerial(date);
    return inputs;
}

// Builds the two-person list the tests refer to by ids 1 and 2.
PeopleList listOf(const PersonInputs& mama, const PersonInputs& sveta)
{
    PeopleList list;
    list.add("Мама", mama);
    list.add("Тётя Света", sveta);
    return list;
}

TEST(UnstoredEdits, OnlyWhatDiffersFromTheKnownInputsIsAnEdit)
{
    const PeopleList known = listOf(Mama, Sveta);
    UnstoredEdits edits;
    // Inputs equal to their base are no edit, so nothing is held.
    edits.hold(1, Mama, Mama);
    EXPECT_TRUE(edits.empty());
    edits.hold(1, Mama, dated(31122.0));
    ASSERT_EQ(edits.against(known).size(), 1u);
    EXPECT_EQ(edits.against(known)[0].base, Mama);
    EXPECT_EQ(edits.against(known)[0].mine, dated(31122.0));
    edits.hold(1, Mama, Mama); // typed back as it was
    EXPECT_TRUE(edits.empty());
}

TEST(UnstoredEdits, AStoredEditIsDroppedAndALaterOneStaysAgainstTheNewReading)
{
    const PeopleList known = listOf(Mama, Sveta);
    UnstoredEdits edits;
    edits.hold(1, Mama, dated(31122.0));
    const std::vector<InputsEdit> step = edits.against(known);
    // Held after the step was taken, so rebase must keep it even though the step wrote an older
    // date for the same person.
    edits.hold(1, Mama, dated(31123.0)); // typed while the step was writing
    edits.hold(2, Sveta, dated(24001.0, Sveta));
    const PeopleList stored = listOf(dated(31122.0), Sveta);
    // Moves from the list the edits were made against to the stored one, given the written step;
    // person 1's edit now stands against 31122.0.
    edits.rebase(known, stored, step);
    ASSERT_NE(edits.find(1), nullptr);
    EXPECT_EQ(*edits.find(1), dated(31123.0));
    EXPECT_EQ(edits.against(stored)[0].base, dated(31122.0));
    ASSERT_NE(edits.find(2), nullptr); // never in a step: still to store

    // Once the stored list matches every held edit, passing those edits as the step leaves nothing
    // held.
    edits.rebase(stored, listOf(dated(31123.0), dated(24001.0, Sveta)), edits.against(stored));
    EXPECT_TRUE(edits.empty());
}

TEST(UnstoredEdits, AnotherCopysChangeIsTakenUpAndARemovedPersonsEditDropped)
{
    const PeopleList known = listOf(Mama, Sveta);
    UnstoredEdits edits;
    PersonInputs retimed = Mama;
    retimed.birthTime = DateSerial(38203.75);
    edits.hold(1, Mama, retimed);
    edits.hold(2, Sveta, dated(24001.0, Sveta));

    PeopleList stored;
    stored.add("Мама", dated(31122.0)); // corrected elsewhere; Света removed elsewhere
    // No step was written: the stored list differs from known only by changes made elsewhere.
    edits.rebase(known, stored, {});
    // Both changes merge, the date from the other copy and the time from the held edit, because
    // each touched a different field.
    PersonInputs both = dated(31122.0);
    both.birthTime = retimed.birthTime;
    ASSERT_NE(edits.find(1), nullptr);
    EXPECT_EQ(*edits.find(1), both);
    // Person 2 is gone from the stored list, so the edit is dropped and does not bring the person
    // back.
    EXPECT_EQ(edits.find(2), nullptr);
}

} // namespace
} // namespace zelvano
