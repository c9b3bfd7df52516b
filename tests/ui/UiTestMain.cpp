#include "MessageBoxRecorder.h"
#include "app/Application.h"
#include "resources/Translations.h"
#include "resources/UiLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Headless by default, so the suites also run (and list themselves) without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The program's own application object: its name captions the error box.
    zelvano::Application app(argc, argv);
    // The program's own choice of language: Russian in the suites' C locale, English where an
    // entry sets an English one.
    const zelvano::Translations translations(zelvano::systemLanguage());
    zelvano::test::MessageBoxRecorder::instance();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
