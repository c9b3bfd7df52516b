#include "ui/PeriodText.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

struct Shown {
    PeriodUnits period;
    const char* text;
    friend void PrintTo(const Shown& s, std::ostream* out) { *out << s.period; }
};

class PeriodTextFormat : public ::testing::TestWithParam<Shown> {};

TEST_P(PeriodTextFormat, PadsBothPartsAndReadsBack)
{
    const QString text = formatPeriodText(GetParam().period);
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(parsePeriodText(text), std::min(GetParam().period, MaxPeriod));
}

INSTANTIATE_TEST_SUITE_P(Periods, PeriodTextFormat,
                         ::testing::Values(Shown{236884, "23.6884"}, Shown{230500, "23.0500"}, Shown{95000, "09.5000"},
                                           Shown{5000, "00.5000"}, Shown{999999, "99.9999"},
                                           // More integer digits than the field holds.
                                           Shown{1234567, "99.9999"}));

struct Read {
    const char* text;
    std::optional<PeriodUnits> period;
    friend void PrintTo(const Read& r, std::ostream* out) { *out << '"' << r.text << '"'; }
};

class PeriodTextParse : public ::testing::TestWithParam<Read> {};

TEST_P(PeriodTextParse, ReadsOnlyWholeNumbersWithinTheBounds)
{
    EXPECT_EQ(parsePeriodText(QString::fromLatin1(GetParam().text)), GetParam().period) << GetParam().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, PeriodTextParse, ::testing::Values(
    Read{"23.6884", 236884},
    Read{" 3.6884", 36884},       // leading blanks are skipped
    Read{"  .6884", 6884},
    Read{"00.5000", 5000},        // both bounds are included
    Read{"99.9999", 999999},
    Read{"00.4999", std::nullopt},
    Read{"2 .6884", std::nullopt}, // a blank after the start
    Read{"23.68 4", std::nullopt},
    Read{"23.688 ", std::nullopt},
    Read{"  .    ", std::nullopt},
    Read{"       ", std::nullopt},
    Read{"00.0000", std::nullopt},
    Read{"7", 70000},             // no point: whole days
    Read{"12.", 120000},
    Read{"1.2.3", std::nullopt},
    Read{"-1.0000", std::nullopt},
    Read{"1.00000", std::nullopt} // finer than the field's four places
));
// clang-format on

} // namespace
} // namespace zelvano
