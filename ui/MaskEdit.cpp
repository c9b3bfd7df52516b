#include "ui/MaskEdit.h"

#include "ui/FocusMove.h"
#include "ui/TypedCharacter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <stdexcept>

namespace zelvano {

namespace {

constexpr const char* InvalidInputMessage =
    "Invalid input value.  Use escape key to abandon changes";

QChar blankOf(const QString& inputMask)
{
    const qsizetype semicolon = inputMask.lastIndexOf(u';');
    return semicolon >= 0 && semicolon + 1 < inputMask.size() ? inputMask[semicolon + 1]
                                                              : QChar(u' ');
}

} // namespace

MaskEdit::MaskEdit(const QString& inputMask, QWidget* parent)
    : QLineEdit(parent), m_blank(blankOf(inputMask))
{
    setInputMask(inputMask);
    m_shown = displayText();
    m_restoreText = m_shown;
    connect(this, &QLineEdit::textEdited, this, &MaskEdit::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &MaskEdit::onTextChanged);
}

void MaskEdit::setEditText(const QString& text)
{
    m_modified = false;
    setText(text);
    m_restoreText = displayText();
}

QString MaskEdit::blankedText() const
{
    QString text = displayText();
    text.replace(m_blank, u' ');
    return text;
}

bool MaskEdit::hasEmptyPosition() const
{
    return displayText().contains(m_blank);
}

void MaskEdit::onTextEdited()
{
    // QLineEdit also reports refused keys as edits, with the text unchanged.
    if (displayText() != m_shown)
        m_modified = true;
}

void MaskEdit::onTextChanged()
{
    const QString now = displayText();
    if (now == m_shown)
        return;
    m_shown = now;
    emit changed();
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_modified) {
        setEditText(m_restoreText);
        event->accept();
        return;
    }
    if (refuseTypedCharacter(*event, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }))
        return;
    QLineEdit::keyPressEvent(event);
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_returning || !isMoveWithinWindow(event->reason()))
        return;
    m_restoreText = displayText();
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

void MaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isMoveWithinWindow(event->reason()) || !m_modified || !hasEmptyPosition())
        return;
    QApplication::beep();
    // The focus change is still under way; take the focus back once it has settled.
    QTimer::singleShot(0, this, &MaskEdit::refuseExit);
}

void MaskEdit::refuseExit()
{
    if (!isVisible() || !m_modified || !hasEmptyPosition())
        return;
    m_returning = true;
    setFocus(Qt::OtherFocusReason);
    m_returning = false;
    setCursorPosition(static_cast<int>(displayText().indexOf(m_blank)));
    throw std::runtime_error(InvalidInputMessage);
}

} // namespace zelvano
