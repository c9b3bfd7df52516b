#include "cli/CriticalCalendar.h"

#include "chart/ChartRenderer.h"
#include "chart/CriticalDays.h"
#include "chart/CycleNames.h"
#include "chart/ICalendarText.h"
#include "chart/Readout.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelvano {
namespace {

constexpr std::time_t Stamp = 1'767'225'600; // 2026-01-01 00:00 UTC

/// The content lines of an iCalendar text: every physical line ends in CRLF and holds at most
/// 75 octets; a line that starts with a blank continues the one before (RFC 5545, 3.1).
std::vector<std::string> contentLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CRLF";
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF in: " << line;
        EXPECT_LE(line.size(), 75U) << line;
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            EXPECT_FALSE(lines.empty());
            if (!lines.empty())
                lines.back() += line.substr(1);
        } else {
            lines.push_back(line);
        }
        start = end + 2;
    }
    return lines;
}

struct Event {
    std::map<std::string, std::string> properties; ///< name with parameters -> value
};

std::vector<Event> eventsOf(const std::vector<std::string>& lines)
{
    std::vector<Event> events;
    bool inEvent = false;
    for (const std::string& line : lines) {
        if (line == "BEGIN:VEVENT") {
            events.emplace_back();
            inEvent = true;
        } else if (line == "END:VEVENT") {
            inEvent = false;
        } else if (inEvent) {
            const std::size_t colon = line.find(':');
            EXPECT_NE(colon, std::string::npos) << line;
            events.back().properties[line.substr(0, colon)] = line.substr(colon + 1);
        }
    }
    return events;
}

/// A TEXT value with RFC 5545's escapes undone: \\, \; \, and \n.
std::string unescapedText(const std::string& value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            text += next == 'n' || next == 'N' ? '\n' : next;
        } else {
            text += value[i];
        }
    }
    return text;
}

std::string basicDate(std::int64_t dayNumber)
{
    const CalendarDate d = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

/// Each crossing of the day as the summary names it.
std::string expectedSummary(const DayReadout& day)
{
    std::string summary = "Critical day:";
    for (std::size_t i = 0; i < day.crossings.size(); ++i) {
        const Crossing& c = day.crossings[i];
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", c.minute / 60, c.minute % 60);
        summary +=
            (i == 0 ? " " : ", ") + std::string(englishName(c.cycle)) + (c.upward ? " rising " : " falling ") + time;
    }
    return summary;
}

// English summaries: the checks below name the cycles as the command line does.
const ChartInputs Sample{120,
                         DateSerial::fromDate(1990, 3, 15),
                         DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                         DateSerial::fromDate(2026, 1, 1),
                         StandardPeriods,
                         {},
                         Language::English};

constexpr std::int64_t LastDay = 2958465; // 9999-12-31, the last a DATE value can name

struct CalendarCase {
    const char* name;
    ChartInputs inputs;
    friend void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }
};

class CriticalCalendarDays : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CriticalCalendarDays, EventsAreTheFindersDaysWithCrlfAndFolding)
{
    const ChartInputs& inputs = GetParam().inputs;
    const std::string text = criticalCalendar(inputs, Stamp);
    const std::vector<std::string> lines = contentLines(text);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "VERSION:2.0"), lines.end());
    EXPECT_NE(text.find("\r\n "), std::string::npos) << "the long UIDs are folded";

    const Biorhythm model(inputs.birthDate, inputs.birthTime, inputs.startDate, inputs.periods);
    std::vector<std::int64_t> finderDays;
    for (auto day = findCriticalDay(model, -1, SearchDirection::Forward, CriticalKind::Single);
         day && *day < inputs.days; day = findCriticalDay(model, *day, SearchDirection::Forward, CriticalKind::Single))
        if (model.startDay() + *day <= LastDay)
            finderDays.push_back(*day);
    ASSERT_GT(finderDays.size(), 10U);

    const std::vector<Event> events = eventsOf(lines);
    ASSERT_EQ(events.size(), finderDays.size());
    std::set<std::string> uids;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& p = events[i].properties;
        const std::int64_t dayNumber = model.startDay() + finderDays[i];
        EXPECT_EQ(p.at("DTSTART;VALUE=DATE"), basicDate(dayNumber));
        if (dayNumber < LastDay)
            EXPECT_EQ(p.at("DTEND;VALUE=DATE"), basicDate(dayNumber + 1));
        else
            EXPECT_EQ(p.count("DTEND;VALUE=DATE"), 0U) << "the day after 9999-12-31 has no DATE";
        EXPECT_EQ(unescapedText(p.at("SUMMARY")), expectedSummary(dayReadout(model, finderDays[i])));
        EXPECT_EQ(p.at("DTSTAMP"), "20260101T000000Z");
        EXPECT_EQ(p.at("TRANSP"), "TRANSPARENT");
        uids.insert(p.at("UID"));
    }
    EXPECT_EQ(uids.size(), events.size()) << "every event has its own UID";
}

// The writer for where libical is missing gives the same events as the one with libical.
TEST_P(CriticalCalendarDays, WithoutLibicalTheEventsAreTheSame)
{
    for (const Language language : {Language::English, Language::Russian}) {
        ChartInputs inputs = GetParam().inputs;
        inputs.language = language;
        const std::vector<Event> libical = eventsOf(contentLines(criticalCalendar(inputs, Stamp)));
        const std::vector<Event> own = eventsOf(contentLines(iCalendarText(criticalEvents(inputs), Stamp)));
        ASSERT_EQ(own.size(), libical.size());
        for (std::size_t i = 0; i < own.size(); ++i)
            EXPECT_EQ(own[i].properties, libical[i].properties) << i;
    }
}

// Born 2300 days (100 physical periods of 23 days) before 9999-12-31 at 07:45: the physical
// cycle crosses zero at 07:45 on 9999-12-31, the last day, and the chart runs on past it.
const ChartInputs UpTo9999{366,
                           DateSerial::fromDate(9999, 12, 31).addDays(-2300),
                           DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                           DateSerial::fromDate(9999, 9, 1),
                           Periods{{230000, 284261, 331638}},
                           {},
                           Language::English};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Charts, CriticalCalendarDays, ::testing::Values(
    CalendarCase{"Sample", Sample},
    CalendarCase{"Year3001", {120, DateSerial::fromDate(2980, 5, 17), DateSerial::fromDateTime(2004, 8, 4, 7, 45, 0),
                              DateSerial::fromDate(3001, 1, 1), StandardPeriods, {}, Language::English}},
    CalendarCase{"UpTo9999", UpTo9999}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CriticalCalendar, LastDayOf9999IsTheLastEvent)
{
    const std::vector<Event> events = eventsOf(contentLines(criticalCalendar(UpTo9999, Stamp)));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().properties.at("DTSTART;VALUE=DATE"), "99991231");
    EXPECT_EQ(events.back().properties.count("DTEND;VALUE=DATE"), 0U);
}

TEST(CriticalCalendar, UidsStayForTheSameChartAndDifferForAnotherPerson)
{
    const auto uids = [](const ChartInputs& inputs, std::time_t stamp) {
        std::vector<std::string> found;
        for (const Event& e : eventsOf(contentLines(criticalCalendar(inputs, stamp))))
            found.push_back(e.properties.at("UID"));
        return found;
    };
    EXPECT_EQ(uids(Sample, Stamp), uids(Sample, Stamp + 86400));
    ChartInputs later = Sample;
    later.birthTime = DateSerial::fromDateTime(2004, 8, 4, 7, 46, 0);
    const auto other = uids(later, Stamp);
    for (const std::string& uid : uids(Sample, Stamp))
        EXPECT_EQ(std::find(other.begin(), other.end(), uid), other.end()) << uid;
}

TEST(CriticalCalendar, RussianSummariesUseTheWindowsNames)
{
    ChartInputs russian = Sample;
    russian.language = Language::Russian;
    const std::vector<Event> english = eventsOf(contentLines(criticalCalendar(Sample, Stamp)));
    const std::vector<Event> events = eventsOf(contentLines(criticalCalendar(russian, Stamp)));
    ASSERT_EQ(events.size(), english.size());
    ASSERT_FALSE(events.empty());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string summary = unescapedText(events[i].properties.at("SUMMARY"));
        const std::string englishSummary = unescapedText(english[i].properties.at("SUMMARY"));
        EXPECT_EQ(summary.rfind("Критический день: ", 0), 0U) << summary;
        // The same crossings and times, in the same order.
        std::string translated = englishSummary;
        for (CycleKind k : AllCycles) {
            const std::string from(englishName(k));
            for (std::size_t at = translated.find(from); at != std::string::npos; at = translated.find(from, at))
                translated.replace(at, from.size(), cycleName(k));
        }
        for (const auto& [from, to] :
             {std::pair{"Critical day:", "Критический день:"}, {" rising ", " вверх "}, {" falling ", " вниз "}})
            for (std::size_t at = translated.find(from); at != std::string::npos; at = translated.find(from, at))
                translated.replace(at, std::string(from).size(), to);
        EXPECT_EQ(summary, translated);
        EXPECT_EQ(events[i].properties.at("UID"), english[i].properties.at("UID")) << "the UID is the same";
    }
}

TEST(CriticalCalendar, LibicalReadsItBack)
{
    const std::string text = criticalCalendar(Sample, Stamp);
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    ASSERT_NE(calendar, nullptr);
    int events = 0;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        ++events;
        EXPECT_TRUE(icalcomponent_get_dtstart(e).is_date);
        EXPECT_EQ(std::string(icalcomponent_get_summary(e)).rfind("Critical day: ", 0), 0U);
    }
    EXPECT_EQ(events, static_cast<int>(eventsOf(contentLines(text)).size()));
    EXPECT_EQ(icalrestriction_check(calendar), 1) << "RFC 5545's property rules";
    icalcomponent_free(calendar);
}

/// Whether @p line holds whole UTF-8 characters only, none cut at either end.
bool wholeCharacters(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > line.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

TEST(CriticalCalendar, WithoutLibicalLongTextsFoldBetweenCharactersAndReadBack)
{
    // Two-octet Cyrillic letters after an odd number of ASCII ones, a four-octet one and TEXT's
    // special characters, so that folds fall inside characters unless they are moved.
    std::string summary = "Критический день: ";
    for (int i = 0; i < 12; ++i)
        summary += "физический вверх 08:14, эмоциональный вниз; \\ 🐢\n";
    summary += "\nконец";
    const CriticalEvent event{"critical-x@zelvano-chart", 46023, 46024, summary};
    const std::string text = iCalendarText({event}, Stamp);
    for (std::size_t start = 0, end = 0; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string_view line(text.data() + start, end - start);
        EXPECT_TRUE(wholeCharacters(line.substr(line.rfind(' ', 0) == 0 ? 1 : 0))) << line;
    }
    const std::vector<Event> events = eventsOf(contentLines(text));
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(unescapedText(events[0].properties.at("SUMMARY")), summary);
    EXPECT_EQ(events[0].properties.at("DTSTART;VALUE=DATE"), "20260101");
    EXPECT_EQ(events[0].properties.at("DTEND;VALUE=DATE"), "20260102");

    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    ASSERT_NE(calendar, nullptr);
    icalcomponent* read = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(icalcomponent_get_summary(read), summary);
    EXPECT_EQ(icalrestriction_check(calendar), 1) << "RFC 5545's property rules";
    icalcomponent_free(calendar);
}

TEST(CriticalCalendar, ChartWithoutCriticalDaysHasNoEvents)
{
    // One day at the age of 12 days: the cycles cross at 11.8, 14.2 and 16.6 days of age.
    ChartInputs quiet = Sample;
    quiet.days = 1;
    quiet.birthDate = DateSerial::fromDate(2025, 12, 20);
    quiet.birthTime = DateSerial::fromDateTime(2004, 8, 4, 0, 0, 0);
    const Biorhythm model(quiet.birthDate, quiet.birthTime, quiet.startDate, quiet.periods);
    ASSERT_EQ(criticalCycles(model, 0), 0);
    const std::string text = criticalCalendar(quiet, Stamp);
    EXPECT_TRUE(eventsOf(contentLines(text)).empty());
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\n", 0), 0U);
}

} // namespace
} // namespace zelvano
