/*
 * Binds the main window's keys in two ways. Six keys click a named child button, so that button's
 * own handler runs; the rest call a ChartCommands method wrapped by guarded(). Each QShortcut is
 * created as a child of the window, which owns it.
 */
#include "ui/Shortcuts.h"

#include "ui/ChartCommands.h"
#include "ui/Guarded.h"
#include "ui/KeysWindow.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

namespace zelvano {

namespace {

struct ButtonKey {
    const char* button;
    QKeySequence key;
};

} // namespace

void installShortcuts(QWidget* window, ChartCommands& commands)
{
    // Each name must match the objectName of a button in the window, which the assertion below
    // checks.
    const ButtonKey buttonKeys[] = {
        {"SpeedButton1", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {"SpeedButton2", QKeySequence(Qt::ALT | Qt::Key_Right)},
        {"SpeedButton3", QKeySequence(Qt::ALT | Qt::Key_PageUp)},
        {"SpeedButton4", QKeySequence(Qt::ALT | Qt::Key_PageDown)},
        {"SpeedButton6", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"BitBtn1", QKeySequence(Qt::Key_F1)},
    };
    for (const ButtonKey& k : buttonKeys) {
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(k.button));
        Q_ASSERT(button != nullptr);
        // A click runs the button's own handler, with its messages and errors.
        QObject::connect(new QShortcut(k.key, window), &QShortcut::activated, button, &QAbstractButton::click);
    }

    // The connection uses commands as its context object, so it ends if that object is destroyed
    // before the window.
    const auto command = [window, &commands](QKeySequence key, auto run) {
        QObject::connect(new QShortcut(key, window), &QShortcut::activated, &commands, guarded(run));
    };
    command(QKeySequence(Qt::ALT | Qt::Key_Home), [&commands] { commands.goToToday(); });
    // F3 and Shift+F3 differ only in the search direction.
    command(QKeySequence(Qt::Key_F3), [&commands] { commands.goToCriticalDayOfLastKind(SearchDirection::Forward); });
    command(QKeySequence(Qt::SHIFT | Qt::Key_F3),
            [&commands] { commands.goToCriticalDayOfLastKind(SearchDirection::Backward); });
    command(QKeySequence(Qt::CTRL | Qt::Key_P), [&commands] { commands.printWithDialog(); });
    command(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [&commands] { commands.copyPicture(); });
    command(KeysWindow::key(), [&commands] { commands.showKeys(); });
}

} // namespace zelvano
