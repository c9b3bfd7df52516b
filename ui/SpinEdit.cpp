/*
 * A line edit for integers between a minimum and a maximum, with a SpinButton placed inside its
 * right edge. The arrows and the Up and Down keys step the value by one, clamped to the range.
 * Typed characters are filtered to digits, signs and the decimal point. Leaving the field for
 * another place in the window pulls an out-of-range number back into range.
 */
#include "ui/SpinEdit.h"

#include "ui/FieldAccessible.h"
#include "ui/FocusMove.h"
#include "ui/Guarded.h"
#include "ui/SpinButton.h"
#include "ui/TabEntrySelection.h"
#include "ui/TypedCharacter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

namespace zelvano {

namespace {

constexpr int ButtonWidth = 15;

} // namespace

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QLineEdit(parent),
      m_minimum(minimum),
      m_maximum(maximum),
      m_button(new SpinButton(this)),
      m_tabEntry(new TabEntrySelection(*this))
{
    installFieldAccessible();
    // Reserves room at the right so typed text does not run under the button.
    setTextMargins(0, 0, ButtonWidth, 0);
    connect(m_button, &SpinButton::upClick, this, guarded([this] { step(+1); }));
    connect(m_button, &SpinButton::downClick, this, guarded([this] { step(-1); }));
}

int SpinEdit::value() const
{
    bool ok = false;
    const int read = text().toInt(&ok, 10);
    // Text that is not a whole number, empty included, reads as the minimum: stepping up from
    // empty with minimum 1 gives 2.
    return ok ? read : m_minimum;
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    runGuarded([this, event] {
        QFocusEvent reported = m_tabEntry->enter(*event);
        QLineEdit::focusInEvent(&reported);
    });
}

void SpinEdit::setValue(int value)
{
    setText(QString::number(std::clamp(value, m_minimum, m_maximum)));
}

void SpinEdit::step(int delta)
{
    // Widened, so that a typed number at the int limits does not overflow.
    setValue(static_cast<int>(std::clamp<long long>(static_cast<long long>(value()) + delta, m_minimum, m_maximum)));
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    runGuarded([this, event] {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            step(event->key() == Qt::Key_Up ? +1 : -1);
            event->accept();
            return;
        }
        const auto allowed = [](QChar c) {
            return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QLocale().decimalPoint() == QString(c);
        };
        if (refuseTypedCharacter(*event, allowed))
            return;
        QLineEdit::keyPressEvent(event);
    });
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    runGuarded([this, event] {
        QLineEdit::focusOutEvent(event);
        if (!isMoveWithinWindow(event->reason()))
            return;
        const int read = value();
        if (std::clamp(read, m_minimum, m_maximum) != read)
            setValue(read);
    });
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    runGuarded([this, event] {
        QLineEdit::resizeEvent(event);
        // Inside the frame, as tall as the text area.
        m_button->setGeometry(width() - ButtonWidth - 2, 2, ButtonWidth, height() - 4);
    });
}

} // namespace zelvano
