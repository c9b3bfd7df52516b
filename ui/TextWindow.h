#ifndef ZELVANO_UI_TEXTWINDOW_H
#define ZELVANO_UI_TEXTWINDOW_H

#include <QWidget>

class QResizeEvent;
class QTextEdit;

namespace zelvano {

/**
 * @brief A fixed text in a read-only view, in a window of its own: the help window and the list
 * of keys and features.
 *
 * A top-level window not owned by the main window, so it is not kept above it and does not keep
 * the program running; closing it only hides it. The view fills the client area, each line of the
 * text is one of its paragraphs and wraps at its width, so only a vertical scroll bar is ever
 * needed. Escape closes the window.
 */
class TextWindow : public QWidget {
    Q_OBJECT

public:
    /// A hidden window titled @p title showing @p lines in a view named @p viewName.
    TextWindow(const QString& title, const QStringList& lines, const QString& viewName);

    /**
     * @brief Shows the window without modality, where and as large as it was left, then raises
     * and activates it.
     *
     * A visible window is only raised and activated; a minimised one stays minimised.
     */
    void present();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The view takes the whole client area.
    void FormResize();

    QTextEdit* m_view;
};

} // namespace zelvano

#endif // ZELVANO_UI_TEXTWINDOW_H
