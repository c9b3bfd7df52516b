#ifndef ZELVANO_UI_HELP_H
#define ZELVANO_UI_HELP_H

#include <QWidget>

class QResizeEvent;
class QTextEdit;

namespace zelvano {

/**
 * @brief The help window "Справка": the explanatory text about biorhythms in a read-only view.
 *
 * A top-level window of its own (not owned by the main window), created hidden at start-up
 * and kept until the program ends; closing it only hides it. Its frame's top-left corner starts
 * at 192, 114 on the screen and its client area at 569 × 341, the window manager adding its
 * frame around it. `RichEdit1` always fills the client area; the text wraps at its width.
 * Escape closes the window.
 */
class THelpForm : public QWidget {
    Q_OBJECT

public:
    THelpForm();

    /**
     * @brief What "Справка" does: shows the window without modality, where and as large as it
     * was left, then raises and activates it.
     *
     * A visible window is only raised and activated; a minimised one stays minimised.
     */
    void present();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormResize();

    QTextEdit* RichEdit1;
};

} // namespace zelvano

#endif // ZELVANO_UI_HELP_H
