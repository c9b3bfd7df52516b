/*
 * Hands each modal dialog shown that PromptAnswerer does not answer at once to the callback, by
 * watching Show events application-wide and posting the call so that it runs from the dialog's own
 * loop.
 */
#include "DialogWatch.h"

#include "PromptAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace zelvano::monkey {

DialogWatch::DialogWatch(std::function<void(QDialog* dialog)> opened) : m_opened(std::move(opened))
{
    qApp->installEventFilter(this);
}

bool DialogWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || PromptAnswerer::answersAtOnce(watched))
        return QObject::eventFilter(watched, event);
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog != nullptr && dialog->isModal())
        QMetaObject::invokeMethod(
            this,
            [this, dialog = QPointer<QDialog>(dialog)] {
                // Checked again when the call runs, as the dialog may be gone or closed by then.
                if (dialog != nullptr && dialog->isVisible())
                    m_opened(dialog);
            },
            Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

} // namespace zelvano::monkey
