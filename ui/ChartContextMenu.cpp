#include "ui/ChartContextMenu.h"

#include "ui/ChartCommands.h"
#include "ui/Guarded.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace zelvano {

namespace {

// The menu's texts; the key after the tab is shown beside the item.
const char* const Today = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Сегодня\tAlt+Home");
const char* const NextCritical = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Следующий критический день");
const char* const PreviousCritical = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Предыдущий критический день");
const char* const CopyPicture = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Копировать рисунок\tCtrl+Shift+C");
const char* const CopyValues = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Копировать значения");
const char* const Print = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Печать…\tCtrl+P");
const char* const MarkToday = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Отмечать сегодня");
const char* const MarkCritical = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Отмечать критические дни");
const char* const Remind = QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "Напоминать о критических днях");

struct KindItem {
    CriticalKind kind;
    const char* text;
};

const KindItem Kinds[] = {
    {CriticalKind::Single, QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "одиночный")},
    {CriticalKind::Double, QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "двойной")},
    {CriticalKind::Triple, QT_TRANSLATE_NOOP("zelvano::ChartContextMenu", "тройной")},
};

void addKindMenu(QMenu& menu, const QString& title, SearchDirection direction, ChartCommands& commands)
{
    QMenu* kinds = menu.addMenu(title);
    const QString lastKey =
        direction == SearchDirection::Forward ? QStringLiteral("\tF3") : QStringLiteral("\tShift+F3");
    for (const KindItem& item : Kinds) {
        // The kind last chosen is the one the key repeats.
        const QString text = ChartContextMenu::tr(item.text) + (item.kind == commands.lastKind() ? lastKey : QString());
        const auto go = [&commands, direction, kind = item.kind] { commands.goToCriticalDay(direction, kind); };
        QObject::connect(kinds->addAction(text), &QAction::triggered, &commands, guarded(go));
    }
}

// A check item that switches the mark @p mark of the options.
void addMarkSwitch(QMenu& menu, const QString& text, bool MarkOptions::*mark, ChartCommands& commands)
{
    QAction* item = menu.addAction(text);
    item->setCheckable(true);
    item->setChecked(commands.marks().*mark);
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
    m_box->installEventFilter(this);
}

bool ChartContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu || watched != m_box)
        return QObject::eventFilter(watched, event);
    runGuarded([this, event] { showMenu(*static_cast<QContextMenuEvent*>(event)); });
    return true;
}

void ChartContextMenu::showMenu(const QContextMenuEvent& event)
{
    const QPoint at = event.pos();
    ChartCommands& commands = m_commands;

    QMenu menu(m_box);
    menu.setObjectName(QStringLiteral("ChartContextMenu"));
    connect(menu.addAction(tr(Today)), &QAction::triggered, &commands, guarded([&commands] { commands.goToToday(); }));
    addKindMenu(menu, tr(NextCritical), SearchDirection::Forward, commands);
    addKindMenu(menu, tr(PreviousCritical), SearchDirection::Backward, commands);
    menu.addSeparator();
    connect(menu.addAction(tr(CopyPicture)), &QAction::triggered, &commands,
            guarded([&commands] { commands.copyPicture(); }));
    connect(menu.addAction(tr(CopyValues)), &QAction::triggered, &commands,
            guarded([&commands, at] { commands.copyValues(at); }));
    menu.addSeparator();
    connect(menu.addAction(tr(Print)), &QAction::triggered, &commands,
            guarded([&commands] { commands.printWithDialog(); }));
    menu.addSeparator();
    addMarkSwitch(menu, tr(MarkToday), &MarkOptions::today, commands);
    addMarkSwitch(menu, tr(MarkCritical), &MarkOptions::criticalDays, commands);
    QAction* remind = menu.addAction(tr(Remind));
    remind->setCheckable(true);
    remind->setChecked(commands.reminder());
    connect(remind, &QAction::toggled, &commands, guarded([&commands](bool on) { commands.switchReminder(on); }));
    menu.addSeparator();
    commands.addWindowItems(menu);
    menu.exec(event.globalPos());
}

} // namespace zelvano
