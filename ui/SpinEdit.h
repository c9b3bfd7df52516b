#ifndef ZELVANO_UI_SPINEDIT_H
#define ZELVANO_UI_SPINEDIT_H

#include <QLineEdit>

namespace zelvano {

class SpinButton;
class TabEntrySelection;

/**
 * @brief An integer field with an up/down arrow pair inside its right edge.
 *
 * - Typing is limited to digits, '+', '-' and the locale's decimal separator; any other
 *   printable character beeps and is refused.
 * - value() reads the text as a decimal integer; text that is no integer reads as the minimum,
 *   a typed number is read as it stands, also outside the range.
 * - The arrows (repeating while held) and the Up and Down keys set the value read plus or
 *   minus one, kept within the range; so does setValue().
 * - Leaving the field writes a number outside the range back clamped; text that is no number
 *   stays.
 *
 * Every change of the text raises QLineEdit::textChanged().
 */
class SpinEdit final : public QLineEdit {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    int value() const;
    /// Shows @p value clamped to minimum..maximum.
    void setValue(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);

    int m_minimum;
    int m_maximum;
    SpinButton* m_button;
    TabEntrySelection* m_tabEntry;
};

} // namespace zelvano

#endif
