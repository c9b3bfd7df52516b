#include "ui/TextWindow.h"

#include "ui/Guarded.h"

#include <QFont>
#include <QPalette>
#include <QShortcut>
#include <QTextEdit>

namespace zelvano {

TextWindow::TextWindow(const QString& title, const QStringList& lines, const QString& viewName)
    : m_view(new QTextEdit(this))
{
    setWindowTitle(title);
    // Only the main window ends the program; an open text window must not keep it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    m_view->setObjectName(viewName);
    // The view is the window's whole content; a screen reader names it as the window.
    m_view->setAccessibleName(title);
    m_view->setReadOnly(true);
    // Lines wrap at the view's width, so only the vertical scroll bar is ever needed.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    m_view->setFont(font);
    m_view->setPlainText(lines.join(u'\n'));

    // Escape closes the window, as it does a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            guarded([this] { close(); }));
}

void TextWindow::present()
{
    show(); // leaves a visible window, minimised or not, as it is
    raise();
    // On X11, activating a minimised window makes the window manager restore it.
    if (!isMinimized())
        activateWindow();
}

void TextWindow::resizeEvent(QResizeEvent* event)
{
    runGuarded([this, event] {
        QWidget::resizeEvent(event);
        FormResize();
    });
}

void TextWindow::FormResize()
{
    m_view->setGeometry(0, 0, width(), height());
}

} // namespace zelvano
