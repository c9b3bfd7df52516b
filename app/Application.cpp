#include "app/Application.h"
#include "resources/ProgramIcon.h"

namespace zelvano {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zelvano"));
    // Docks and task switchers find the installed desktop entry by this name and group the
    // windows under its icon; the window icon serves those that look at the window itself.
    setDesktopFileName(QStringLiteral(ZELVANO_APP_ID));
    setWindowIcon(programIcon());
}

} // namespace zelvano
