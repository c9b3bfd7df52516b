#ifndef ZELVANO_TESTS_MONKEY_SETTINGSDAMAGE_H
#define ZELVANO_TESTS_MONKEY_SETTINGSDAMAGE_H

#include <QString>

#include <string>

namespace zelvano::monkey {

class MonkeyRandom;

/**
 * @brief Damages the settings file at @p path as a crash, a full disk or a hand edit might:
 * cut short, bytes overwritten, replaced by junk, a value of the wrong type or out of range
 * added, or removed. @return what was done, for the run's log.
 */
std::string damageSettingsFile(MonkeyRandom& random, const QString& path);

} // namespace zelvano::monkey

#endif
