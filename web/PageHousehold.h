#ifndef ZELVANO_WEB_PAGEHOUSEHOLD_H
#define ZELVANO_WEB_PAGEHOUSEHOLD_H

#include "settings/PeopleStore.h"
#include "settings/SettingsKey.h"

#include <string>

/**
 * The page's household: the program's key of a settings file held in memory, which the page
 * keeps in the browser's storage as its text after every change (so the page's storage is a
 * settings.reg), the people kept in it by PeopleStore. Calls that can fail say how in
 * zelvano_outcome().
 */
extern "C" {

/**
 * @brief Takes @p text, the stored settings file, as the household (an empty one when it is
 * empty); 0 when it is no settings file, and the household then starts empty.
 */
int zelvano_household_open(const char* text);
/**
 * @brief The message about the people the last reading left out as damaged, in @p language
 * (1 English, else Russian); empty when there are none.
 */
const char* zelvano_damaged_people(int language);
/// @brief The household as a settings file's text, to store; valid until the next call.
const char* zelvano_household_text();
/**
 * @brief The six values and the marks stored, the first-run ones where none are:
 * "days\tbirthDate\tbirthTime\tphysical\temotional\tintellectual\tmarkToday\tmarkCritical".
 */
const char* zelvano_stored_values();
/// @brief Stores the six values and the marks, and the inputs as the person's @p id (0: no one's).
int zelvano_store_values(int id, int days, double birthDate, double birthTime, int physical, int emotional,
                         int intellectual, int markToday, int markCritical);
/**
 * @brief The list: a first line "current\tcompare" (ids, 0 for no one), then one line a person,
 * "id\tname\tbirthDate\tbirthTime\tphysical\temotional\tintellectual".
 */
const char* zelvano_people();
/// @brief Adds a person with these inputs; their id, 0 when refused.
int zelvano_person_add(const char* name, double birthDate, double birthTime, int physical, int emotional,
                       int intellectual);
int zelvano_person_rename(int id, const char* name);
int zelvano_person_remove(int id);
/// @brief Moves the person to @p index of the list.
int zelvano_person_move(int id, int index);
int zelvano_person_set_current(int id);
int zelvano_person_set_compare(int id);
}

namespace zelvano::web {

/// Kept until the next call of this kind, for the caller to read out of the module's memory.
const char* keptText(std::string text);

/// The program's key of the page's household.
SettingsKey& householdKey();
PeopleStore& householdPeople();

} // namespace zelvano::web

#endif
