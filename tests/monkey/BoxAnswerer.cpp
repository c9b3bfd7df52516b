/*
 * Answers message boxes and menus as they are shown, through an application-wide filter on Show
 * events. For a message box it records the title and text, fails the run on two visible error
 * boxes at once or more than MaxBoxesPerEvent since the last take, draws an answer and a button
 * from the run's random numbers and posts the answer to the box. For a menu it walks down random
 * items and submenus, notes chart-menu paths in the reach counts and posts the close and the
 * trigger.
 */
#include "BoxAnswerer.h"

#include "MonkeyRandom.h"
#include "ReachCounts.h"
#include "RunLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace zelvano::monkey {

namespace {

// More boxes than this for one event is an endless series, not a user's mistakes.
constexpr int MaxBoxesPerEvent = 20;

int openErrorBoxes()
{
    int open = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* box = qobject_cast<QMessageBox*>(window);
        open += box != nullptr && box->isVisible() && box->icon() == QMessageBox::Critical;
    }
    return open;
}

} // namespace

BoxAnswerer::BoxAnswerer(MonkeyRandom& random, ReachCounts& reach) : m_random(random), m_reach(reach)
{
    qApp->installEventFilter(this);
}

QStringList BoxAnswerer::take()
{
    // Returns the texts and empties the list, so MaxBoxesPerEvent counts only the boxes since the
    // previous call.
    return std::exchange(m_shown, {});
}

bool BoxAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return QObject::eventFilter(watched, event);
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        answerMenu(menu);
        return QObject::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr)
        return QObject::eventFilter(watched, event);

    m_shown.push_back(box->windowTitle() + QStringLiteral(": ") + box->text());
    // Counted over every top-level window, not only this box.
    const int errors = openErrorBoxes();
    if (errors > 1)
        RunLog::instance().fail(QStringLiteral("%1 error boxes open at once; the last: %2; all "
                                               "shown for this event: %3")
                                    .arg(errors)
                                    .arg(box->text(), m_shown.join(QStringLiteral(" | "))));
    if (m_shown.size() > MaxBoxesPerEvent)
        RunLog::instance().fail(
            QStringLiteral("%1 message boxes for one event, the last: %2").arg(m_shown.size()).arg(box->text()));

    ++m_answered;
    // Both numbers are drawn here, at show time, not in the posted call, so the order of random
    // draws does not depend on when the box's loop runs it.
    const int answer = m_random.below(4);
    const int button = m_random.below(8);
    QMetaObject::invokeMethod(
        box,
        [box = QPointer<QMessageBox>(box), answer, button] {
            // The box may have been deleted or closed before its loop ran this call.
            if (box == nullptr || !box->isVisible())
                return;
            const QList<QAbstractButton*> buttons = box->buttons();
            switch (answer) {
            case 0: box->accept(); break; // Enter on the default button
            case 1: box->reject(); break; // Escape
            case 2: box->close(); break;  // the window's close button
            default:
                if (!buttons.isEmpty())
                    buttons[button % buttons.size()]->click();
                else
                    box->close();
                break;
            }
        },
        Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void BoxAnswerer::answerMenu(QMenu* menu)
{
    // A menu (the calendar's month list, a context menu) runs a loop of its own until an item
    // is chosen or it is closed. An item that opens a submenu is followed into it, as the
    // pointer would.
    QString path = menu->objectName() == QLatin1String("ChartContextMenu") ? QStringLiteral("chart menu") : QString();
    QAction* item = nullptr;
    // Each pass descends into the submenu of the item just chosen and ends at an item that has
    // none.
    for (QMenu* level = menu; level != nullptr; level = item != nullptr ? QMenu::menuInAction(item) : nullptr) {
        const QList<QAction*> items = level->actions();
        // The extra slot past the last item makes QList::value return null, which means choosing
        // nothing.
        item = items.value(m_random.below(static_cast<int>(items.size()) + 1));
        if (item == nullptr || !item->isEnabled() || item->isSeparator())
            return closeMenu(menu, nullptr);
        // A submenu's check items are people, counted together.
        const bool oneOfMany = level != menu && item->isCheckable();
        path += QStringLiteral(" › ") + (oneOfMany ? QStringLiteral("a choice") : readableText(item->text()));
    }
    if (menu->objectName() == QLatin1String("ChartContextMenu"))
        m_reach.note(path);
    closeMenu(menu, item);
}

void BoxAnswerer::closeMenu(QMenu* menu, QAction* item)
{
    QMetaObject::invokeMethod(
        menu,
        [menu = QPointer<QMenu>(menu), item = QPointer<QAction>(item)] {
            if (menu == nullptr || !menu->isVisible())
                return;
            // The menu is hidden first, so the item runs with its menu already closed.
            menu->close();
            if (item != nullptr)
                item->trigger();
        },
        Qt::QueuedConnection);
}

} // namespace zelvano::monkey
