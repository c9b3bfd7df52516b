#ifndef ZELVANO_SETTINGS_PEOPLESTORE_H
#define ZELVANO_SETTINGS_PEOPLESTORE_H

#include "chart/Language.h"
#include "people/InputsMerge.h"
#include "people/PeopleList.h"
#include "people/Person.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

class SettingsKey;

/**
 * @brief The list of people, kept in the subkey "People" of the program's key, apart from the
 * six values, which it never touches.
 *
 * Layout: "People" holds "Order" (REG_BINARY: the ids as little-endian DWORDs, in list order),
 * "Current" and "Compare" (REG_DWORD: an id, 0 = no one) and "NextId" (REG_DWORD). Each person
 * is the subkey `People\<id>` (decimal, never renamed) with "Name" (REG_SZ, UTF-8),
 * "BirthDate" and "BirthTime" (8-byte REG_BINARY doubles), "FT", "ET", "IT" (REG_DWORD), as
 * the six values store them, and "Remind" (REG_DWORD 0/1).
 *
 * Reading: the people in "Order" come first, in its order; a person subkey whose id "Order"
 * lacks (written by a copy that stopped half-way, or whose "Order" is damaged) follows, by
 * ascending id, so that no one stored is ever out of sight; an id in "Order" without a subkey
 * is skipped. A person subkey whose name is missing or refused by checkedPersonName, or whose
 * date, time or period cannot be read as the six values are read, is damaged: it is left out
 * of the list and never written, so it stays in the store as it is, and its name is reported
 * (damaged()). A missing or unusable "Remind" reads as off, "Current" or "Compare" naming no one
 * in the list as 0. The next id is above "NextId" and above every person subkey, damaged ones
 * included, so that no id is reused; an id a subkey holds is never handed out, also once the
 * ids have run out at the top (PeopleList::add). Keys and values the program does not know
 * stay as they are.
 *
 * Changing: every change is one transaction (SettingsKey::transaction) on the program's key:
 * the list is read again under the store's lock, the change is applied to what another running
 * copy may have stored meanwhile, and only what differs is written: the changed person's
 * subkey, a removed person's subkey deleted, "Current", "Compare", "NextId", and "Order" when it
 * differs from the list as read (so the first write also puts a stale "Order" right). A change
 * refused by the list (PeopleList) throws its Refusal and writes nothing; a store that cannot be
 * written throws "Не удалось сохранить список людей." or the message of the failed write.
 * Either way list() is then the list as it was before.
 *
 * People are named by id, never by place, since another copy may have changed the places.
 */
class PeopleStore {
public:
    /// @brief The list in the subkey "People" of @p programKey, which outlives the store; nothing is read yet.
    explicit PeopleStore(SettingsKey& programKey);

    /**
     * @brief Reads the list again; a store without the key or its subkey "People", or one that
     * cannot be read, gives an empty list. Never throws for damage: see damaged().
     */
    const PeopleList& load();

    /// @brief The list as the last load or change left it.
    const PeopleList& list() const noexcept { return m_list; }
    /// @brief The person subkeys (their names below "People", such as "7") the last reading left out as damaged.
    const std::vector<std::string>& damaged() const noexcept { return m_damaged; }

    /// @brief Adds a person at the end of the list and returns their new id.
    std::uint32_t add(std::string_view name, const PersonInputs& inputs, bool remind = false);
    /**
     * @brief PeopleList::addNew in one transaction. A list with no room left refuses the whole
     * import (Refusal ListFull) and nothing is added.
     */
    AddedPeople addNew(const std::vector<NewPerson>& people);
    void rename(std::uint32_t id, std::string_view name);
    /// @brief Removes the person and deletes their subkey.
    void remove(std::uint32_t id);
    /// @brief Moves the person to @p index of the list as stored now (PeopleList::move).
    void move(std::uint32_t id, std::size_t index);
    void setCurrent(std::uint32_t id);
    void setCompare(std::uint32_t id);
    /// @brief Stores @p inputs as the person's own, whole.
    void saveInputs(std::uint32_t id, const PersonInputs& inputs);
    void setRemind(std::uint32_t id, bool remind);
    /**
     * @brief What one running copy keeps of its own, in one transaction: each person's inputs it
     * changed, merged value by value into what is stored now (mergedInputs), and @p shown as the
     * current person. A person another copy has removed meanwhile is skipped, and "Current" is 0
     * when @p shown is not in the list, so no one else ever takes their inputs. A store without
     * the subkey "People" stays without it when there is nothing to keep (no edits, no one shown).
     */
    void storeShown(std::uint32_t shown, const std::vector<InputsEdit>& edits);
    /**
     * @brief Applies @p edit, made of PeopleList's own changes, to the list as stored now, in one
     * transaction as every change above: for a change of many steps (a household file taken in).
     */
    void edit(const std::function<void(PeopleList&)>& edit);

private:
    /// @p createKey false: a store without the subkey "People" is left as it is.
    void change(const std::function<void(PeopleList&)>& edit, bool createKey = true);

    SettingsKey& m_programKey;
    PeopleList m_list;
    std::vector<std::string> m_damaged;
};

/**
 * @brief The message for the error box about person subkeys left out as damaged, naming each
 * as `People\<id>`, in @p language; empty when @p damaged is.
 */
std::string damagedPeopleMessage(const std::vector<std::string>& damaged, Language language = Language::Russian);

/**
 * @brief The damaged person subkeys as that message names them (`People\7, People\9`), the
 * first few only, the rest counted (" и ещё 3", " and 3 more").
 */
std::string damagedPeopleNames(const std::vector<std::string>& damaged, Language language);

} // namespace zelvano

#endif
