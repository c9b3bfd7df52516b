#ifndef ZELVANO_UI_PEOPLEMENU_H
#define ZELVANO_UI_PEOPLEMENU_H

#include <functional>

class QMenu;
class QWidget;

namespace zelvano {

class PersonSwitch;

/**
 * @brief Adds the people's items to the chart's context menu: the submenu "Люди" with the
 * first people of the list (the current one checked) and "Все люди…", which runs
 * @p showAllPeople, the submenu "Сравнить с" (no one, or one of the first others, and "Все люди…"
 * likewise), then "Добавить…", "Переименовать…" and "Удалить…".
 */
void addPeopleItems(QMenu& menu, PersonSwitch& people, const std::function<void()>& showAllPeople);

/**
 * @brief Ctrl+1 … Ctrl+9 choose the first nine people of the list, Ctrl+Shift+L runs
 * @p showAllPeople; no control of @p window uses these keys.
 */
void installPeopleShortcuts(QWidget* window, PersonSwitch& people, const std::function<void()>& showAllPeople);

} // namespace zelvano

#endif
