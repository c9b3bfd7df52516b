/*
 * Builds the people's part of the chart's context menu and the window's keyboard shortcuts, each
 * action calling PersonSwitch. The menu reflects the list at the moment it is built: each person
 * item captures that person's id, and rename and remove capture the current person's id. Every
 * connection uses people as its context object, so the actions stop reaching it once it is
 * destroyed. The shortcuts and the menu show the same keys: Ctrl+1 to Ctrl+9 for the first nine
 * people and Ctrl+Shift+L for the dialog.
 */
#include "ui/PeopleMenu.h"

#include "ui/Guarded.h"
#include "ui/MenuKey.h"
#include "ui/PersonSwitch.h"

#include <QCoreApplication>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace zelvano {

namespace {

// The most people the submenu lists; the dialog holds them all.
constexpr std::size_t MenuPeople = 20;
// People reached by Ctrl+1 … Ctrl+9.
constexpr std::size_t KeyedPeople = 9;

// Looks texts up under the PeopleMenu context, where QT_TRANSLATE_NOOP below registers them.
QString text(const char* source)
{
    return QCoreApplication::translate("zelvano::PeopleMenu", source);
}

/// A person's name as a menu item's text: an ampersand is doubled so that it shows rather than
/// marking the next letter as the item's accelerator.
QString itemText(const Person& person)
{
    // "Tom & Ann" becomes "Tom && Ann", which the menu shows as "Tom & Ann".
    return QString::fromStdString(person.name).replace(u'&', QStringLiteral("&&"));
}

/// Ends a submenu of people with "Все люди…", which opens the dialog that holds them all, after a
/// separator from the people listed.
void addAllPeople(QMenu& submenu, PersonSwitch& people, const std::function<void()>& showAllPeople)
{
    if (!submenu.isEmpty())
        submenu.addSeparator();
    QAction* all = submenu.addAction(text(QT_TRANSLATE_NOOP("zelvano::PeopleMenu", "Все люди…")));
    showKey(all, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    QObject::connect(all, &QAction::triggered, &people, guarded(showAllPeople));
}

} // namespace

void addPeopleItems(QMenu& menu, PersonSwitch& people, const std::function<void()>& showAllPeople)
{
    const PeopleList& list = people.list();
    QMenu* submenu = menu.addMenu(text(QT_TRANSLATE_NOOP("zelvano::PeopleMenu", "Люди")));
    submenu->setObjectName(QStringLiteral("PeopleSubmenu"));
    // At most MenuPeople items: a list of 35 shows its first 20, and the dialog reaches the rest.
    const std::size_t shown = std::min(list.size(), MenuPeople);
    for (std::size_t i = 0; i < shown; ++i) {
        const Person& person = list.people()[i];
        QAction* item = submenu->addAction(itemText(person));
        // Only the first nine items show a key, matching the shortcuts installPeopleShortcuts()
        // installs.
        if (i < KeyedPeople)
            showKey(item, QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
        item->setCheckable(true);
        item->setChecked(person.id == list.currentId());
        // The id is captured rather than the index, so the item chooses that person even if the
        // list is reordered before it is triggered.
        QObject::connect(item, &QAction::triggered, &people, guarded([&people, id = person.id] { people.choose(id); }));
    }
    addAllPeople(*submenu, people, showAllPeople);

    QMenu* compare = menu.addMenu(text(QT_TRANSLATE_NOOP("zelvano::PeopleMenu", "Сравнить с")));
    compare->setObjectName(QStringLiteral("CompareSubmenu"));
    QAction* noOne = compare->addAction(text(QT_TRANSLATE_NOOP("zelvano::PeopleMenu", "ни с кем")));
    noOne->setCheckable(true);
    noOne->setChecked(list.compareId() == 0);
    QObject::connect(noOne, &QAction::triggered, &people, guarded([&people] { people.compareWith(0); }));
    std::size_t listed = 0;
    for (const Person& person : list.people()) {
        // The current person is never offered for comparison, and skipping them does not count
        // toward the limit.
        if (person.id == list.currentId())
            continue;
        // The post-increment lets items pass while listed is 0 to 19, so the loop stops at the
        // 21st other person and at most 20 are listed.
        if (listed++ == MenuPeople)
            break;
        QAction* item = compare->addAction(itemText(person));
        item->setCheckable(true);
        item->setChecked(person.id == list.compareId());
        QObject::connect(item, &QAction::triggered, &people,
                         guarded([&people, id = person.id] { people.compareWith(id); }));
    }
    addAllPeople(*compare, people, showAllPeople);

    QObject::connect(menu.addAction(text(QT_TRANSLATE_NOOP("zelvano::PeopleMenu", "Добавить…"))), &QAction::triggered,
                     &people, guarded([&people] { people.addShown(); }));
    // Captured now, so rename and remove act on whoever was current when the menu opened.
    const std::uint32_t current = list.currentId();
    QAction* rename = menu.addAction(text(QT_TRANSLATE_NOOP("zelvano::PeopleMenu", "Переименовать…")));
    QAction* remove = menu.addAction(text(QT_TRANSLATE_NOOP("zelvano::PeopleMenu", "Удалить…")));
    // Both act on the person shown.
    rename->setEnabled(current != 0);
    remove->setEnabled(current != 0);
    QObject::connect(rename, &QAction::triggered, &people, guarded([&people, current] { people.rename(current); }));
    QObject::connect(remove, &QAction::triggered, &people, guarded([&people, current] { people.remove(current); }));
}

void installPeopleShortcuts(QWidget* window, PersonSwitch& people, const std::function<void()>& showAllPeople)
{
    // Ctrl+1 maps to index 0 and Ctrl+9 to index 8. chooseAt() ignores an index past the end of
    // the list, so Ctrl+9 does nothing in a list of five.
    for (std::size_t i = 0; i < KeyedPeople; ++i) {
        const QKeySequence key(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(i)));
        QObject::connect(new QShortcut(key, window), &QShortcut::activated, &people,
                         guarded([&people, i] { people.chooseAt(i); }));
    }
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), window), &QShortcut::activated,
                     &people, guarded(showAllPeople));
}

} // namespace zelvano
