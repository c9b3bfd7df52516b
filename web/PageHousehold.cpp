/*
 * Holds the page's household as one module-wide PageStore and hands it to the page's script
 * through C calls. The store is a settings file kept in memory, a full-access key over that file,
 * and a people store on that key. zelvano_household_open builds a new store, so any reference
 * taken earlier from householdKey or householdPeople stops pointing at the live one. Every text
 * result goes through keptText's single string, so the next text-returning call overwrites it,
 * from this file or any other. The changing calls run inside guardedCall and return what their
 * lambda returns.
 */
#include "web/PageHousehold.h"

#include "settings/FieldValues.h"
#include "settings/RegistryExport.h"
#include "settings/RegistryExportKey.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"
#include "web/CallOutcome.h"
#include "web/LanguageCode.h"
#include "web/NumberText.h"

#include <memory>
#include <string>

namespace zelvano::web {
namespace {

// The members are built in the order they are declared and destroyed in reverse. The key is built
// over file and people over key, so this order must stay.
struct PageStore {
    RegistryExport file;
    RegistryExportKey key{file, "", KeyAccess::Full};
    PeopleStore people{key};
};

// Returns the owning pointer by reference so zelvano_household_open can swap in a new store. The
// first store is made on first use, so calls made before any open work on a default-built file.
std::unique_ptr<PageStore>& household()
{
    static auto kept = std::make_unique<PageStore>();
    return kept;
}

// Joins the values with tabs, then turns the last tab into a line feed. For example, {"1", "2"}
// gives "1\t2\n".
std::string fields(std::initializer_list<std::string> values)
{
    std::string line;
    for (const std::string& value : values)
        line.append(value).push_back('\t');
    line.back() = '\n';
    return line;
}

// Casts the script's three period numbers to PeriodUnits in physical, emotional, intellectual
// order.
PersonInputs inputsOf(double birthDate, double birthTime, int physical, int emotional, int intellectual)
{
    return {DateSerial(birthDate), DateSerial(birthTime),
            Periods{{static_cast<PeriodUnits>(physical), static_cast<PeriodUnits>(emotional),
                     static_cast<PeriodUnits>(intellectual)}}};
}

} // namespace

// One static string is shared by all callers, so the pointer stays valid only until the next
// keptText call.
const char* keptText(std::string text)
{
    static std::string last;
    last = std::move(text);
    return last.c_str();
}

SettingsKey& householdKey()
{
    return household()->key;
}

PeopleStore& householdPeople()
{
    return household()->people;
}

} // namespace zelvano::web

using namespace zelvano;
using namespace zelvano::web;

extern "C" int zelvano_household_open(const char* text)
{
    // The store is replaced before parsing. Text that fails to parse therefore leaves a fresh
    // household, not the previous one.
    household() = std::make_unique<PageStore>();
    const std::string_view stored(text);
    // Empty text is taken as a new file instead of being parsed. parse gives none for text it
    // rejects.
    std::optional<RegistryExport> file = stored.empty() ? RegistryExport() : RegistryExport::parse(stored);
    if (file)
        household()->file = std::move(*file);
    // load runs in both cases, on whichever file is now in the store. damaged() later reports what
    // this load left out.
    householdPeople().load();
    return file ? 1 : 0;
}

extern "C" const char* zelvano_damaged_people(int language)
{
    return keptText(damagedPeopleMessage(householdPeople().damaged(), languageOf(language)));
}

extern "C" const char* zelvano_household_text()
{
    return keptText(household()->file.text());
}

extern "C" const char* zelvano_stored_values()
{
    // The guarded call's result is ignored. If loading fails, the values and marks held so far are
    // still reported.
    StoredInputs values;
    MarkOptions marks;
    guardedCall([&] {
        loadSettings(householdKey(), values);
        marks = loadMarkOptions(householdKey());
        return 1;
    });
    const Periods periods = values.periods();
    // The fields follow the header's order. The marks come out as 0 or 1.
    return keptText(
        fields({std::to_string(values.interval()), numberText(values.birthDate().value()),
                numberText(values.birthTime().value()), std::to_string(periods[CycleKind::Physical]),
                std::to_string(periods[CycleKind::Emotional]), std::to_string(periods[CycleKind::Intellectual]),
                std::to_string(int(marks.today)), std::to_string(int(marks.criticalDays))}));
}

extern "C" int zelvano_store_values(int id, int days, double birthDate, double birthTime, int physical, int emotional,
                                    int intellectual, int markToday, int markCritical)
{
    return guardedCall([&] {
        const PersonInputs inputs = inputsOf(birthDate, birthTime, physical, emotional, intellectual);
        // saveSettings hands its opened key to the callback, so the marks are saved through the
        // same key as the six values.
        saveSettings(householdKey(), FieldValues(days, inputs.birthDate, inputs.birthTime, inputs.periods),
                     [&](SettingsKey& open) {
                         saveMarkOptions(open, {markToday != 0, markCritical != 0});
                     });
        // The page-wide values are always saved. Only a nonzero id also updates that person's
        // inputs.
        if (id != 0)
            householdPeople().saveInputs(static_cast<std::uint32_t>(id), inputs);
        return 1;
    });
}

extern "C" const char* zelvano_people()
{
    const PeopleList& list = householdPeople().list();
    // The current and compare ids come first, then one line per person in list order.
    std::string text = fields({std::to_string(list.currentId()), std::to_string(list.compareId())});
    for (const Person& person : list.people())
        text += fields({std::to_string(person.id), person.name, numberText(person.birthDate.value()),
                        numberText(person.birthTime.value()), std::to_string(person.periods[CycleKind::Physical]),
                        std::to_string(person.periods[CycleKind::Emotional]),
                        std::to_string(person.periods[CycleKind::Intellectual])});
    return keptText(std::move(text));
}

extern "C" int zelvano_person_add(const char* name, double birthDate, double birthTime, int physical, int emotional,
                                  int intellectual)
{
    return guardedCall([&] {
        // add's id is returned as is, so a refusal reaches the script as 0.
        return static_cast<int>(
            householdPeople().add(name, inputsOf(birthDate, birthTime, physical, emotional, intellectual)));
    });
}

extern "C" int zelvano_person_rename(int id, const char* name)
{
    // On success these calls return 1 from their lambda. The ids come from zelvano_people's lines.
    return guardedCall([&] {
        householdPeople().rename(static_cast<std::uint32_t>(id), name);
        return 1;
    });
}

extern "C" int zelvano_person_remove(int id)
{
    return guardedCall([&] {
        householdPeople().remove(static_cast<std::uint32_t>(id));
        return 1;
    });
}

extern "C" int zelvano_person_move(int id, int index)
{
    return guardedCall([&] {
        householdPeople().move(static_cast<std::uint32_t>(id), static_cast<std::size_t>(index));
        return 1;
    });
}

extern "C" int zelvano_person_set_current(int id)
{
    return guardedCall([&] {
        householdPeople().setCurrent(static_cast<std::uint32_t>(id));
        return 1;
    });
}

extern "C" int zelvano_person_set_compare(int id)
{
    return guardedCall([&] {
        householdPeople().setCompare(static_cast<std::uint32_t>(id));
        return 1;
    });
}
