#include "app/FirstPaintCloser.h"

#include "ui/Guarded.h"

#include <QEvent>
#include <QWidget>

namespace zelvano {

FirstPaintCloser::FirstPaintCloser(QWidget& window) : m_window(window)
{
    m_window.installEventFilter(this);
}

bool FirstPaintCloser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::Paint) {
        runGuarded([this] {
            m_window.removeEventFilter(this);
            // Queued, so that the paint this event asks for is done first.
            QMetaObject::invokeMethod(&m_window, &QWidget::close, Qt::QueuedConnection);
        });
    }
    return false;
}

} // namespace zelvano
