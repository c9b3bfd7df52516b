/*
 * Collects the reminders due on one day from the settings, which it only reads. It goes through
 * the persons whose remind switch is on, then the inputs that belong to no person, and last adds
 * one reminder for damaged subkeys. Each candidate's model starts at the checked day, and only a
 * candidate with a crossing at readout day 0 gives a reminder.
 */
#include "cli/DueReminders.h"

#include "chart/Biorhythm.h"
#include "chart/CrossingList.h"
#include "chart/Readout.h"
#include "people/Person.h"
#include "settings/PeopleStore.h"
#include "settings/ScopedKey.h"
#include "settings/SettingsKey.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"

#include <cstdio>
#include <stdexcept>

namespace zelvano {

namespace {

/// The body for the person @p name when a cycle crosses zero on @p day; empty when none does.
std::string crossingsOf(const std::string& name, const PersonInputs& inputs, DateSerial day, Language language)
{
    // The model starts on the checked day itself, so readout day 0 is that day and its crossings
    // fall within it.
    const Biorhythm model(inputs.birthDate, inputs.birthTime, day, inputs.periods);
    const DayReadout readout = dayReadout(model, 0);
    if (readout.crossings.empty())
        return {};
    return name + ": " + crossingList(readout.crossings, language);
}

/// The inputs that belong to no person go by their birth date, as the picture names them.
std::string birthDateName(DateSerial birthDate)
{
    const CalendarDate d = birthDate.calendarDate();
    char text[16];
    // The date is written as day, month and year with zero padding: 5 March 1990 gives
    // "05.03.1990".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
    return text;
}

} // namespace

RemindersDue dueReminders(SettingsKey& programKey, DateSerial day, Language language)
{
    // A program key that was never created means nothing is stored, so there are no reminders and
    // no error.
    if (!programKey.exists())
        return {};
    // A key that exists but cannot be opened for reading is an error, unlike a missing one.
    if (!ScopedKey(programKey, KeyAccess::Read).isOpen())
        throw std::runtime_error("Cannot read the stored settings: the file is not in the settings format");

    PeopleStore store(programKey);
    const PeopleList& people = store.load();
    const std::string summary = language == Language::English ? "Critical day" : "Критический день";
    RemindersDue due;
    for (const Person& person : people.people()) {
        if (!person.remind)
            continue;
        std::string body = crossingsOf(person.name, person.inputs(), day, language);
        if (!body.empty())
            due.reminders.push_back({"person " + std::to_string(person.id), summary, std::move(body)});
    }
    // The loose inputs count only when the current id names no one in the list and their stored
    // switch is on. Only then are the six values loaded.
    if (people.find(people.currentId()) == nullptr && loadInputsReminder(programKey)) {
        StoredInputs stored;
        loadSettings(programKey, stored);
        std::string body = crossingsOf(birthDateName(stored.birthDate()),
                                       {stored.birthDate(), stored.birthTime(), stored.periods()}, day, language);
        if (!body.empty())
            due.reminders.push_back({"inputs", summary, std::move(body)});
    }
    if (!store.damaged().empty()) {
        due.damage = damagedPeopleMessage(store.damaged(), language);
        // The record names every damaged subkey, so a different set of damaged subkeys makes a new
        // record and is notified on the same day.
        std::string record = "damaged";
        for (const std::string& name : store.damaged())
            record += " People\\" + name;
        due.reminders.push_back({std::move(record), "Zelvano", due.damage});
    }
    return due;
}

} // namespace zelvano
