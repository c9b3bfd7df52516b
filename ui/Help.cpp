#include "ui/Help.h"

#include "resources/HelpText.h"
#include "resources/Translations.h"
#include "ui/Guarded.h"

#include <QCoreApplication>
#include <QFont>
#include <QPalette>
#include <QShortcut>
#include <QTextEdit>

namespace zelvano {

THelpForm::THelpForm() : RichEdit1(new QTextEdit(this))
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QCoreApplication::translate("zelvano::THelpForm", "Справка"));
    // Only the main window ends the program; an open help window must not keep it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // move() places the frame's corner, resize() the client area: 569 × 341 is what a
    // 577 × 375 window leaves inside the classic frame. Without a window manager (offscreen)
    // there is no frame and the client area itself starts at 192, 114.
    move(192, 114);
    resize(569, 341);

    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    // Lines wrap at the view's width, so only the vertical scroll bar is ever needed.
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    RichEdit1->setFont(font);
    RichEdit1->setPlainText(helpTextLines(currentLanguage()).join(u'\n'));

    // Escape closes the window, as it does a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            guarded([this] { close(); }));
}

void THelpForm::present()
{
    show(); // leaves a visible window, minimised or not, as it is
    raise();
    // On X11, activating a minimised window makes the window manager restore it.
    if (!isMinimized())
        activateWindow();
}

void THelpForm::resizeEvent(QResizeEvent* event)
{
    runGuarded([this, event] {
        QWidget::resizeEvent(event);
        FormResize();
    });
}

void THelpForm::FormResize()
{
    RichEdit1->setGeometry(0, 0, width(), height());
}

} // namespace zelvano
