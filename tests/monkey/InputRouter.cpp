/*
 * Routes the monkey's input with Qt Test the way a window system would. Keystrokes are posted to
 * the router as a custom event, and the receiver is only chosen when one is delivered, so keys
 * typed ahead follow the focus. Mouse presses and wheel turns are checked against an open popup
 * and against modal blocking before they are sent, and a right press also sends a context-menu
 * request.
 */
#include "InputRouter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

namespace zelvano::monkey {

namespace {

class KeyArrival final : public QEvent {
public:
    explicit KeyArrival(Keystroke stroke) : QEvent(type()), stroke(std::move(stroke)) {}
    static Type type()
    {
        // Registered on the first call; every later call returns the same type.
        static const auto registered = static_cast<Type>(registerEventType());
        return registered;
    }
    Keystroke stroke;
};

/// Where the keyboard goes now: the open popup, a modal box, or the focused widget.
QWidget* keyboardReceiver()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    QWidget* receiver = QApplication::focusWidget();
    if (receiver == nullptr)
        receiver = QApplication::activeWindow();
    // When a modal dialog blocks that window, keys go to the dialog's focus widget or the dialog
    // itself; blocked is false with no modal widget, so modal is set here.
    if (receiver != nullptr && InputRouter::blocked(receiver)) {
        QWidget* modal = QApplication::activeModalWidget();
        receiver = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    }
    return receiver;
}

} // namespace

void InputRouter::post(const Keystroke& stroke)
{
    QCoreApplication::postEvent(this, new KeyArrival(stroke));
}

void InputRouter::customEvent(QEvent* event)
{
    if (event->type() == KeyArrival::type())
        deliver(static_cast<KeyArrival*>(event)->stroke);
}

void InputRouter::deliver(const Keystroke& stroke)
{
    // A QPointer, since handling the press can delete the receiver, for example a key that closes
    // a dialog; then no release is sent.
    QPointer<QWidget> receiver = keyboardReceiver();
    if (receiver == nullptr)
        return;
    const auto key = static_cast<Qt::Key>(stroke.key);
    QTest::sendKeyEvent(QTest::Press, receiver, key, stroke.text, stroke.modifiers);
    if (receiver != nullptr)
        QTest::sendKeyEvent(QTest::Release, receiver, key, stroke.text, stroke.modifiers);
}

bool InputRouter::blocked(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || widget->window() == modal)
        return false;
    // An application-modal dialog, or one with no parent, blocks every other window; a
    // window-modal one blocks only its parent's window.
    if (modal->windowModality() == Qt::ApplicationModal || modal->parentWidget() == nullptr)
        return true;
    return widget->window() == modal->parentWidget()->window();
}

bool InputRouter::press(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                        bool doubleClick, bool hold)
{
    if (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr && widget->window() != popup) {
        // A press outside a popup only closes it.
        popup->close();
        return false;
    }
    if (blocked(widget))
        return false;
    QPointer<QWidget> target = widget;
    QTest::mousePress(target, button, modifiers, pos);
    // The request is sent during the press, before any release, and may delete the widget, hence
    // the checks below.
    if (button == Qt::RightButton)
        requestContextMenu(target, pos, modifiers);
    // A double click sends press, release, double-click and then the final release below, each
    // skipped once the widget is gone.
    if (doubleClick && target != nullptr) {
        QTest::mouseRelease(target, button, modifiers, pos);
        if (target != nullptr)
            QTest::mouseDClick(target, button, modifiers, pos);
    }
    if (!hold && target != nullptr)
        QTest::mouseRelease(target, button, modifiers, pos);
    return true;
}

void InputRouter::requestContextMenu(QPointer<QWidget> widget, QPoint pos, Qt::KeyboardModifiers modifiers)
{
    // The window system's widget window raises it after a right press; Qt Test's press goes
    // to the widget alone. Unaccepted, it goes up to the parents, as a real one does.
    if (widget == nullptr)
        return;
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos), modifiers);
    QApplication::sendEvent(widget, &request);
}

void InputRouter::drag(QWidget* widget, QPoint pos)
{
    QTest::mouseMove(widget, pos);
}

void InputRouter::release(QWidget* widget, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
}

void InputRouter::wheel(QWidget* widget, QPoint pos, int steps)
{
    if (blocked(widget))
        return;
    // 120 units of angle delta make one notch; positive steps turn the wheel away from the user.
    QWheelEvent turn(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &turn);
}

} // namespace zelvano::monkey
