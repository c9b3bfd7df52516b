#ifndef ZELVANO_PEOPLE_UNSTOREDEDITS_H
#define ZELVANO_PEOPLE_UNSTOREDEDITS_H

#include "people/InputsMerge.h"
#include "people/PeopleList.h"
#include "people/Person.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zelvano {

/**
 * @brief The people's inputs one running copy has changed and not yet stored, each kept until
 * the store holds it, and brought up to date with every newer reading of the store.
 *
 * The copy's list as last read (the "known" list) is each edit's base: only the values that
 * differ from it are this copy's change (mergedInputs), so a person the copy only looked at is
 * never written, and what other copies stored meanwhile is taken up, not undone.
 */
class UnstoredEdits {
public:
    /**
     * @brief This copy holds @p mine for the person @p id, whose inputs it knows as @p known;
     * holding the known inputs again is no edit.
     */
    void hold(std::uint32_t id, const PersonInputs& known, const PersonInputs& mine);
    /// @brief The inputs this copy holds for @p id; nullptr when it has not changed them.
    const PersonInputs* find(std::uint32_t id) const;
    bool empty() const noexcept { return m_mine.empty(); }

    /// @brief The edits to store, each against its person's inputs in @p known.
    std::vector<InputsEdit> against(const PeopleList& known) const;

    /**
     * @brief Takes up a newer reading of the store, @p stored, made after @p known; @p written
     * are the edits the step that made it stored (none for a plain reading). An edit stored
     * whole is dropped; the values changed after it, or never stored, stay edits, against the
     * newer reading; a person no longer in the list takes their edits with them.
     */
    void rebase(const PeopleList& known, const PeopleList& stored, const std::vector<InputsEdit>& written);

private:
    std::map<std::uint32_t, PersonInputs> m_mine;
};

} // namespace zelvano

#endif
