#include "MessageBoxRecorder.h"

#include <QApplication>
#include <QEvent>

namespace zelvano::test {

MessageBoxRecorder& MessageBoxRecorder::instance()
{
    static MessageBoxRecorder* recorder = [] {
        auto* r = new MessageBoxRecorder;
        qApp->installEventFilter(r);
        return r;
    }();
    return *recorder;
}

std::vector<ShownBox> MessageBoxRecorder::take()
{
    return std::exchange(m_shown, {});
}

bool MessageBoxRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            m_shown.push_back(
                {box->windowTitle(), box->text(), box->icon(), box->parentWidget() != nullptr, box->textFormat()});
            QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelvano::test
