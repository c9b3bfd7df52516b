/*
 * Supplies an accessibility interface for the MaskEdit and SpinEdit fields, exposing their text,
 * selection, cursor and editing through the QLineEdit they are built on. Read calls work on the
 * displayed text, so offsets match what the field shows. Edits go through the line edit's own
 * selection, delete and insert calls. installFieldAccessible hands this one interface to
 * useAccessibleInterface for both field classes.
 */
#include "ui/FieldAccessible.h"

#include "ui/AccessibleFactory.h"
#include "ui/MaskEdit.h"
#include "ui/SpinEdit.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace zelvano {

namespace {

// Reports the editable-text role and answers both text interfaces itself.
class FieldInterface final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit FieldInterface(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // Returns the matching base for the two text interfaces so the bridge can call them, and
    // leaves every other interface type to QAccessibleWidget.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is displayText(), the text as shown, which can differ from the edit's stored
        // text.
        return t == QAccessible::Value ? edit()->displayText() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Editable and read-only both follow the edit's read-only flag, and the text is always
        // selectable.
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // Text
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so any other index, or no selection, reports the
        // empty range from 0 to 0.
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + edit()->selectionLength();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // Adding a selection replaces the single existing one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        // Offsets become a start and a length, so an end before the start gives a negative length.
        if (index == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // Offsets index the shown text, and mid() clips a range that runs past its end.
        return edit()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->displayText().size()); }
    QRect characterRect(int offset) const override
    {
        // Where the text starts as QLineEdit lays it out, left aligned; the fields never scroll.
        const QString shown = edit()->displayText();
        const QFontMetrics metrics(edit()->font());
        const QRect area = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        // The text starts 2 pixels inside the area. For example, with the area's left at 3 and the
        // first two characters 14 pixels wide, offset 2 starts at 3 + 2 + 14 = 19.
        const int x = area.left() + 2 + metrics.horizontalAdvance(shown.left(offset));
        // Past the last character the rectangle has no width, which marks the end of the text.
        const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
        // The rectangle is one line high, centred vertically in the text area, and then given in
        // screen coordinates.
        const QRect local(x, area.top() + (area.height() - metrics.height()) / 2, width, metrics.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The point arrives in screen coordinates and is mapped into the edit before the nearest
        // cursor position is picked.
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // Moving the cursor to the end of the range is the only scrolling done, and the start is
    // ignored.
    void scrollToSubstring(int, int endIndex) override { edit()->setCursorPosition(endIndex); }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        // One run over the whole text: the fields have no attributes of their own.
        *startOffset = 0;
        *endOffset = characterCount();
        // An empty attribute string for the single run.
        return QString();
    }

    // Editable text
    void deleteText(int startOffset, int endOffset) override
    {
        // The range is selected first so that del() removes exactly it.
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit()->setSelection(startOffset, endOffset - startOffset);
        // insert() over a selection replaces the selected text.
        edit()->insert(text);
    }

private:
    // The static cast relies on the widget given to the constructor being a QLineEdit.
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

void installFieldAccessible()
{
    // Both field classes share one interface class, each registered separately.
    useAccessibleInterface<MaskEdit, FieldInterface>();
    useAccessibleInterface<SpinEdit, FieldInterface>();
}

} // namespace zelvano
