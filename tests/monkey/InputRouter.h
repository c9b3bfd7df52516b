#ifndef ZELVANO_TESTS_MONKEY_INPUTROUTER_H
#define ZELVANO_TESTS_MONKEY_INPUTROUTER_H

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QWidget;

namespace zelvano::monkey {

/// One key as the keyboard reports it: the key, the modifiers held and the text it types.
struct Keystroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

/**
 * @brief Delivers the run's input to the widgets as the window system would: keys to the
 * widget that has the keyboard when each key arrives (so keys typed ahead land where the
 * focus has moved by then), clicks outside an open popup close it, and input to a window
 * blocked by a modal box is dropped.
 */
class InputRouter final : public QObject {
public:
    /// Queues @p stroke; it is delivered when the event loop next runs.
    void post(const Keystroke& stroke);

    /**
     * @brief Presses (and, unless @p hold, releases) @p button at @p pos of @p widget, or
     * double-clicks; a right press raises a context-menu request, as on X11. @return false when the press did not reach
     * the widget (a popup closed instead, or a modal box blocks it).
     */
    static bool press(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                      bool doubleClick, bool hold);
    /// Moves the held mouse to @p pos of the widget that took the press.
    static void drag(QWidget* widget, QPoint pos);
    static void release(QWidget* widget, QPoint pos, Qt::MouseButton button);
    /// A turn of the mouse wheel by @p steps notches over @p pos of @p widget.
    static void wheel(QWidget* widget, QPoint pos, int steps);

    /// True when a modal box keeps input from @p widget.
    static bool blocked(const QWidget* widget);

protected:
    void customEvent(QEvent* event) override;

private:
    static void deliver(const Keystroke& stroke);
    static void requestContextMenu(QPointer<QWidget> widget, QPoint pos, Qt::KeyboardModifiers modifiers);
};

} // namespace zelvano::monkey

#endif
