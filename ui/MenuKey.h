#ifndef ZELVANO_UI_MENUKEY_H
#define ZELVANO_UI_MENUKEY_H

#include <QAction>
#include <QKeySequence>

namespace zelvano {

/**
 * @brief Shows @p key beside the menu item @p action, which the window's own shortcut runs.
 *
 * A key written into the item's text after a tab would also be its accessible name ("Today\tAlt+Home"),
 * read out with the tab; as the action's shortcut it is shown in the same place and handed to
 * readers as the item's key binding. The shortcut acts only while the menu itself has the focus,
 * where the window's shortcut does not.
 */
inline void showKey(QAction* action, const QKeySequence& key)
{
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
}

} // namespace zelvano

#endif
