#ifndef ZELVANO_CLI_COMMANDLINEPEOPLE_H
#define ZELVANO_CLI_COMMANDLINEPEOPLE_H

#include "people/PeopleList.h"
#include "people/Person.h"

#include <QString>

#include <memory>
#include <string>

namespace zelvano {

class SettingsKey;

/// The stored people as zelvano-chart reads them.
struct StoredPeople {
    PeopleList list;
    /// Empty, or the window's one message naming the people left out as damaged (damagedPeopleMessage).
    std::string damage;
};

/// @brief The people the window keeps under @p programKey, read only; a store that cannot be read gives no one.
StoredPeople readStoredPeople(std::unique_ptr<SettingsKey> programKey);

/**
 * @brief The person of @p people named @p typed, an argument as decodeArgument() gives it:
 * normalized to form C and trimmed as the list keeps names, then compared as the list compares
 * them (samePersonName). nullptr when no one is, also for a text no name can be (bytes that are
 * not UTF-8, a control character, nothing but white space).
 */
const Person* personNamed(const PeopleList& people, const QString& typed);

} // namespace zelvano

#endif
