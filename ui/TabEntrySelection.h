#ifndef ZELVANO_UI_TABENTRYSELECTION_H
#define ZELVANO_UI_TABENTRYSELECTION_H

#include <QFocusEvent>
#include <QObject>

class QLineEdit;

namespace zelvano {

/**
 * @brief Selects a line edit's whole text when it is entered by Tab or Backtab, after the focus
 * change has been reported to the accessibility bridge.
 *
 * QLineEdit selects (or, with an input mask, moves its cursor) inside its focus-in handler, and
 * Qt reports the focus change only after that handler returns: a screen reader then takes the
 * selection for news of the old focus, says "31 selected" and never the field's name. So the
 * edit's own handler gets the event without its Tab reason, and the select-all is queued behind
 * the focus report. A key pressed before the queued select-all runs (typed ahead behind the Tab)
 * runs it first, so it still replaces the whole text; a mouse press or leaving the field drops it.
 */
class TabEntrySelection final : public QObject {
public:
    explicit TabEntrySelection(QLineEdit& edit);

    /// @brief The focus-in event the edit's handler should pass on to QLineEdit.
    QFocusEvent enter(const QFocusEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select();

    QLineEdit& m_edit;
    bool m_pending = false;
};

} // namespace zelvano

#endif
