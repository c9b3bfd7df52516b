#ifndef ZELVANO_WEB_PAGEIMPORTS_H
#define ZELVANO_WEB_PAGEIMPORTS_H

/**
 * People brought into the page's household from files: a vCard file and a settings file (the
 * desktop's household). File bytes are handed over as a pointer and a length into the module's
 * memory; calls that can fail say how in zelvano_outcome().
 */
extern "C" {

/**
 * @brief Reads the settings file's bytes and keeps its household for zelvano_household_take;
 * 0 when they are no settings file (worded in @p language, 1 English).
 */
int zelvano_household_read(const char* bytes, int length, int language);
/**
 * @brief Takes the household read into the page's: @p replace 1 makes the list the file's
 * people and the six values and marks the file's; 0 adds the people whose names are not in the
 * list. The summary in @p language, or null when the list refused the change.
 */
const char* zelvano_household_take(int replace, int language);
/// @brief The whole household as a settings file's text, with these as the six values and marks.
const char* zelvano_household_file(int days, double birthDate, double birthTime, int physical, int emotional,
                                   int intellectual, int markToday, int markCritical);

/**
 * @brief The contacts of the vCard bytes, one line each, "name\tbirthDate\tbirthTime\toffset"
 * (the card's zone in minutes east of UTC, empty for a local time), kept for
 * zelvano_vcard_take; null when refused.
 */
const char* zelvano_vcard_read(const char* bytes, int length);
/**
 * @brief Adds the contacts read, as @p people gives them ("name\tbirthDate\tbirthTime" lines in
 * their order, the name in its normal form and the moment local; an empty line for a contact
 * whose local birthday the fields cannot show), with the standard periods. The import's summary
 * in @p language, counting @p zoneConverted moments moved into the local zone; null when refused.
 */
const char* zelvano_vcard_take(const char* people, int zoneConverted, int language);
}

#endif
