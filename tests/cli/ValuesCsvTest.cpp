/*
 * Tests the CSV export of chart values. csvField's quoting is checked case by case. valuesCsv's
 * output is split by a strict CRLF parser and checked row by row against dayReadout, once for each
 * parameter case and once for each of two locales. The locale test relies on ScopedLocale putting
 * the process locale back after each scope.
 */
#include "chart/ValuesCsv.h"

#include "chart/ChartRenderer.h"
#include "chart/Readout.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>
#include <vector>

namespace zelvano {
namespace {

TEST(CsvField, QuotesOnlyWhatRfc4180Requires)
{
    // Plain and empty fields come back unquoted. A comma, a quote or a line break puts the field
    // in quotes, and inner quotes are doubled: say "hi" becomes "say ""hi""".
    EXPECT_EQ(csvField("physical"), "physical");
    EXPECT_EQ(csvField(""), "");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
    EXPECT_EQ(csvField("line\nfeed"), "\"line\nfeed\"");
}

/// The records of a CSV text without quoted fields, each line required to end in CRLF.
std::vector<std::vector<std::string>> records(const std::string& csv)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    // An empty text gives no rows. Otherwise each pass takes one line and steps past its CRLF.
    while (start < csv.size()) {
        const std::size_t end = csv.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CRLF";
        // Without this, the search would restart from npos and the loop would never end.
        if (end == std::string::npos)
            break;
        const std::string line = csv.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a bare line feed";
        std::vector<std::string> fields;
        std::stringstream in(line);
        // getline drops a trailing empty field, so "a," yields only ["a"]. Such a row would fail
        // the size check in the test.
        for (std::string field; std::getline(in, field, ',');)
            fields.push_back(field);
        rows.push_back(fields);
        start = end + 2;
    }
    return rows;
}

// Born at 07:45 so that crossings fall inside days; periods off the standard ones; a start
// before 1899-12-30 to cross the negative dates as well.
struct CsvCase {
    const char* name;
    ChartInputs inputs;
    friend void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }
};

class ValuesCsvTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(ValuesCsvTest, RowsAndCriticalFlagsAreTheReadoutCores)
{
    const ChartInputs& inputs = GetParam().inputs;
    const auto rows = records(valuesCsv(inputs));
    // One header row plus one row per day, so 45 days give 46 rows.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(inputs.days) + 1);
    std::vector<std::string> header{"date",
                                    "physical",
                                    "emotional",
                                    "intellectual",
                                    "physical critical",
                                    "emotional critical",
                                    "intellectual critical"};
    // Each person's six columns: the first person's, then a compared person's.
    std::vector<Biorhythm> models{{inputs.birthDate, inputs.birthTime, inputs.startDate, inputs.periods}};
    if (const auto& other = inputs.comparison) {
        header.insert(header.end(), {"physical 2", "emotional 2", "intellectual 2", "physical critical 2",
                                     "emotional critical 2", "intellectual critical 2"});
        // The compared person starts on the first person's start date, so both share the one date
        // column.
        models.emplace_back(other->birthDate, other->birthTime, inputs.startDate, other->periods);
    }
    EXPECT_EQ(rows[0], header);

    // Counts, for each person, the days on which any cycle is critical. The check at the end
    // requires each count to be above zero, so every case shows at least one "1" flag.
    std::vector<int> criticalDays(models.size());
    for (int day = 0; day < inputs.days; ++day) {
        const auto& row = rows[static_cast<std::size_t>(day) + 1];
        ASSERT_EQ(row.size(), header.size());
        const CalendarDate date = inputs.startDate.addDays(day).calendarDate();
        char iso[16];
        // Zero-padded ISO form, for example 2026-01-01.
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.year, date.month, date.day);
        EXPECT_EQ(row[0], iso);
        for (std::size_t person = 0; person < models.size(); ++person) {
            const DayReadout readout = dayReadout(models[person], day);
            // Person 0 fills columns 1 to 6 and person 1 fills columns 7 to 12. In each group the
            // three values come first, then the three flags.
            const std::size_t first = 1 + 6 * person;
            for (std::size_t k = 0; k < 3; ++k) {
                // The printed value must be within 5e-7 of the cycle's value at the start of the
                // day.
                EXPECT_NEAR(std::stold(row[first + k]), static_cast<long double>(readout.atStart.cycles[k].value),
                            5e-7L)
                    << iso;
                EXPECT_EQ(row[first + 3 + k], readout.isCritical(AllCycles[k]) ? "1" : "0") << iso;
            }
            criticalDays[person] += readout.criticalCycles > 0;
        }
    }
    for (const int days : criticalDays)
        EXPECT_GT(days, 0);
}

// Takes the inputs by value and returns the copy with the comparison set. This lets a case be
// built inside the instantiation list.
ChartInputs compared(ChartInputs inputs, const Comparison& comparison)
{
    inputs.comparison = comparison;
    return inputs;
}

/// Sets the process's locale for one scope, as a program's setlocale(LC_ALL, "") would.
class ScopedLocale {
public:
    // The name returned by setlocale is copied at once, because the next setlocale call may
    // overwrite the buffer it points to.
    explicit ScopedLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        // Stays false when the locale is not installed, and the test refuses to run on without it.
        m_set = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    // Copies are deleted so that the previous locale is restored exactly once.
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool isSet() const { return m_set; }

private:
    std::string m_previous;
    bool m_set = false;
};

// A locale whose decimal separator is a comma must not turn the values into "-0,800315".
TEST(ValuesCsv, NumbersHaveADecimalPointInEveryLocale)
{
    const ChartInputs inputs{20, DateSerial::fromDate(1990, 3, 15), DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                             DateSerial::fromDate(2026, 1, 1), StandardPeriods};
    // The reference is made in the locale the program starts in, which is "C" unless changed.
    const std::string inC = valuesCsv(inputs);
    // Without a decimal point in the reference, equal outputs would prove nothing about the
    // separator.
    ASSERT_NE(inC.find("0."), std::string::npos);
    for (const char* name : {"ru_RU.UTF-8", "en_US.UTF-8"}) {
        const ScopedLocale locale(name);
        ASSERT_TRUE(locale.isSet()) << "the locale " << name << " is missing: generate it (scripts/install-deps)";
        // Whatever the locale's separator, the output must be byte for byte the "C" output.
        EXPECT_EQ(valuesCsv(inputs), inC) << name;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Charts, ValuesCsvTest, ::testing::Values(
    CsvCase{"StandardPeriods", {45, DateSerial::fromDate(1990, 3, 15), DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                                DateSerial::fromDate(2026, 1, 1), StandardPeriods}},
    CsvCase{"ShortPeriodsOverTheYearEnd", {366, DateSerial::fromDate(1970, 1, 1), DateSerial::fromDateTime(2004, 8, 4, 23, 59, 59),
                                           DateSerial::fromDate(2023, 12, 1), Periods{{5000, 77777, 999999}}}},
    CsvCase{"BeforeTheEpoch", {10, DateSerial::fromDate(1850, 6, 1), DateSerial::fromDateTime(2004, 8, 4, 12, 0, 0),
                               DateSerial::fromDate(1899, 12, 25), StandardPeriods}},
    // The second person with periods of their own, born at another time of day.
    CsvCase{"Compared", compared({40, DateSerial::fromDate(1990, 3, 15), DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                                  DateSerial::fromDate(2026, 1, 1), StandardPeriods},
                                 {DateSerial::fromDate(1988, 11, 30), DateSerial::fromDateTime(2004, 8, 4, 21, 10, 0),
                                  Periods{{50000, 123456, 999999}}, "Анна", ""})}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zelvano
