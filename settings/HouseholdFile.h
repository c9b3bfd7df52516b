#ifndef ZELVANO_SETTINGS_HOUSEHOLDFILE_H
#define ZELVANO_SETTINGS_HOUSEHOLDFILE_H

#include "chart/Language.h"
#include "people/PeopleList.h"
#include "settings/FieldValues.h"
#include "settings/SettingsStore.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

class PeopleStore;

/**
 * @brief A household as a settings file (settings.reg) holds it, to move between the desktop
 * and the page: the six values, the people and the options.
 */
struct Household {
    /// The six values; nullopt when the file lacks one or holds one that cannot be used.
    std::optional<FieldValues> values;
    /// The people as PeopleStore reads them, with their ids in the file, current and compared.
    PeopleList people;
    /// The person subkeys the reading left out as damaged (their names below "People", such as "7").
    std::vector<std::string> damaged;
    MarkOptions marks;
    /// The reminder switch of the inputs that belong to no person (loadInputsReminder).
    bool inputsReminder = false;
};

/**
 * @brief The chosen file is no settings file at all: the user's to mend by choosing another, so
 * no std::runtime_error, which a handler of internal failures would take it for.
 */
class NotASettingsFile final : public std::exception {
public:
    explicit NotASettingsFile(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

/**
 * @brief The household in @p bytes, a settings file's whole text as the desktop writes it:
 * read by the store's own rules (loadSettings, PeopleStore, loadMarkOptions), so a damaged
 * person is left out and named, and keys and values the program does not know are ignored.
 * @throws NotASettingsFile worded in @p language when @p bytes are not in the format at all
 *         (RegistryExport::parse).
 */
Household readHousehold(std::string_view bytes, Language language = Language::Russian);

/**
 * @brief @p household as a whole settings file, written by the store's own writers into a new
 * RegistryExport: the six values (when given), "People" with its ids, "Current", "Compare" and
 * "NextId", and "Options". The damaged names are not written: the file holds no data of theirs.
 */
std::string householdText(const Household& household);

/// @brief How the people of a household file are taken into a list.
enum class HouseholdMerge {
    Replace, ///< the list becomes the file's people, in its order; no one is current or compared
    AddNew,  ///< the file's people whose names are not in the list are added at its end
};

/// @brief What taking a household file into a list did.
struct HouseholdSummary {
    std::size_t added = 0;
    std::size_t removed = 0;          ///< people the list held before a Replace
    std::size_t alreadyListed = 0;    ///< left out: someone in the list, or added before them, has the name
    std::size_t refused = 0;          ///< left out: the name rules refuse the name
    std::vector<std::string> damaged; ///< the file's person subkeys that could not be read
};

/**
 * @brief Takes @p household's people into @p store, with their inputs and reminder switches, in
 * one transaction (PeopleStore::edit). Ids are the store's own: every person taken gets a new one.
 * Names are compared as the list compares them (samePersonName).
 * @throws what PeopleStore's changes throw; the store is then as it was.
 */
HouseholdSummary takeHousehold(PeopleStore& store, const Household& household, HouseholdMerge merge);

/**
 * @brief The one message that reports it, in the shape of importSummary: "Добавлено людей: 2.
 * Убрано из списка людей: 1. Пропущено людей: 2 (уже в списке: 1, с недопустимым именем: 1).
 * В файле не удалось прочитать: People\7."; every sentence but the first only when its count is
 * not zero, zeros left out of the parentheses.
 */
std::string householdSummary(const HouseholdSummary& summary, Language language);

} // namespace zelvano

#endif
