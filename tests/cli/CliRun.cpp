#include "CliRun.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace zelvano::test {

CliResult runCli(const QStringList& arguments, const QString& folder, const QString& configHome, const QString& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display and no platform chosen from outside: the program must manage by itself.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60'000)) << "zelvano-chart did not finish";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace zelvano::test
