/*
 * Answers dialogs as they appear. An application-wide event filter watches Show events. For an
 * input dialog, a file dialog or a message box with a Yes button, it takes the front entry of the
 * matching queue and schedules that answer as a queued call on the dialog. The queued call runs
 * only once control reaches an event loop, which is the dialog's own loop, so exec returns with
 * the answer.
 */
#include "DialogAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace zelvano::test {

DialogAnswers::DialogAnswers()
{
    // Installed after the recorder, so it is asked first and its answer is the one taken.
    qApp->installEventFilter(this);
}

DialogAnswers::~DialogAnswers()
{
    qApp->removeEventFilter(this);
}

bool DialogAnswers::eventFilter(QObject* watched, QEvent* event)
{
    // Only Show events are answered; every other event passes on untouched.
    if (event->type() != QEvent::Show)
        return QObject::eventFilter(watched, event);
    if (auto* prompt = qobject_cast<QInputDialog*>(watched)) {
        // The prompt's starting text is recorded whether or not an answer is queued.
        m_promptTexts << prompt->textValue();
        std::optional<QString> name;
        // An empty list leaves name empty, so the prompt is rejected.
        if (!m_names.empty()) {
            name = m_names.front();
            m_names.pop_front();
        }
        QMetaObject::invokeMethod(
            prompt,
            [prompt, name] {
                if (!name)
                    return prompt->reject();
                prompt->setTextValue(*name);
                prompt->accept();
            },
            Qt::QueuedConnection);
    } else if (auto* files = qobject_cast<QFileDialog*>(watched)) {
        std::optional<QString> file;
        if (!m_files.empty()) {
            file = m_files.front();
            m_files.pop_front();
        }
        QMetaObject::invokeMethod(
            files,
            [files, file] {
                if (!file)
                    return files->reject();
                files->selectFile(*file);
                // QDialog's own accept() is public; the file dialog's override checks the choice.
                static_cast<QDialog*>(files)->accept();
            },
            Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<QMessageBox*>(watched); box && box->button(QMessageBox::Yes)) {
        // With no button queued, the box is left alone.
        if (!m_buttons.empty()) {
            const QMessageBox::StandardButton button = m_buttons.front();
            m_buttons.pop_front();
            QMetaObject::invokeMethod(
                box, [box, button] { box->button(button)->click(); }, Qt::QueuedConnection);
        }
    }
    // The event is always passed on, so the dialog still shows.
    return QObject::eventFilter(watched, event);
}

} // namespace zelvano::test
