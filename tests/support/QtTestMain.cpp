#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless by default, so the suites also run (and list themselves) without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
