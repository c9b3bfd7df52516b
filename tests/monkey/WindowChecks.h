#ifndef ZELVANO_TESTS_MONKEY_WINDOWCHECKS_H
#define ZELVANO_TESTS_MONKEY_WINDOWCHECKS_H

#include <QString>

#include <optional>

namespace zelvano {
class TMainForm;
}

namespace zelvano::monkey {

/**
 * @brief Compares the chart box's picture with the chart drawn afresh, by the same renderer,
 * from the values the window's controls hold now, at the picture's size: every pixel the
 * chart paints whatever lay beneath must be alike.
 * When they differ, both pictures are kept as @p evidence + "-shown.png" and "-fresh.png".
 * @return what differs; nothing when they agree or the box has no area to draw on
 */
std::optional<QString> chartMismatch(const TMainForm& form, const QString& evidence);

/**
 * @brief Compares what the settings file at @p path holds with the values of the window's
 * controls. @return what differs; nothing when all six values agree
 */
std::optional<QString> settingsMismatch(const TMainForm& form, const QString& path);

/// The values of the window's controls in one line, for the run's log.
QString controlValues(const TMainForm& form);

} // namespace zelvano::monkey

#endif
