#ifndef ZELVANO_TESTS_CLI_CLIRUN_H
#define ZELVANO_TESTS_CLI_CLIRUN_H

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

namespace zelvano::test {

/// What a run of zelvano-chart gave.
struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/**
 * @brief Runs zelvano-chart with @p arguments in @p folder, with no display at all and the
 * settings looked for under @p configHome (an empty folder unless a test stores some).
 */
CliResult runCli(const QStringList& arguments, const QString& folder, const QString& configHome);

} // namespace zelvano::test

#endif
