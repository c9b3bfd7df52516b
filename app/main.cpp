#include "app/Application.h"
#include "ui/Clock.h"
#include "ui/Help.h"
#include "ui/Main.h"

int main(int argc, char** argv)
{
    zelvano::Application app(argc, argv);
    const zelvano::SystemClock clock;
    zelvano::TMainForm mainForm(clock);
    zelvano::THelpForm helpForm;
    // Closing the main window ends the program, also while the help window is open.
    helpForm.setAttribute(Qt::WA_QuitOnClose, false);
    mainForm.show();
    return zelvano::Application::exec();
}
