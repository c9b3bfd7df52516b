/*
 * Answers the name prompt, the file dialog and the print dialogs as they appear, using the run's
 * random numbers. The constructor installs an application-wide event filter. On each Show event of
 * such a dialog, message boxes excepted, answer() draws the reply and posts it to run later from
 * the dialog's own event loop. A file dialog still open after its accept is cancelled, and a
 * chosen file is counted in the reach counts.
 */
#include "PromptAnswerer.h"

#include "MonkeyRandom.h"
#include "RandomNames.h"
#include "ReachCounts.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>

namespace zelvano::monkey {

namespace {

/// Runs @p answer on @p dialog from its own event loop, if it is still open then.
template <typename Dialog, typename Answer> void postAnswer(Dialog* dialog, Answer answer)
{
    // A queued call, so the answer runs only after the Show event has returned and the dialog's
    // own loop delivers it.
    QMetaObject::invokeMethod(
        dialog,
        [dialog = QPointer<Dialog>(dialog), answer] {
            // The QPointer becomes null if the dialog was destroyed before the call arrives; a
            // dialog hidden meanwhile is left alone.
            if (dialog != nullptr && dialog->isVisible())
                answer(*dialog);
        },
        Qt::QueuedConnection);
}

/// Escape or the window's close button.
void cancelDialog(QDialog& dialog, bool byKey)
{
    if (byKey)
        dialog.reject();
    else
        dialog.close();
}

} // namespace

PromptAnswerer::PromptAnswerer(MonkeyRandom& random, ReachCounts& reach, QStringList contactFiles)
    : m_random(random), m_reach(reach), m_contactFiles(std::move(contactFiles))
{
    qApp->installEventFilter(this);
}

bool PromptAnswerer::answersAtOnce(const QObject* window)
{
    return qobject_cast<const QMessageBox*>(window) != nullptr || qobject_cast<const QInputDialog*>(window) != nullptr
           || qobject_cast<const QFileDialog*>(window) != nullptr
           || qobject_cast<const QPrintPreviewDialog*>(window) != nullptr
           || qobject_cast<const QAbstractPrintDialog*>(window) != nullptr;
}

bool PromptAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    // answersAtOnce() also covers message boxes, but they are skipped here and left to the message
    // boxes' answerer.
    if (event->type() == QEvent::Show && answersAtOnce(watched) && qobject_cast<QMessageBox*>(watched) == nullptr)
        answer(static_cast<QDialog*>(watched));
    return QObject::eventFilter(watched, event);
}

void PromptAnswerer::answer(QDialog* dialog)
{
    // About one dialog in five is cancelled; byKey splits cancels evenly between reject() and
    // close().
    const bool cancelled = m_random.chance(200);
    const bool byKey = m_random.chance(500);
    if (auto* prompt = qobject_cast<QInputDialog*>(dialog)) {
        const QString name = randomName(m_random, prompt->textValue());
        postAnswer(prompt, [cancelled, byKey, name](QInputDialog& shown) {
            if (cancelled)
                return cancelDialog(shown, byKey);
            shown.setTextValue(name);
            shown.accept();
        });
    } else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        // pick() needs m_contactFiles to be non-empty, since below() takes a positive count.
        const QString path = m_random.pick(m_contactFiles);
        postAnswer(files, [this, cancelled, byKey, path](QFileDialog& shown) {
            if (cancelled)
                return cancelDialog(shown, byKey);
            shown.selectFile(path);
            static_cast<QDialog&>(shown).accept();
            // A file that is gone or a folder keeps the dialog open, after a message for the first.
            if (shown.isVisible())
                return cancelDialog(shown, byKey);
            m_reach.note(QStringLiteral("file dialog: a file chosen"));
        });
    } else {
        // A print dialog: no printer is reachable.
        postAnswer(dialog, [byKey](QDialog& shown) { cancelDialog(shown, byKey); });
    }
}

} // namespace zelvano::monkey
