#ifndef ZELVANO_UI_MASKEDIT_H
#define ZELVANO_UI_MASKEDIT_H

#include <QLineEdit>

namespace zelvano {

class TabEntrySelection;

/**
 * @brief A text field with a fixed input mask that keeps an entry whole.
 *
 * On top of QLineEdit's masked typing (overwrite, the literal skipped, the point jumping to
 * the fraction, Delete and Backspace emptying positions) it
 * - refuses every typed printable character other than a digit or the point, with a beep;
 * - selects its whole text when entered with Tab or Backtab;
 * - raises changed() only when the shown text really changes (a user edit, a paste, or a
 *   program write through setEditText() that differs from what is shown);
 * - refuses to be left while the user has changed it and a position is still empty: it beeps,
 *   takes the focus back with the cursor on the first empty position and throws the message
 *   "Invalid input value.  Use escape key to abandon changes" to the application's error box;
 *   while one field's refusal is under way (until its message is closed), leaving any field
 *   starts no other, and a box that opened meanwhile is closed before the message shows;
 * - on Escape after a user change, puts back the text it had when it was entered or last
 *   written by the program, whichever came later.
 *
 * Leaving for another window, or for a popup, is not leaving the field.
 */
class MaskEdit final : public QLineEdit {
    Q_OBJECT
public:
    /// @param inputMask a QLineEdit mask; the character after its last ';' is the blank.
    explicit MaskEdit(const QString& inputMask, QWidget* parent = nullptr);

    /// Writes @p text as the program; the field counts as unchanged by the user afterwards.
    void setEditText(const QString& text);

    /// The shown text with a space for every position not yet filled.
    QString blankedText() const;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hasEmptyPosition() const;
    void onTextEdited();
    void onTextChanged();
    void refuseExit();
    /// Resumes the refusal once @p box, a modal window, is closed.
    void refuseOnceClosed(QWidget* box);

    QChar m_blank;
    TabEntrySelection* m_tabEntry;
    QString m_shown;          ///< the text as of the last changed()
    QString m_restoreText;    ///< what Escape puts back
    bool m_modified = false;  ///< changed by the user since the program last wrote the text
    bool m_returning = false; ///< taking the focus back after a refused exit
};

} // namespace zelvano

#endif
