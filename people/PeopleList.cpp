/*
 * Keeps people in a vector in list order, with m_places mapping each id to its index. Lookups go
 * through indexOf, and mutators first call existing(), so an unknown id throws NoSuchPerson. New
 * ids come from freeId through append, while restore and reserveId push the counter past ids read
 * from the store. remove and move shift indices, so both rebuild m_places with reindex.
 */
#include "people/PeopleList.h"

#include "people/PersonName.h"
#include "people/Refusal.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>

namespace zelvano {

namespace {

constexpr std::uint32_t NoOne = 0;
// The counter never hands out the last id: reaching it means the counter has run out.
constexpr std::uint32_t LastId = std::numeric_limits<std::uint32_t>::max();

/// The counter's value once @p id is handed out.
constexpr std::uint32_t counterAfter(std::uint32_t id)
{
    // LastId stays LastId rather than wrapping to 0, which is NoOne.
    return id == LastId ? LastId : id + 1;
}

} // namespace

const Person* PeopleList::find(std::uint32_t id) const noexcept
{
    const std::size_t index = indexOf(id);
    // indexOf returns size() for an unknown id, so the bounds check is also the not-found test.
    return index < m_people.size() ? &m_people[index] : nullptr;
}

const Person* PeopleList::findByName(std::string_view name) const
{
    const std::string folded = foldedPersonName(name);
    const auto it = std::find_if(m_people.begin(), m_people.end(),
                                 [&](const Person& p) { return foldedPersonName(p.name) == folded; });
    return it == m_people.end() ? nullptr : &*it;
}

std::size_t PeopleList::indexOf(std::uint32_t id) const noexcept
{
    const auto it = m_places.find(id);
    return it == m_places.end() ? m_people.size() : it->second;
}

Person& PeopleList::existing(std::uint32_t id)
{
    const std::size_t index = indexOf(id);
    if (index == m_people.size())
        throw Refusal(RefusalCode::NoSuchPerson);
    return m_people[index];
}

std::string PeopleList::acceptedName(std::string_view name, std::uint32_t self) const
{
    std::string checked = checkedPersonName(name);
    // Passing self lets rename keep a person's own name, even in another case; add passes NoOne,
    // which no person has.
    if (const Person* other = findByName(checked); other && other->id != self)
        throw Refusal(RefusalCode::DuplicateName, checked);
    return checked;
}

std::uint32_t PeopleList::add(std::string_view name, const PersonInputs& inputs, bool remind)
{
    return append(acceptedName(name, NoOne), inputs, remind);
}

std::uint32_t PeopleList::append(std::string name, const PersonInputs& inputs, bool remind)
{
    // freeId may throw ListFull here, before m_places or m_people is touched.
    const std::uint32_t id = freeId();
    m_places.emplace(id, m_people.size());
    m_people.push_back(Person{id, std::move(name), inputs.birthDate, inputs.birthTime, inputs.periods, remind});
    // Once the counter has run out, m_nextId stays at LastId and every later id comes from
    // freeId's scan.
    if (m_nextId != LastId)
        ++m_nextId;
    return id;
}

AddedPeople PeopleList::addNew(const std::vector<NewPerson>& people, const NameFolding& fold)
{
    // Holds the folded names of the list and of each card accepted so far, so duplicates within
    // one import are caught as well.
    std::unordered_set<std::string> names;
    names.reserve(m_people.size() + people.size());
    for (const Person& person : m_people)
        names.insert(fold(person.name));
    AddedPeople result;
    for (const NewPerson& person : people) {
        try {
            std::string name = checkedPersonName(person.name);
            std::string folded = fold(name);
            if (names.contains(folded)) {
                ++result.alreadyListed;
                continue;
            }
            append(std::move(name), person.inputs, false);
            names.insert(std::move(folded));
            ++result.added;
        } catch (const Refusal& refusal) {
            // A name the rules refuse leaves that one card out; a full list stops the import.
            if (!refusesName(refusal.code()))
                throw;
            ++result.refused;
        }
    }
    return result;
}

AddedPeople PeopleList::addNew(const std::vector<NewPerson>& people)
{
    return addNew(people, foldedPersonName);
}

std::uint32_t PeopleList::freeId() const
{
    if (m_nextId != LastId)
        return m_nextId;
    // The counter has run out: the lowest id that no person and no reserved id holds.
    std::vector<std::uint32_t> taken = m_reservedIds;
    for (const Person& person : m_people)
        taken.push_back(person.id);
    std::sort(taken.begin(), taken.end());
    // Example: taken {1, 2, 2, 4} moves id from 1 to 2 to 3. The second 2 is below id and is
    // passed over, then 4 > 3 ends the walk, giving 3.
    std::uint32_t id = NoOne + 1;
    for (const std::uint32_t used : taken) {
        if (used > id)
            break;
        if (used == id)
            ++id;
    }
    if (id == LastId)
        throw Refusal(RefusalCode::ListFull);
    return id;
}

void PeopleList::restore(Person person)
{
    // The id and the name are both checked before anything changes, so a refused restore leaves
    // the list and the counter as they were.
    if (person.id == NoOne || find(person.id))
        throw Refusal(RefusalCode::DuplicateId, {}, person.id);
    person.name = checkedPersonName(person.name);
    raiseNextId(counterAfter(person.id));
    m_places.emplace(person.id, m_people.size());
    m_people.push_back(std::move(person));
}

void PeopleList::reserveId(std::uint32_t id)
{
    m_reservedIds.push_back(id);
    raiseNextId(counterAfter(id));
}

void PeopleList::rename(std::uint32_t id, std::string_view name)
{
    Person& person = existing(id);
    person.name = acceptedName(name, id);
}

void PeopleList::remove(std::uint32_t id)
{
    // Called only for its NoSuchPerson throw, which happens before anything is erased.
    existing(id);
    std::erase_if(m_people, [&](const Person& p) { return p.id == id; });
    reindex();
    if (m_currentId == id)
        m_currentId = NoOne;
    if (m_compareId == id)
        m_compareId = NoOne;
}

void PeopleList::move(std::uint32_t id, std::size_t index)
{
    existing(id);
    const auto from = m_people.begin() + static_cast<std::ptrdiff_t>(indexOf(id));
    // existing() has made sure the list is not empty, so size() - 1 cannot underflow.
    const auto to = m_people.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_people.size() - 1));
    // Example: in [a, b, c, d], moving a to 2 rotates [a, b, c] into [b, c, a]. Moving d to 0
    // rotates the whole list into [d, a, b, c]. When from equals to, the rotate does nothing.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    reindex();
}

void PeopleList::reindex()
{
    m_places.clear();
    for (std::size_t i = 0; i < m_people.size(); ++i)
        m_places.emplace(m_people[i].id, i);
}

void PeopleList::setCurrent(std::uint32_t id)
{
    if (id != NoOne)
        existing(id);
    m_currentId = id;
    // Keeps the current and the compared person distinct.
    if (m_compareId == id)
        m_compareId = NoOne;
}

void PeopleList::setCompare(std::uint32_t id)
{
    if (id != NoOne)
        existing(id);
    // A comparison with the current person becomes no comparison; with no one current, an id of 0
    // stays 0.
    m_compareId = id == m_currentId ? NoOne : id;
}

void PeopleList::setInputs(std::uint32_t id, const PersonInputs& inputs)
{
    Person& person = existing(id);
    person.birthDate = inputs.birthDate;
    person.birthTime = inputs.birthTime;
    person.periods = inputs.periods;
}

void PeopleList::setRemind(std::uint32_t id, bool remind)
{
    existing(id).remind = remind;
}

void PeopleList::raiseNextId(std::uint32_t nextId) noexcept
{
    m_nextId = std::max(m_nextId, nextId);
}

} // namespace zelvano
