/*
 * Parameterised test of mergedInputs. It takes what another copy stored, what this copy read when
 * it started, and what this copy holds now. Each field this copy changed since its read wins. Each
 * field it left alone takes the stored value. Every row is built from Read by changing single
 * fields, so each row isolates one case of that rule.
 */
#include "people/InputsMerge.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

// The inputs this copy read. A field of mine that equals the one here counts as unchanged.
const PersonInputs Read{DateSerial(31121.0), DateSerial(38203.25), StandardPeriods};

// The parameter is taken by value, so each helper returns a changed copy and Read itself is never
// altered.
PersonInputs withDate(PersonInputs inputs, double date)
{
    inputs.birthDate = DateSerial(date);
    return inputs;
}

PersonInputs withTime(PersonInputs inputs, double time)
{
    inputs.birthTime = DateSerial(time);
    return inputs;
}

PersonInputs withPeriod(PersonInputs inputs, CycleKind kind, PeriodUnits period)
{
    inputs.periods[kind] = period;
    return inputs;
}

// what names the row in the failure message, because the parameter values themselves print poorly.
struct MergeRow {
    const char* what;
    PersonInputs stored;
    PersonInputs mine;
    PersonInputs expected;
};

class InputsMerge : public ::testing::TestWithParam<MergeRow> {};

TEST_P(InputsMerge, KeepsWhatThisCopyChangedAndTakesTheRestAsStored)
{
    const MergeRow& row = GetParam();
    // A row with mine equal to Read yields stored whole, even where stored moved on: "only
    // looked", "a change undone".
    EXPECT_EQ(mergedInputs(row.stored, Read, row.mine), row.expected) << row.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PersonInputs, InputsMerge, ::testing::Values(
    MergeRow{"only looked: another copy's correction stays",
             withDate(Read, 31122.0), Read, withDate(Read, 31122.0)},
    MergeRow{"this copy's correction is stored",
             Read, withDate(Read, 31123.0), withDate(Read, 31123.0)},
    MergeRow{"both changed the date: this copy's, written last, wins",
             withDate(Read, 31122.0), withDate(Read, 31123.0), withDate(Read, 31123.0)},
    MergeRow{"different values of one person: both kept",
             withTime(Read, 38203.5), withPeriod(Read, CycleKind::Emotional, 280001),
             withPeriod(withTime(Read, 38203.5), CycleKind::Emotional, 280001)},
    MergeRow{"each period on its own",
             withPeriod(Read, CycleKind::Physical, 230001), withPeriod(Read, CycleKind::Intellectual, 330002),
             withPeriod(withPeriod(Read, CycleKind::Physical, 230001), CycleKind::Intellectual, 330002)},
    MergeRow{"a change undone is no change",
             withTime(Read, 38203.75), Read, withTime(Read, 38203.75)}));
// clang-format on

} // namespace
} // namespace zelvano
