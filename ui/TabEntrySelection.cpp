/*
 * Lets a line edit select all its text on Tab entry only after the focus change is reported:
 * enter() takes the Tab reason off the event and queues select(), and the event filter runs or
 * drops that pending select.
 */
#include "ui/TabEntrySelection.h"

#include "ui/Guarded.h"

#include <QLineEdit>

#include <utility>

namespace zelvano {

TabEntrySelection::TabEntrySelection(QLineEdit& edit) : QObject(&edit), m_edit(edit)
{
    edit.installEventFilter(this);
}

QFocusEvent TabEntrySelection::enter(const QFocusEvent& event)
{
    // Entry for any other reason passes on with its own reason, and nothing is queued.
    if (event.reason() != Qt::TabFocusReason && event.reason() != Qt::BacktabFocusReason)
        return QFocusEvent(event.type(), event.reason());
    m_pending = true;
    QMetaObject::invokeMethod(this, guarded(this, &TabEntrySelection::select), Qt::QueuedConnection);
    return QFocusEvent(event.type(), Qt::OtherFocusReason);
}

bool TabEntrySelection::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    // A key typed ahead selects first, so it replaces the whole text; returning false still hands
    // the key to the edit.
    case QEvent::KeyPress: select(); break;
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut: m_pending = false; break;
    default: break;
    }
    return false;
}

void TabEntrySelection::select()
{
    // Clearing the flag makes a later queued call do nothing once a key has selected or a click or
    // focus-out has dropped it.
    if (!std::exchange(m_pending, false) || !m_edit.hasFocus())
        return;
    m_edit.selectAll();
}

} // namespace zelvano
