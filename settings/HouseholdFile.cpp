/*
 * Moves a household between a settings file's text and the program's own types by running the
 * store's readers and writers on a RegistryExport held in memory, through a RegistryExportKey on
 * its root. readHousehold parses the bytes, then reads the six values, the people, the mark
 * options and the inputs reminder. householdText writes the same parts into a new RegistryExport
 * and returns its text. takeHousehold takes a household's people into a PeopleStore in one edit,
 * and householdSummary words the counts that edit returns.
 */
#include "settings/HouseholdFile.h"

#include "people/PersonName.h"
#include "settings/PeopleStore.h"
#include "settings/RegistryExport.h"
#include "settings/RegistryExportKey.h"
#include "settings/StoredInputs.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace zelvano {

namespace {

// One language's wording for householdSummary: the four sentence labels carry their own ": ",
// while alreadyListed and refused are bare, since countOf adds it.
struct SummaryTexts {
    std::string_view added;
    std::string_view removed;
    std::string_view skipped;
    std::string_view alreadyListed;
    std::string_view refused;
    std::string_view damaged;
};

constexpr SummaryTexts RussianTexts{
    "Добавлено людей: ", "Убрано из списка людей: ", "Пропущено людей: ",
    "уже в списке",      "с недопустимым именем",    "В файле не удалось прочитать: ",
};

constexpr SummaryTexts EnglishTexts{
    "People added: ",      "People removed from the list: ", "People skipped: ",
    "already in the list", "with a name not allowed",        "Could not be read in the file: ",
};

// "label: count", for a reason that left someone out at all.
std::string countOf(std::string_view label, std::size_t count)
{
    // For example countOf("already in the list", 1) gives "already in the list: 1".
    return std::string(label) + ": " + std::to_string(count);
}

std::string notASettingsFileMessage(Language language)
{
    if (language == Language::English)
        return "The file holds no Zelvano settings: it does not start with the line REGEDIT4.";
    return "В файле нет настроек Zelvano: он не начинается со строки REGEDIT4.";
}

// The six values, when the file holds every one in a form the program can use.
std::optional<FieldValues> readValues(SettingsKey& root)
{
    StoredInputs values;
    // Any std::runtime_error from loadSettings turns the whole set into nullopt, so a household
    // never holds part of the six values.
    try {
        loadSettings(root, values);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    return values;
}

void takeInto(PeopleList& list, const PeopleList& taken, HouseholdMerge merge, HouseholdSummary& summary)
{
    if (merge == HouseholdMerge::Replace) {
        summary.removed = list.size();
        // Removed one by one, so the ids they held stay used (PeopleList never reuses an id).
        while (list.size() > 0)
            list.remove(list.people().back().id);
    }
    // The ids listed before addNew, so that afterwards the people added are exactly those whose id
    // is not in this set.
    std::unordered_set<std::uint32_t> listed;
    for (const Person& person : list.people())
        listed.insert(person.id);
    std::vector<NewPerson> people;
    people.reserve(taken.size());
    // Only names and inputs go to addNew, never the file's ids: the list gives each added person
    // an id of its own, and the remind switches are set afterwards.
    for (const Person& person : taken.people())
        people.push_back({person.name, person.inputs()});
    const AddedPeople added = list.addNew(people);
    summary.added = added.added;
    summary.alreadyListed = added.alreadyListed;
    summary.refused = added.refused;

    // The added people take their reminder switches, found by name: names are unique in the list.
    std::unordered_map<std::string, std::uint32_t> addedIds;
    for (const Person& person : list.people()) {
        if (!listed.contains(person.id))
            addedIds.emplace(foldedPersonName(person.name), person.id);
    }
    for (const Person& person : taken.people()) {
        // The entry is erased after its first match, so a later file entry with the same folded
        // name finds nothing: with "Ann" in the file twice, remind true and then false, the added
        // Ann keeps true.
        const auto it = addedIds.find(foldedPersonName(person.name));
        if (it == addedIds.end())
            continue;
        list.setRemind(it->second, person.remind);
        // A later namesake in the file was left out, not added: the first one's switch holds.
        addedIds.erase(it);
    }
}

} // namespace

Household readHousehold(std::string_view bytes, Language language)
{
    std::optional<RegistryExport> file = RegistryExport::parse(bytes);
    if (!file)
        throw NotASettingsFile(notASettingsFileMessage(language));
    RegistryExportKey root(*file, std::string(), KeyAccess::Read);
    Household household;
    // readValues catches its own failure, so a household with unusable values still gets its
    // people and options.
    household.values = readValues(root);
    PeopleStore people(root);
    household.people = people.load();
    household.damaged = people.damaged();
    household.marks = loadMarkOptions(root);
    household.inputsReminder = loadInputsReminder(root);
    return household;
}

std::string householdText(const Household& household)
{
    RegistryExport file;
    // Full access over the new, empty file, for the store's writers.
    RegistryExportKey root(file, std::string(), KeyAccess::Full);
    if (household.values)
        saveSettings(root, *household.values);
    // Before the edit the new file holds no people, so writeChanges compares against an empty list
    // with no stored Order or NextId: every person, and each list value that is not zero or empty,
    // counts as a change.
    PeopleStore(root).edit([&](PeopleList& list) { list = household.people; });
    saveMarkOptions(root, household.marks);
    saveInputsReminder(root, household.inputsReminder);
    return file.text();
}

HouseholdSummary takeHousehold(PeopleStore& store, const Household& household, HouseholdMerge merge)
{
    HouseholdSummary summary;
    store.edit([&](PeopleList& list) {
        // Reset inside the step, so the counts are those of the list the step was given.
        summary = {};
        takeInto(list, household.people, merge, summary);
    });
    summary.damaged = household.damaged;
    return summary;
}

std::string householdSummary(const HouseholdSummary& summary, Language language)
{
    // Any language but English gets the Russian texts.
    const SummaryTexts& texts = language == Language::English ? EnglishTexts : RussianTexts;
    std::string text = std::string(texts.added) + std::to_string(summary.added) + ".";
    if (summary.removed > 0)
        text += " " + std::string(texts.removed) + std::to_string(summary.removed) + ".";
    // For example alreadyListed 1 and refused 1 in English add " People skipped: 2 (already in the
    // list: 1, with a name not allowed: 1)."
    if (const std::size_t skipped = summary.alreadyListed + summary.refused; skipped > 0) {
        std::string reasons;
        if (summary.alreadyListed > 0)
            reasons = countOf(texts.alreadyListed, summary.alreadyListed);
        if (summary.refused > 0)
            reasons += (reasons.empty() ? "" : ", ") + countOf(texts.refused, summary.refused);
        text += " " + std::string(texts.skipped) + std::to_string(skipped) + " (" + reasons + ").";
    }
    if (!summary.damaged.empty())
        text += " " + std::string(texts.damaged) + damagedPeopleNames(summary.damaged, language) + ".";
    return text;
}

} // namespace zelvano
