/*
 * Stores the list of people in the subkey "People" of the program key: one subkey per person,
 * named by its id in decimal, besides the values Order, Current, Compare and NextId. Each load or
 * change runs in one transaction of the program key. A change reads the stored list, applies the
 * caller's edit to a copy, writes back only what differs, and only then takes the copy as the
 * store's list. A person whose subkey cannot be read, or whose name the rules refuse, is left out
 * and named as damaged; its id stays reserved and its subkey is left as it is.
 */
#include "settings/PeopleStore.h"

#include "people/Refusal.h"
#include "settings/LittleEndian.h"
#include "settings/ScopedKey.h"
#include "settings/SettingsKey.h"
#include "settings/TypedValues.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_set>

namespace zelvano {

namespace {

constexpr std::string_view PeopleKeyName = "People";

// The values of the subkey "People".
namespace ListValue {
constexpr std::string_view Order = "Order";
constexpr std::string_view Current = "Current";
constexpr std::string_view Compare = "Compare";
constexpr std::string_view NextId = "NextId";
} // namespace ListValue

// The values of a person's subkey, besides the periods.
namespace PersonValue {
constexpr std::string_view Name = "Name";
constexpr std::string_view BirthDate = "BirthDate";
constexpr std::string_view BirthTime = "BirthTime";
constexpr std::string_view Remind = "Remind";
} // namespace PersonValue

// The longest "Order" that is read: a million ids, far beyond any list kept by hand.
constexpr std::size_t MaxOrderBytes = 4 * 1'000'000;

// What readPeople found, kept so that writeChanges can compare the edited list with it.
struct Stored {
    PeopleList list;
    std::vector<std::string> damaged;
    std::vector<std::uint32_t> order; ///< "Order" as stored, for writing it only when it changes
    std::uint32_t nextId = 0;         ///< "NextId" as stored, likewise
};

// The id a subkey name stands for: decimal digits without a leading zero, 1..2^32-1.
std::optional<std::uint32_t> idOf(std::string_view name)
{
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    // For example "7" gives 7, while "07", "0" and "4294967296" give nullopt, so id 0 never names
    // a subkey.
    if (error != std::errc() || end != name.data() + name.size() || name.front() == '0' || name.front() == '+')
        return std::nullopt;
    return id;
}

// The ids of "Order"; none when it is missing, damaged or too long. The key tells no value's
// size, so the buffer starts at what the subkeys suggest and grows until the value fits.
std::vector<std::uint32_t> readOrder(SettingsKey& people, std::size_t subkeyCount)
{
    std::vector<std::uint8_t> bytes;
    std::optional<ValueInfo> info;
    // The buffer starts at four bytes per subkey plus 64 and grows fourfold, clamped to
    // MaxOrderBytes: with 3 subkeys it is 76, then 304, then 1216 bytes. A missing Order also
    // reads as nullopt, so the loop then runs until the cap.
    for (std::size_t size = 4 * (subkeyCount + 16); !info && bytes.size() < MaxOrderBytes; size *= 4) {
        bytes.resize(std::min(size, MaxOrderBytes));
        info = people.read(ListValue::Order, bytes);
    }
    // Any other type, or a length that is not a multiple of four, gives no order, and readPeople
    // then places people by ascending id.
    if (!info || info->type != ValueType::Binary || info->length % 4 != 0)
        return {};
    std::vector<std::uint32_t> ids(info->length / 4);
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<std::uint32_t>(fromLittleEndian(std::span(bytes).subspan(4 * i, 4)));
    return ids;
}

// Zero stands for a missing or unreadable value: no current or compared person, and no raise of
// the next id.
std::uint32_t readOptionalDword(SettingsKey& key, std::string_view name)
{
    try {
        return readDword(key, name);
    } catch (const std::runtime_error&) {
        return 0;
    }
}

// The person of the subkey; throws when it is damaged.
Person readPerson(SettingsKey& people, std::uint32_t id)
{
    const std::unique_ptr<SettingsKey> key = people.subkey(std::to_string(id));
    // The ScopedKey closes the subkey when this function leaves, by return or by throw.
    const ScopedKey opened(*key, KeyAccess::Read);
    if (!opened.isOpen())
        throw std::runtime_error("unreadable");
    Person person;
    person.id = id;
    const auto name = key->readString(PersonValue::Name);
    if (!name)
        throw std::runtime_error("no name");
    person.name = *name;
    // A std::runtime_error from any typed reader leaves this function, and readPeople then counts
    // the person as damaged.
    person.birthDate = readDate(*key, PersonValue::BirthDate);
    person.birthTime = readDate(*key, PersonValue::BirthTime);
    for (const CycleKind kind : AllCycles)
        person.periods[kind] = readPeriod(*key, kind);
    person.remind = readSwitch(*key, PersonValue::Remind);
    return person;
}

Stored readPeople(SettingsKey& people)
{
    Stored stored;
    std::set<std::uint32_t> subkeyIds;
    const std::vector<std::string> names = people.subkeys();
    for (const std::string& name : names) {
        if (const auto id = idOf(name))
            subkeyIds.insert(*id);
    }
    // Order comes first, each id once and only when its subkey exists, then the remaining subkeys
    // in ascending order: Order 5, 3, 5, 9 with subkeys 3, 5 and 8 gives 5, 3, 8.
    stored.order = readOrder(people, names.size());
    std::vector<std::uint32_t> sequence;
    std::unordered_set<std::uint32_t> placed;
    for (const std::uint32_t id : stored.order) {
        if (subkeyIds.contains(id) && placed.insert(id).second)
            sequence.push_back(id);
    }
    for (const std::uint32_t id : subkeyIds) {
        if (placed.insert(id).second)
            sequence.push_back(id);
    }
    for (const std::uint32_t id : sequence) {
        const auto leaveOut = [&] {
            stored.damaged.push_back(std::to_string(id));
            // The id stays reserved so that no new person takes it and writePerson then fills the
            // kept subkey.
            stored.list.reserveId(id);
        };
        try {
            stored.list.restore(readPerson(people, id));
        } catch (const std::runtime_error&) {
            leaveOut(); // a value that cannot be read
        } catch (const Refusal&) {
            leaveOut(); // a name the rules refuse
        }
    }
    stored.nextId = readOptionalDword(people, ListValue::NextId);
    // Applied after all restores, and it only raises the next id, never lowers it.
    stored.list.raiseNextId(stored.nextId);
    // Current and Compare are set only when they name a listed person; a stale id or zero leaves
    // none.
    if (const std::uint32_t current = readOptionalDword(people, ListValue::Current); stored.list.find(current))
        stored.list.setCurrent(current);
    if (const std::uint32_t compare = readOptionalDword(people, ListValue::Compare); stored.list.find(compare))
        stored.list.setCompare(compare);
    return stored;
}

std::vector<std::uint32_t> idsOf(const PeopleList& list)
{
    std::vector<std::uint32_t> ids;
    ids.reserve(list.size());
    for (const Person& person : list.people())
        ids.push_back(person.id);
    return ids;
}

void writePerson(SettingsKey& people, const Person& person)
{
    const std::string name = std::to_string(person.id);
    const std::unique_ptr<SettingsKey> key = people.subkey(name);
    // Opening with full access creates the subkey of a new person.
    const ScopedKey opened(*key, KeyAccess::Full);
    if (!opened.isOpen())
        throw std::runtime_error("Failed to set data for 'People\\" + name + "'");
    // Every value is written, even when only one of them changed.
    writeString(*key, PersonValue::Name, person.name);
    writeDate(*key, PersonValue::BirthDate, person.birthDate);
    writeDate(*key, PersonValue::BirthTime, person.birthTime);
    for (const CycleKind kind : AllCycles)
        writeDword(*key, cycleSettingsName(kind), person.periods[kind]);
    writeDword(*key, PersonValue::Remind, person.remind ? 1 : 0);
}

void writeOrder(SettingsKey& people, const std::vector<std::uint32_t>& ids)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 * ids.size());
    for (const std::uint32_t id : ids) {
        // Four bytes per id, least significant first, all stored as one Binary value.
        const auto le = toLittleEndian<4>(id);
        bytes.insert(bytes.end(), le.begin(), le.end());
    }
    writeValue(people, ListValue::Order, ValueType::Binary, bytes);
}

// Writes what @p changed holds differently from @p before, as read from the same store.
void writeChanges(SettingsKey& people, const Stored& before, const PeopleList& changed)
{
    // People gone from the edited list lose their subkey; damaged ones are not in before.list and
    // so keep theirs. A failed removal throws, which ends the step.
    for (const Person& person : before.list.people()) {
        if (!changed.find(person.id) && !people.removeSubkey(std::to_string(person.id)))
            throw std::runtime_error("Failed to set data for 'People\\" + std::to_string(person.id) + "'");
    }
    for (const Person& person : changed.people()) {
        const Person* old = before.list.find(person.id);
        // Only a new person, or one that differs from the stored one, is written.
        if (!old || *old != person)
            writePerson(people, person);
    }
    // Order is rewritten whenever it differs from what was read, also when the list kept its order
    // but the stored value was damaged or missing.
    if (const auto ids = idsOf(changed); ids != before.order)
        writeOrder(people, ids);
    if (changed.currentId() != before.list.currentId())
        writeDword(people, ListValue::Current, changed.currentId());
    if (changed.compareId() != before.list.compareId())
        writeDword(people, ListValue::Compare, changed.compareId());
    // Compared with NextId as stored, so a next id raised while reading is written too.
    if (changed.nextId() != before.nextId)
        writeDword(people, ListValue::NextId, changed.nextId());
}

} // namespace

// Only a reference is held: the program key must outlive the store.
PeopleStore::PeopleStore(SettingsKey& programKey) : m_programKey(programKey) {}

const PeopleList& PeopleStore::load()
{
    Stored stored;
    // The transaction's result is not looked at; a missing or unreadable "People" leaves the
    // stored list empty.
    m_programKey.transaction(KeyAccess::Read, [&](SettingsKey& root) {
        const std::unique_ptr<SettingsKey> people = root.subkey(PeopleKeyName);
        const ScopedKey opened(*people, KeyAccess::Read);
        if (opened.isOpen())
            stored = readPeople(*people);
        return true;
    });
    m_list = std::move(stored.list);
    m_damaged = std::move(stored.damaged);
    return m_list;
}

void PeopleStore::change(const std::function<void(PeopleList&)>& edit, bool createKey)
{
    Stored stored;
    PeopleList changed;
    const bool written = m_programKey.transaction(KeyAccess::Full, [&](SettingsKey& root) {
        const std::unique_ptr<SettingsKey> people = root.subkey(PeopleKeyName);
        // Without createKey a missing "People" writes nothing: edit is not called, and the store's
        // list becomes empty.
        if (!createKey && !people->exists())
            return true;
        const ScopedKey opened(*people, KeyAccess::Full);
        // Returning false fails the transaction, and the throw below follows.
        if (!opened.isOpen())
            return false;
        stored = readPeople(*people);
        changed = stored.list;
        edit(changed);
        writeChanges(*people, stored, changed);
        return true;
    });
    if (!written)
        throw std::runtime_error("Не удалось сохранить список людей.");
    // Reached only after a successful transaction, so a throw leaves the store's list as it was.
    m_list = std::move(changed);
    m_damaged = std::move(stored.damaged);
}

std::uint32_t PeopleStore::add(std::string_view name, const PersonInputs& inputs, bool remind)
{
    std::uint32_t id = 0;
    change([&](PeopleList& list) { id = list.add(name, inputs, remind); });
    return id;
}

AddedPeople PeopleStore::addNew(const std::vector<NewPerson>& people)
{
    AddedPeople result;
    change([&](PeopleList& list) { result = list.addNew(people); });
    return result;
}

void PeopleStore::rename(std::uint32_t id, std::string_view name)
{
    change([&](PeopleList& list) { list.rename(id, name); });
}

void PeopleStore::remove(std::uint32_t id)
{
    change([&](PeopleList& list) { list.remove(id); });
}

void PeopleStore::move(std::uint32_t id, std::size_t index)
{
    change([&](PeopleList& list) { list.move(id, index); });
}

void PeopleStore::setCurrent(std::uint32_t id)
{
    change([&](PeopleList& list) { list.setCurrent(id); });
}

void PeopleStore::setCompare(std::uint32_t id)
{
    change([&](PeopleList& list) { list.setCompare(id); });
}

void PeopleStore::saveInputs(std::uint32_t id, const PersonInputs& inputs)
{
    change([&](PeopleList& list) { list.setInputs(id, inputs); });
}

void PeopleStore::setRemind(std::uint32_t id, bool remind)
{
    change([&](PeopleList& list) { list.setRemind(id, remind); });
}

void PeopleStore::storeShown(std::uint32_t shown, const std::vector<InputsEdit>& edits)
{
    // The key is created only when there is something to store: an edit, or a shown person.
    change(
        [&](PeopleList& list) {
            for (const InputsEdit& edit : edits) {
                // Each edit is merged with mergedInputs onto the inputs as stored now; an id no
                // longer listed is skipped.
                if (const Person* person = list.find(edit.id))
                    list.setInputs(edit.id, mergedInputs(person->inputs(), edit.base, edit.mine));
            }
            // The shown person becomes current only while still listed; otherwise no one is
            // current.
            list.setCurrent(list.find(shown) != nullptr ? shown : 0);
        },
        !edits.empty() || shown != 0);
}

void PeopleStore::edit(const std::function<void(PeopleList&)>& edit)
{
    change(edit);
}

std::string damagedPeopleNames(const std::vector<std::string>& damaged, Language language)
{
    // A few are named; the rest only counted, so that a file damaged throughout still gives a
    // message a box can show.
    constexpr std::size_t Named = 5;
    std::string names;
    // With seven damaged names "1" to "7" in English this gives "People\1, People\2, People\3,
    // People\4, People\5 and 2 more".
    for (std::size_t i = 0; i < std::min(damaged.size(), Named); ++i)
        names += (names.empty() ? "People\\" : ", People\\") + damaged[i];
    if (damaged.size() > Named) {
        const std::string more = std::to_string(damaged.size() - Named);
        names += language == Language::English ? " and " + more + " more" : " и ещё " + more;
    }
    return names;
}

std::string damagedPeopleMessage(const std::vector<std::string>& damaged, Language language)
{
    // No damaged people means no message.
    if (damaged.empty())
        return {};
    const std::string names = damagedPeopleNames(damaged, language);
    if (language == Language::English)
        return "Could not read the data of some people (" + names
               + "): they are left out of the list, and the settings keep them unchanged.";
    return "Не удалось прочитать данные людей (" + names
           + "): их нет в списке, а в настройках они сохранены без изменений.";
}

} // namespace zelvano
