#ifndef ZELVANO_TESTS_MONKEY_RANDOMNAMES_H
#define ZELVANO_TESTS_MONKEY_RANDOMNAMES_H

#include <QString>

namespace zelvano::monkey {

class MonkeyRandom;

/**
 * @brief A name a user might type into the name prompt that shows @p shown: mostly one of a
 * small household's (so that the list stays short and names come again, in another case too),
 * else one the list must refuse or tidy: empty, blank, over the length limit, with control
 * characters, in decomposed form, with a lone surrogate, quotes or an ampersand.
 */
QString randomName(MonkeyRandom& random, const QString& shown);

} // namespace zelvano::monkey

#endif
