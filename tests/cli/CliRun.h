#ifndef ZELVANO_TESTS_CLI_CLIRUN_H
#define ZELVANO_TESTS_CLI_CLIRUN_H

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zelvano::test {

/// The sample chart of the CLI tests, with every input given.
inline const QStringList SampleInputs{"--no-settings", "--birth", "2004-08-04", "--from", "2004-08-14", "--days", "31"};

/// What a run of zelvano-chart gave.
struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/**
 * @brief Runs zelvano-chart (or a copy of it at @p program) with @p arguments in @p folder,
 * with no display at all and the settings looked for under @p configHome (an empty folder
 * unless a test stores some).
 */
CliResult runCli(const QStringList& arguments, const QString& folder, const QString& configHome,
                 const QString& program = QStringLiteral(ZELVANO_CHART_CLI));

} // namespace zelvano::test

#endif
