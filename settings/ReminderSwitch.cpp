/*
 * Each function builds a PeopleStore on the program key and loads its people. The current person's
 * Remind decides when someone is current; otherwise the Remind of Options does.
 */
#include "settings/ReminderSwitch.h"

#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"

#include <algorithm>

namespace zelvano {

bool loadReminderSwitch(SettingsKey& programKey)
{
    PeopleStore store(programKey);
    const PeopleList& people = store.load();
    if (const Person* current = people.find(people.currentId()))
        return current->remind;
    return loadInputsReminder(programKey);
}

void saveReminderSwitch(SettingsKey& programKey, bool remind)
{
    PeopleStore store(programKey);
    const PeopleList& people = store.load();
    // Saves to whichever place loadReminderSwitch reads, so a load right after a save returns the
    // same switch.
    if (people.find(people.currentId()) != nullptr)
        store.setRemind(people.currentId(), remind);
    else
        saveInputsReminder(programKey, remind);
}

bool anyReminderOn(SettingsKey& programKey)
{
    PeopleStore store(programKey);
    const std::vector<Person>& people = store.load().people();
    // Any stored person with Remind on is enough; Options is read only when none is.
    return std::any_of(people.begin(), people.end(), [](const Person& person) { return person.remind; })
           || loadInputsReminder(programKey);
}

} // namespace zelvano
