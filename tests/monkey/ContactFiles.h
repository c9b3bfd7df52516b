#ifndef ZELVANO_TESTS_MONKEY_CONTACTFILES_H
#define ZELVANO_TESTS_MONKEY_CONTACTFILES_H

#include <QStringList>

namespace zelvano::monkey {

class MonkeyRandom;

/**
 * @brief Writes a few vCard files into @p folder, sound and broken ones: several versions and
 * charsets, folded and quoted-printable lines, cards without a year or a name, duplicate names, a
 * card the file ends inside, junk bytes, an empty file and one over the size the reader takes.
 * @return the paths a user might pick: those files, a folder and a file that is gone
 */
QStringList writeContactFiles(MonkeyRandom& random, const QString& folder);

} // namespace zelvano::monkey

#endif
