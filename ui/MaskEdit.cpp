#include "ui/MaskEdit.h"

#include "ui/FieldAccessible.h"
#include "ui/FocusMove.h"
#include "ui/Guarded.h"
#include "ui/TabEntrySelection.h"
#include "ui/TypedCharacter.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <stdexcept>

namespace zelvano {

namespace {

constexpr const char* InvalidInputMessage = "Invalid input value.  Use escape key to abandon changes";

QChar blankOf(const QString& inputMask)
{
    const qsizetype semicolon = inputMask.lastIndexOf(u';');
    return semicolon >= 0 && semicolon + 1 < inputMask.size() ? inputMask[semicolon + 1] : QChar(u' ');
}

/**
 * The field whose refusal to be left is under way, from the moment it is left until its message
 * is closed. Only one refusal acts at a time: keys queued behind the one that left the field
 * can leave another incomplete field, and the focus taken back leaves it again; neither may
 * start a refusal of its own, or the two fields would take the focus from each other without
 * end.
 */
QPointer<MaskEdit> refusingField;

/// Ends the refusal under way when the last copy of the message that carries it is gone.
struct RefusalEnd {
    RefusalEnd() = default;
    RefusalEnd(const RefusalEnd&) = delete;
    RefusalEnd& operator=(const RefusalEnd&) = delete;
    ~RefusalEnd() { refusingField = nullptr; }
};

/// The refusal's message; the refusal lasts while the error box shows it.
class RefusedExit final : public std::runtime_error {
public:
    RefusedExit() : std::runtime_error(InvalidInputMessage), m_end(std::make_shared<RefusalEnd>()) {}

private:
    std::shared_ptr<RefusalEnd> m_end;
};

} // namespace

MaskEdit::MaskEdit(const QString& inputMask, QWidget* parent)
    : QLineEdit(parent), m_blank(blankOf(inputMask)), m_tabEntry(new TabEntrySelection(*this))
{
    installFieldAccessible();
    setInputMask(inputMask);
    m_shown = displayText();
    m_restoreText = m_shown;
    connect(this, &QLineEdit::textEdited, this, guarded(this, &MaskEdit::onTextEdited));
    connect(this, &QLineEdit::textChanged, this, guarded(this, &MaskEdit::onTextChanged));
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
    runGuarded([this, event] {
        if (event->key() == Qt::Key_Escape && m_modified) {
            setEditText(m_restoreText);
            event->accept();
            return;
        }
        if (refuseTypedCharacter(*event, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }))
            return;
        QLineEdit::keyPressEvent(event);
    });
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    runGuarded([this, event] {
        QFocusEvent reported = m_tabEntry->enter(*event);
        QLineEdit::focusInEvent(&reported);
        if (m_returning || !isMoveWithinWindow(event->reason()))
            return;
        m_restoreText = displayText();
    });
}

void MaskEdit::focusOutEvent(QFocusEvent* event)
{
    runGuarded([this, event] {
        QLineEdit::focusOutEvent(event);
        if (!isMoveWithinWindow(event->reason()) || !m_modified || !hasEmptyPosition() || refusingField)
            return;
        refusingField = this;
        QApplication::beep();
        // The focus change is still under way; take the focus back once it has settled.
        QTimer::singleShot(0, this, guarded(this, &MaskEdit::refuseExit));
    });
}

void MaskEdit::refuseExit()
{
    if (!isVisible() || !m_modified || !hasEmptyPosition()) {
        refusingField = nullptr;
        return;
    }
    // A key typed ahead of the refusal may have opened another box meanwhile (Ctrl+S on a
    // chart with no area): the refusal waits until that box is closed, one box at a time.
    if (QWidget* box = QApplication::activeModalWidget()) {
        refuseOnceClosed(box);
        return;
    }
    m_returning = true;
    setFocus(Qt::OtherFocusReason);
    m_returning = false;
    setCursorPosition(static_cast<int>(displayText().indexOf(m_blank)));
    throw RefusedExit();
}

void MaskEdit::refuseOnceClosed(QWidget* box)
{
    // A dialog ends with finished(), which also comes when it is only hidden; any other
    // window ends when it is destroyed. Whichever comes first resumes the refusal.
    auto ends = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    const auto resume = [this, ends] {
        for (const QMetaObject::Connection& end : *ends)
            disconnect(end);
        QTimer::singleShot(0, this, guarded(this, &MaskEdit::refuseExit));
    };
    if (auto* dialog = qobject_cast<QDialog*>(box))
        (*ends)[0] = connect(dialog, &QDialog::finished, this, guarded(resume));
    (*ends)[1] = connect(box, &QObject::destroyed, this, guarded(resume));
}

} // namespace zelvano
