#ifndef ZELVANO_PEOPLE_PEOPLELIST_H
#define ZELVANO_PEOPLE_PEOPLELIST_H

#include "people/Person.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelvano {

/// @brief A person to add: their name (in normal form C) and inputs.
struct NewPerson {
    std::string name;
    PersonInputs inputs;
};

/// @brief What PeopleList::addNew() did with the people it was given.
struct AddedPeople {
    std::size_t added = 0;
    std::size_t alreadyListed = 0; ///< left out: someone in the list, or added before them, has the name
    std::size_t refused = 0;       ///< left out: the name rules refuse the name
};

/// @brief A name's folded form, by which two names are one person's (foldedPersonName).
using NameFolding = std::function<std::string(std::string_view name)>;

/**
 * @brief The people in the user's order, with the one whose chart is shown (current) and the
 * one it is compared with; an id of 0 means no one.
 *
 * Ids are handed out from nextId() upwards and never reused, also after a removal, while
 * that counter lasts. Once it has reached the last id (only a hand-edited store gets there),
 * add() takes the lowest id that no person and no reserved id holds, so that a list always
 * takes a person. Every change that is refused throws a Refusal and leaves the list exactly as
 * it was.
 */
class PeopleList {
public:
    /// @brief The people in list order.
    const std::vector<Person>& people() const noexcept { return m_people; }
    std::size_t size() const noexcept { return m_people.size(); }

    /// @brief The counter the ids are handed out from: above every id in the list and every reserved
    /// id, or the last id once the counter has run out.
    std::uint32_t nextId() const noexcept { return m_nextId; }
    std::uint32_t currentId() const noexcept { return m_currentId; }
    std::uint32_t compareId() const noexcept { return m_compareId; }

    /// @brief The person with @p id; nullptr when there is none.
    const Person* find(std::uint32_t id) const noexcept;
    /// @brief The person named @p name, compared as samePersonName() does; nullptr when there is none.
    const Person* findByName(std::string_view name) const;
    /// @brief The place of the person with @p id in the list; size() when there is none.
    std::size_t indexOf(std::uint32_t id) const noexcept;

    /**
     * @brief Adds a person at the end under a new id (nextId(), which then moves on, or the lowest
     * free id once it has run out) and returns it.
     * The name is checked and trimmed (checkedPersonName) and must differ from every other.
     */
    std::uint32_t add(std::string_view name, const PersonInputs& inputs, bool remind = false);

    /**
     * @brief Adds at the end, as add() does, each of @p people whose name is new to the list and
     * to those added before them; the others are counted and left out. Each name is folded by
     * @p fold once, so that a long import into a long list stays linear.
     */
    AddedPeople addNew(const std::vector<NewPerson>& people, const NameFolding& fold);
    AddedPeople addNew(const std::vector<NewPerson>& people);

    /**
     * @brief Puts @p person, which carries its id already, at the end: for a list being read
     * back from the store. nextId() moves past the id. The id must be new and not 0 and the
     * name must pass checkedPersonName, which also trims it; duplicates are not looked for, so
     * that two people a hand-edited file names alike both stay in the list.
     */
    void restore(Person person);

    /// @brief Renames the person @p id; the same rules as add(), the person's own name aside.
    void rename(std::uint32_t id, std::string_view name);
    /// @brief Removes the person @p id; when it was current no one is, when compared the comparison ends.
    void remove(std::uint32_t id);
    /// @brief Moves the person @p id to @p index (clamped to the last place), the others keeping their order.
    void move(std::uint32_t id, std::size_t index);
    /// @brief Makes the person @p id current (0: no one). Comparing a person with themselves ends the comparison.
    void setCurrent(std::uint32_t id);
    /// @brief Compares the current person with the person @p id (0: no comparison).
    void setCompare(std::uint32_t id);
    /// @brief Stores @p inputs as the person @p id's own.
    void setInputs(std::uint32_t id, const PersonInputs& inputs);
    void setRemind(std::uint32_t id, bool remind);
    /// @brief Makes nextId() at least @p nextId: the ids below it were handed out before and stay used.
    void raiseNextId(std::uint32_t nextId) noexcept;
    /// @brief Keeps @p id from ever being handed out (a damaged person's subkey still holds it);
    /// nextId() moves past it.
    void reserveId(std::uint32_t id);

private:
    Person& existing(std::uint32_t id);
    /// The name checked and trimmed, refused when another person than @p self has it.
    std::string acceptedName(std::string_view name, std::uint32_t self) const;
    /// Puts a person with the accepted @p name at the end under a new id, which it returns.
    std::uint32_t append(std::string name, const PersonInputs& inputs, bool remind);
    /// Builds m_places anew, after people have moved.
    void reindex();
    /// The id the next added person gets; throws when every id is taken.
    std::uint32_t freeId() const;

    std::vector<Person> m_people;
    /// Where each id stands in m_people, so that reading, comparing and storing a long list stay linear.
    std::unordered_map<std::uint32_t, std::size_t> m_places;
    std::vector<std::uint32_t> m_reservedIds;
    std::uint32_t m_nextId = 1;
    std::uint32_t m_currentId = 0;
    std::uint32_t m_compareId = 0;
};

} // namespace zelvano

#endif
