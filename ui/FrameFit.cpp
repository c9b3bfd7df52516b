#include "ui/FrameFit.h"

#include "ui/Guarded.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zelvano {

FrameFit::FrameFit(QWidget* window) : QObject(window), m_window(window)
{
    // The platform window is what knows the frame; winId() creates it.
    m_window->winId();
    fit();
    m_window->installEventFilter(this);
}

bool FrameFit::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && !m_checkPending
        && (type == QEvent::Move || type == QEvent::Paint || type == QEvent::WindowActivate)) {
        // After the event: a fit changes the geometry, which must not happen inside a paint.
        m_checkPending = true;
        QTimer::singleShot(0, this, guarded([this] {
                               m_checkPending = false;
                               fitIfFrameChanged();
                           }));
    }
    return QObject::eventFilter(watched, event);
}

void FrameFit::fitIfFrameChanged()
{
    const QMargins frame = frameMargins();
    if (frame == m_fittedFrame)
        return;
    // The frame first known: centred again, the frame now counted. Later changes (a new
    // theme of the window manager) only bring back a frame that went off the work area.
    const bool firstKnown = m_fittedFrame.isNull();
    m_fittedFrame = frame;
    if (firstKnown || !m_window->screen()->availableGeometry().contains(m_window->geometry().marginsAdded(frame)))
        fit();
}

void FrameFit::fit()
{
    const QRect area = m_window->screen()->availableGeometry();
    const QMargins frame = frameMargins();
    m_fittedFrame = frame;
    // One pixel less each way: the work area in logical pixels may be rounded up from the
    // screen's device pixels at a scale factor.
    m_window->resize(m_window->size().boundedTo(area.marginsRemoved(frame).size() - QSize(1, 1)));
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, m_window->size().grownBy(frame), area);
    // The client area is placed, and the frame goes around it: Qt's own placing of a frame's
    // corner works with margins rounded to logical pixels, a device pixel short at some scales.
    const QPoint frameCorner(std::max(centred.left(), area.left()), std::max(centred.top(), area.top()));
    m_window->setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), m_window->size()));
}

QMargins FrameFit::frameMargins() const
{
    const QMargins rounded = m_window->windowHandle()->frameMargins();
    if (rounded.isNull() || m_window->devicePixelRatio() == 1)
        return rounded;
    return rounded + QMargins(1, 1, 1, 1);
}

} // namespace zelvano
