/*
 * Builds the chart's context menu afresh each time it is shown, so the check marks and the key
 * shown beside a critical-day kind follow the state of that moment. Three paths open the menu. A
 * context-menu request on the box opens it at the pointer's day. A keyboard request from any
 * control in the box's window, caught by an application-wide event filter, opens it for the start
 * day. So do the Menu and Shift+F10 shortcuts. Each item's handler is wrapped in guarded() with
 * the commands object as its connection context. The menu runs in exec() until an item is chosen
 * or it is dismissed.
 */
#include "ui/ChartContextMenu.h"

#include "ui/ChartCommands.h"
#include "ui/Guarded.h"
#include "ui/KeysWindow.h"
#include "ui/MenuKey.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QShortcut>

namespace zelvano {

namespace {

// The menu's texts; an item's key is shown beside it (showKey).
const char* const Today = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Сегодня");
const char* const NextCritical = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Следующий критический день");
const char* const PreviousCritical = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Предыдущий критический день");
const char* const CopyPicture = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Копировать рисунок");
const char* const CopyValues = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Копировать значения");
const char* const Print = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Печать…");
const char* const MarkToday = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Отмечать сегодня");
const char* const MarkCritical = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Отмечать критические дни");
const char* const Remind = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Напоминать о критических днях");

// Pairs a critical-day kind with its untranslated item text; the text is translated when the menu
// is built.
struct KindItem {
    CriticalKind kind;
    const char* text;
};

// The kind submenus list their items in this order.
const KindItem Kinds[] = {
    {CriticalKind::Single, QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "одиночный")},
    {CriticalKind::Double, QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "двойной")},
    {CriticalKind::Triple, QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "тройной")},
};

void addKindMenu(QMenu& menu, const QString& title, SearchDirection direction, ChartCommands& commands)
{
    QMenu* kinds = menu.addMenu(title);
    // The key shown beside the last-chosen kind: F3 in the forward submenu, Shift+F3 in the
    // backward one.
    const QKeySequence lastKey(direction == SearchDirection::Forward ? QKeyCombination(Qt::Key_F3)
                                                                     : QKeyCombination(Qt::SHIFT | Qt::Key_F3));
    for (const KindItem& item : Kinds) {
        QAction* action = kinds->addAction(ChartContextMenu::tr(item.text));
        // The kind last chosen is the one the key repeats.
        if (item.kind == commands.lastKind())
            showKey(action, lastKey);
        // The kind is captured by value, so each item searches for its own kind even though the
        // loop variable changes.
        const auto go = [&commands, direction, kind = item.kind] { commands.goToCriticalDay(direction, kind); };
        QObject::connect(action, &QAction::triggered, &commands, guarded(go));
    }
}

// A check item that switches the mark @p mark of the options.
void addMarkSwitch(QMenu& menu, const QString& text, bool MarkOptions::*mark, ChartCommands& commands)
{
    QAction* item = menu.addAction(text);
    item->setCheckable(true);
    // The mark is a pointer to a bool member of MarkOptions, so this one helper serves both the
    // today and the critical-day switch; the check starts from the current options.
    item->setChecked(commands.marks().*mark);
    // Reads the options again at toggle time and changes only this mark, so the other mark keeps
    // whatever value it has then.
    const auto toggle = [&commands, mark](bool on) {
        MarkOptions marks = commands.marks();
        marks.*mark = on;
        commands.switchMarks(marks);
    };
    QObject::connect(item, &QAction::toggled, &commands, guarded(toggle));
}

} // namespace

ChartContextMenu::ChartContextMenu(QWidget* box, ChartCommands& commands)
    : QObject(&commands), m_box(box), m_commands(commands)
{
    // Some platforms (Wayland) turn the Menu key into a context-menu request for the focused
    // control before any shortcut sees it: the whole application's requests are watched.
    QCoreApplication::instance()->installEventFilter(this);
    // Shortcuts on the box's window catch these keys where no control has already turned them into
    // a context-menu request.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        connect(new QShortcut(key, m_box->window()), &QShortcut::activated, this,
                guarded(this, &ChartContextMenu::showForStartDay));
}

void ChartContextMenu::showForStartDay()
{
    // Point (0, 0) is the box's first column, the start day, and the menu opens at the box's
    // top-left corner on the screen.
    showMenu(QPoint(0, 0), m_box->mapToGlobal(QPoint(0, 0)));
}

bool ChartContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Every event in the application passes through this filter, so anything but a context-menu
    // request goes straight on.
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    const auto* request = static_cast<QContextMenuEvent*>(event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    // A request on the box itself opens the menu for the day at the request's position, and
    // returning true keeps the event from the box.
    if (watched == m_box) {
        runGuarded([this, request] { showMenu(request->pos(), request->globalPos()); });
        return true;
    }
    // Only keyboard requests from controls in the box's window are taken: a mouse request over
    // another control keeps that control's own menu, and other windows are left alone.
    if (request->reason() == QContextMenuEvent::Keyboard && widget != nullptr && widget->window() == m_box->window()) {
        runGuarded([this] { showForStartDay(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ChartContextMenu::showMenu(QPoint at, QPoint globalPos)
{
    ChartCommands& commands = m_commands;

    // The menu is parented to the box and local, so it and its actions are destroyed when showMenu
    // returns after exec().
    QMenu menu(m_box);
    menu.setObjectName(QStringLiteral("ChartContextMenu"));
    QAction* today = menu.addAction(tr(Today));
    showKey(today, QKeySequence(Qt::ALT | Qt::Key_Home));
    connect(today, &QAction::triggered, &commands, guarded([&commands] { commands.goToToday(); }));
    addKindMenu(menu, tr(NextCritical), SearchDirection::Forward, commands);
    addKindMenu(menu, tr(PreviousCritical), SearchDirection::Backward, commands);
    menu.addSeparator();
    QAction* copyPicture = menu.addAction(tr(CopyPicture));
    showKey(copyPicture, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copyPicture, &QAction::triggered, &commands, guarded([&commands] { commands.copyPicture(); }));
    connect(menu.addAction(tr(CopyValues)), &QAction::triggered, &commands,
            guarded([&commands, at] { commands.copyValues(at); }));
    menu.addSeparator();
    QAction* print = menu.addAction(tr(Print));
    showKey(print, QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, &commands, guarded([&commands] { commands.printWithDialog(); }));
    menu.addSeparator();
    addMarkSwitch(menu, tr(MarkToday), &MarkOptions::today, commands);
    addMarkSwitch(menu, tr(MarkCritical), &MarkOptions::criticalDays, commands);
    QAction* remind = menu.addAction(tr(Remind));
    remind->setCheckable(true);
    remind->setChecked(commands.reminder());
    connect(remind, &QAction::toggled, &commands, guarded([&commands](bool on) { commands.switchReminder(on); }));
    menu.addSeparator();
    // The window's own items sit between separators, apart from the chart's items and from the
    // keys item.
    commands.addWindowItems(menu);
    menu.addSeparator();
    QAction* keys = menu.addAction(KeysWindow::title());
    showKey(keys, KeysWindow::key());
    connect(keys, &QAction::triggered, &commands, guarded([&commands] { commands.showKeys(); }));
    // Blocks until an item is chosen or the menu is dismissed; the chosen item's handler runs
    // before exec() returns, while the menu's actions still exist.
    menu.exec(globalPos);
}

} // namespace zelvano
