#ifndef ZELVANO_UI_HOUSEHOLDEXCHANGE_H
#define ZELVANO_UI_HOUSEHOLDEXCHANGE_H

#include <QString>

class QWidget;

namespace zelvano {

class PersonSwitch;

/**
 * @brief "Из файла…": reads the settings file @p path (one the desktop or the page wrote), asks
 * whether its people replace the list or only those not in it are added, takes them in and says
 * in one message what came in. Failures are exceptions for the error box; a cancel changes nothing.
 */
void loadHouseholdFile(PersonSwitch& people, const QString& path, QWidget* window);

/**
 * @brief "В файл…": writes the household as the window shows it (PersonSwitch::shownHousehold)
 * to @p path as a settings file, replaced whole or not at all.
 */
void saveHouseholdFile(PersonSwitch& people, const QString& path);

} // namespace zelvano

#endif
