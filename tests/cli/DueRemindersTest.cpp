#include "cli/DueReminders.h"

#include "chart/CycleModel.h"
#include "chart/DateSerial.h"
#include "people/Person.h"
#include "settings/MemorySettingsKey.h"
#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace zelvano {
namespace {

struct ReminderCase {
    const char* label;
    PersonInputs inputs;
    DateSerial firstDay;
};

void PrintTo(const ReminderCase& c, std::ostream* os)
{
    *os << c.label;
}

struct ExpectedCrossing {
    long double t;
    std::string text;
};

/**
 * The day's crossings worked out without the readout: every cycle is sin(2π (t − birth) / P), so it
 * crosses zero at birth + n·P/2, rising for even n; the clock minute is the crossing's minute,
 * not rounded up.
 */
std::string expectedBody(const std::string& name, const PersonInputs& in, long double day)
{
    const long double birth = std::floor(static_cast<long double>(in.birthDate.value()))
                              + (in.birthTime.value() - std::floor(in.birthTime.value()));
    std::vector<ExpectedCrossing> crossings;
    for (CycleKind k : AllCycles) {
        const long double half = in.periods[k] / 10000.0L / 2;
        for (long long n = static_cast<long long>(std::floor((day - birth) / half)) - 1;; ++n) {
            const long double t = birth + n * half;
            if (t >= day + 1)
                break;
            if (t < day)
                continue;
            const long double minutes = (t - day) * 1440;
            // A crossing this close to a minute's edge would make the table depend on rounding.
            EXPECT_GT(std::abs(minutes - std::round(minutes)), 1e-6L) << "pick another day";
            const int minute = static_cast<int>(std::floor(minutes));
            char text[64];
            std::snprintf(text, sizeof text, "%s %s %02d:%02d", std::string(cycleName(k)).c_str(),
                          n % 2 == 0 ? "вверх" : "вниз", minute / 60, minute % 60);
            crossings.push_back({t, text});
        }
    }
    if (crossings.empty())
        return {};
    std::sort(crossings.begin(), crossings.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
    std::string body = name + ": ";
    for (std::size_t i = 0; i < crossings.size(); ++i)
        body += (i ? ", " : "") + crossings[i].text;
    return body;
}

class DueRemindersTest : public ::testing::TestWithParam<ReminderCase> {};

TEST_P(DueRemindersTest, EveryDaysCrossingMinutesMatchTheCyclesZeros)
{
    MemorySettingsKey key;
    PeopleStore store(key);
    store.load();
    store.add("Анна", GetParam().inputs, true);
    store.add("Борис", GetParam().inputs, false);

    int daysWithCrossings = 0;
    for (int i = 0; i < 40; ++i) {
        const DateSerial day(GetParam().firstDay.value() + i);
        const std::string expected = expectedBody("Анна", GetParam().inputs, day.value());
        const std::vector<Reminder> due = dueReminders(key, day, Language::Russian).reminders;
        if (expected.empty()) {
            EXPECT_TRUE(due.empty()) << "day " << i;
            continue;
        }
        ++daysWithCrossings;
        ASSERT_EQ(due.size(), 1u) << "day " << i << ": only the person whose reminder is on";
        EXPECT_EQ(due[0].body, expected) << "day " << i;
        EXPECT_EQ(due[0].record, "person 1");
    }
    EXPECT_GT(daysWithCrossings, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, DueRemindersTest,
    ::testing::Values(
        ReminderCase{"standard",
                     {DateSerial::fromDate(1990, 3, 15), DateSerial(23457 / 86400.0), StandardPeriods},
                     DateSerial::fromDate(2026, 12, 1)},
        ReminderCase{"whole days",
                     {DateSerial::fromDate(1985, 7, 2), DateSerial(52903 / 86400.0), Periods{{230000, 280000, 330000}}},
                     DateSerial::fromDate(2027, 2, 10)},
        ReminderCase{"half a day",
                     {DateSerial::fromDate(2001, 1, 31), DateSerial(8961 / 86400.0), Periods{{5000, 7777, 9999}}},
                     DateSerial::fromDate(2026, 6, 1)}),
    [](const auto& info) {
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

/// A day on which the "standard" row's person has a crossing.
struct CriticalPerson {
    PersonInputs inputs{DateSerial::fromDate(1990, 3, 15), DateSerial(23457 / 86400.0), StandardPeriods};
    DateSerial day = DateSerial::fromDate(2026, 12, 1);
    CriticalPerson()
    {
        while (expectedBody("x", inputs, day.value()).empty())
            day = DateSerial(day.value() + 1);
    }
};

TEST(DueReminders, TheSixValuesOfTheCurrentPersonAreRemindedOnceAsThePerson)
{
    const CriticalPerson critical;
    MemorySettingsKey key;
    StoredInputs six;
    six.applyBirthDate(critical.inputs.birthDate);
    six.applyBirthTime(critical.inputs.birthTime);
    saveSettings(key, six);
    saveInputsReminder(key, true);
    PeopleStore store(key);
    store.load();
    store.setCurrent(store.add("Анна", critical.inputs, true));

    const RemindersDue due = dueReminders(key, critical.day, Language::Russian);
    ASSERT_EQ(due.reminders.size(), 1u) << "the inputs on screen are the current person's";
    EXPECT_EQ(due.reminders[0].record, "person 1");

    store.setCurrent(0);
    EXPECT_EQ(dueReminders(key, critical.day, Language::Russian).reminders.size(), 2u) << "now they are no one's";
}

TEST(DueReminders, DamagedPeopleStopNoOneAndAreToldLastInTheirOwnReminder)
{
    const CriticalPerson critical;
    MemorySettingsKey key;
    PeopleStore store(key);
    store.load();
    for (const char* name : {"Анна", "Борис", "Вера", "Глеб"})
        store.add(name, critical.inputs, true);
    for (const char* id : {"2", "4"})
        static_cast<MemorySettingsKey&>(*key.subkey("People")->subkey(id)).put("FT", ValueType::Binary, {1});

    for (const Language language : {Language::Russian, Language::English}) {
        const RemindersDue due = dueReminders(key, critical.day, language);
        EXPECT_EQ(due.damage, damagedPeopleMessage({"2", "4"}, language));
        ASSERT_EQ(due.reminders.size(), 3u);
        EXPECT_TRUE(due.reminders[0].body.starts_with("Анна: ")) << due.reminders[0].body;
        EXPECT_TRUE(due.reminders[1].body.starts_with("Вера: ")) << due.reminders[1].body;
        EXPECT_EQ(due.reminders[2].record, "damaged People\\2 People\\4");
        EXPECT_EQ(due.reminders[2].summary, "Zelvano");
        EXPECT_EQ(due.reminders[2].body, due.damage);
    }
    EXPECT_EQ(damagedPeopleMessage({"2", "4"}, Language::English),
              "Could not read the data of some people (People\\2, People\\4): they are left out of the list, and the "
              "settings keep them unchanged.");
}

} // namespace
} // namespace zelvano
