#ifndef ZELVANO_TESTS_MONKEY_RANDOMSAVEPROMPT_H
#define ZELVANO_TESTS_MONKEY_RANDOMSAVEPROMPT_H

#include "ui/SaveFilePrompt.h"

#include <utility>

namespace zelvano::monkey {

class MonkeyRandom;

/**
 * @brief Answers the save question as a user might: cancel, the offered name, or a name of
 * a few kinds in @p folder (with or without an extension, in a missing subfolder, the name of
 * a folder), under either filter.
 */
class RandomSavePrompt final : public SaveFilePrompt {
public:
    RandomSavePrompt(MonkeyRandom& random, QString folder);
    std::optional<SaveChoice> ask(QWidget* parent, const SaveChoice& preset) override;

    long confirmed() const { return m_confirmed; }
    /// The answer confirmed since the last call, if any.
    std::optional<SaveChoice> takeConfirmed() { return std::exchange(m_last, std::nullopt); }

private:
    MonkeyRandom& m_random;
    QString m_folder;
    long m_confirmed = 0;
    std::optional<SaveChoice> m_last;
};

} // namespace zelvano::monkey

#endif
