#ifndef ZELVANO_UI_ACCESSIBLEFACTORY_H
#define ZELVANO_UI_ACCESSIBLEFACTORY_H

#include <QAccessible>

namespace zelvano {

/**
 * @brief Has the accessibility bridge meet every widget of class @p Widget through an
 * @p Interface made from it. Called where such widgets are made; the factory is installed once.
 */
template <typename Widget, typename Interface> void useAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className != QLatin1String(Widget::staticMetaObject.className()))
                return nullptr;
            return new Interface(static_cast<Widget*>(object));
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zelvano

#endif
