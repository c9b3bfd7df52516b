#ifndef ZELVANO_TESTS_MONKEY_WINDOWCHECKS_H
#define ZELVANO_TESTS_MONKEY_WINDOWCHECKS_H

#include <QDateTime>
#include <QString>

#include <optional>

namespace zelvano {
class TMainForm;
struct SaveChoice;
} // namespace zelvano

namespace zelvano::monkey {

/**
 * @brief Compares the chart box's picture with the chart drawn afresh, by the same renderer,
 * from the values the window's controls hold, the marks switched on (at @p now) and the person
 * the list compares with, at the picture's size: every pixel the chart paints whatever lay
 * beneath must be alike.
 * When they differ, both pictures are kept as @p evidence + "-shown.png" and "-fresh.png".
 * @return what differs; nothing when they agree or the box has no area to draw on
 */
std::optional<QString> chartMismatch(const TMainForm& form, const QDateTime& now, const QString& evidence);

/**
 * @brief Compares what the settings file at @p path holds with the values of the window's
 * controls. @return what differs; nothing when all six values agree
 */
std::optional<QString> settingsMismatch(const TMainForm& form, const QString& path);

/**
 * @brief Checks the picture saved, without a word, as @p choice: a file of the chosen format
 * that reads back at four times the chart box's size.
 * @return what is wrong; nothing when the picture is sound
 */
std::optional<QString> savedPictureFault(const TMainForm& form, const SaveChoice& choice);

/// The values of the window's controls in one line, for the run's log.
QString controlValues(const TMainForm& form);

} // namespace zelvano::monkey

#endif
