/*
 * The "keys and features" text window: a TextWindow filled with the keys text in the current
 * language, opened by Shift+F1, with a title shared with its context-menu item.
 */
#include "ui/KeysWindow.h"

#include "resources/HelpText.h"
#include "resources/Translations.h"

namespace zelvano {

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation; each tr(Title) translates it at run time
// in the KeysWindow context.
const char* const Title = QT_TRANSLATE_NOOP("zelvano::KeysWindow", "Клавиши и возможности");

} // namespace

KeysWindow::KeysWindow() : TextWindow(tr(Title), keysTextLines(currentLanguage()), QStringLiteral("KeysText"))
{
    setObjectName(QStringLiteral("KeysWindow"));
    setAccessibleName(windowTitle());
    resize(640, 480);
}

QKeySequence KeysWindow::key()
{
    return QKeySequence(Qt::SHIFT | Qt::Key_F1);
}

QString KeysWindow::title()
{
    return tr(Title);
}

} // namespace zelvano
