#include "ui/Help.h"

#include "resources/HelpText.h"
#include "resources/Translations.h"

#include <QCoreApplication>

namespace zelvano {

THelpForm::THelpForm()
    : TextWindow(QCoreApplication::translate("zelvano::THelpForm", "Справка"), helpTextLines(currentLanguage()),
                 QStringLiteral("RichEdit1"))
{
    setObjectName(QStringLiteral("HelpForm"));
    // move() places the frame's corner, resize() the client area: 569 × 341 is what a
    // 577 × 375 window leaves inside the classic frame. Without a window manager (offscreen)
    // there is no frame and the client area itself starts at 192, 114.
    move(192, 114);
    resize(569, 341);
}

} // namespace zelvano
