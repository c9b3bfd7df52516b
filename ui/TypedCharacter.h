#ifndef ZELVANO_UI_TYPEDCHARACTER_H
#define ZELVANO_UI_TYPEDCHARACTER_H

#include <QApplication>
#include <QKeyEvent>

namespace zelvano {

/**
 * @brief The printable character that @p event types, or a null QChar for a key that types
 * none (movement, editing, Enter) and for a Ctrl shortcut (Ctrl, or Ctrl and Shift, held).
 *
 * The line edits insert a key's text under every other modifier, Alt and Meta included (and
 * AltGr, which some keyboards report as Ctrl and Alt), so such a key types its character.
 */
inline QChar typedCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    const QString text = event.text();
    return text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
}

/**
 * @brief Refuses, with a beep, a typed character that @p allowed does not accept; the event is
 * then consumed. Keys that type nothing are left to the field.
 * @return true when the key was refused
 */
template <typename Allowed> bool refuseTypedCharacter(QKeyEvent& event, Allowed allowed)
{
    const QChar c = typedCharacter(event);
    if (c.isNull() || allowed(c))
        return false;
    QApplication::beep();
    event.accept();
    return true;
}

} // namespace zelvano

#endif
