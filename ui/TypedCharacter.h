#ifndef ZELVANO_UI_TYPEDCHARACTER_H
#define ZELVANO_UI_TYPEDCHARACTER_H

#include <QKeyEvent>

namespace zelvano {

/**
 * @brief The printable character that @p event types, or a null QChar for a key that types
 * none (movement, editing, Enter) and for a shortcut (with Ctrl, Alt or Meta held).
 */
inline QChar typedCharacter(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event.text();
    return text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
}

} // namespace zelvano

#endif
