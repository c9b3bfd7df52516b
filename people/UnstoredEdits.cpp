/*
 * Holds one running copy's unstored person inputs in a map keyed by person id and keeps them
 * current against the store. hold records or clears one person's edit, and find reads it back.
 * against pairs each held edit with the known list's inputs for that person, giving the edits to
 * write. rebase then replays every held edit over a newer stored reading with mergedInputs,
 * keeping only what still differs from the store.
 */
#include "people/UnstoredEdits.h"

#include <algorithm>

namespace zelvano {

void UnstoredEdits::hold(std::uint32_t id, const PersonInputs& known, const PersonInputs& mine)
{
    // Holding the known inputs means nothing to store, so any earlier edit for this id is dropped
    // rather than kept as a no-op.
    if (mine == known)
        m_mine.erase(id);
    else
        m_mine.insert_or_assign(id, mine);
}

const PersonInputs* UnstoredEdits::find(std::uint32_t id) const
{
    const auto found = m_mine.find(id);
    return found == m_mine.end() ? nullptr : &found->second;
}

std::vector<InputsEdit> UnstoredEdits::against(const PeopleList& known) const
{
    std::vector<InputsEdit> edits;
    for (const auto& [id, mine] : m_mine) {
        // An id the known list lacks yields no edit here, but the edit stays held.
        if (const Person* person = known.find(id))
            edits.push_back({id, person->inputs(), mine});
    }
    return edits;
}

void UnstoredEdits::rebase(const PeopleList& known, const PeopleList& stored, const std::vector<InputsEdit>& written)
{
    for (auto entry = m_mine.begin(); entry != m_mine.end();) {
        const auto& [id, mine] = *entry;
        const Person* now = stored.find(id);
        // The person is gone from the newer reading, so their edit goes with them.
        if (now == nullptr) {
            entry = m_mine.erase(entry);
            continue;
        }
        // What this copy's inputs for the person grew from: what the step wrote, else what it knew.
        // The id is copied in: the page's compiler cannot capture a structured binding.
        const auto step =
            std::find_if(written.begin(), written.end(), [id = id](const InputsEdit& e) { return e.id == id; });
        const Person* before = known.find(id);
        const PersonInputs base = step != written.end() ? step->mine : before ? before->inputs() : now->inputs();
        const PersonInputs rebased = mergedInputs(now->inputs(), base, mine);
        // After the merge the store already holds everything this copy changed, so the edit is
        // finished and dropped.
        if (rebased == now->inputs()) {
            entry = m_mine.erase(entry);
        } else {
            entry->second = rebased;
            ++entry;
        }
    }
}

} // namespace zelvano
