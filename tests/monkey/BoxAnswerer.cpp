#include "BoxAnswerer.h"

#include "MonkeyRandom.h"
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

BoxAnswerer::BoxAnswerer(MonkeyRandom& random) : m_random(random)
{
    qApp->installEventFilter(this);
}

QStringList BoxAnswerer::take()
{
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
    const int answer = m_random.below(4);
    QMetaObject::invokeMethod(
        box,
        [box = QPointer<QMessageBox>(box), answer] {
            if (box == nullptr || !box->isVisible())
                return;
            switch (answer) {
            case 0: box->accept(); break; // Enter on the default button
            case 1: box->reject(); break; // Escape
            case 2: box->close(); break;  // the window's close button
            default:
                if (QAbstractButton* ok = box->buttons().value(0))
                    ok->click();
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
    // A menu (the calendar's month list) runs a loop of its own until an item is chosen or
    // it is closed.
    const int choice = m_random.below(static_cast<int>(menu->actions().size()) + 1);
    QMetaObject::invokeMethod(
        menu,
        [menu = QPointer<QMenu>(menu), choice] {
            if (menu == nullptr || !menu->isVisible())
                return;
            QAction* item = menu->actions().value(choice);
            menu->close();
            if (item != nullptr && item->isEnabled())
                item->trigger();
        },
        Qt::QueuedConnection);
}

} // namespace zelvano::monkey
