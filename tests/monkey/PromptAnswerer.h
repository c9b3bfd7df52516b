#ifndef ZELVANO_TESTS_MONKEY_PROMPTANSWERER_H
#define ZELVANO_TESTS_MONKEY_PROMPTANSWERER_H

#include <QObject>
#include <QStringList>

class QDialog;

namespace zelvano::monkey {

class MonkeyRandom;
class ReachCounts;

/**
 * @brief Answers the dialogs that ask one thing, as a user might, chosen by the run's random
 * numbers: the name prompt (a random name, see randomName(), or a cancel), the file dialog
 * (one of @p contactFiles, or a cancel) and the print dialogs (always a cancel: no printer is
 * reachable).
 *
 * As with the message boxes, the answer is posted when the dialog is shown and arrives
 * through the dialog's own event loop; a dialog that is still open after it (a file that is
 * gone, a folder) is then cancelled.
 */
class PromptAnswerer final : public QObject {
public:
    PromptAnswerer(MonkeyRandom& random, ReachCounts& reach, QStringList contactFiles);

    /// Whether the dialog @p window is answered here or by the message boxes' answerer; every
    /// other dialog is the user's to work in.
    static bool answersAtOnce(const QObject* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QDialog* dialog);

    MonkeyRandom& m_random;
    ReachCounts& m_reach;
    QStringList m_contactFiles;
};

} // namespace zelvano::monkey

#endif
