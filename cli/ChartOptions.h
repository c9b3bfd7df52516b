#ifndef ZELVANO_CLI_CHARTOPTIONS_H
#define ZELVANO_CLI_CHARTOPTIONS_H

#include "cli/ChartRequest.h"
#include "cli/ReminderCommand.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace zelvano {

class SettingsKey;

/// A text to print as it is: --help, --version or --list-people.
struct ChartInfo {
    QString text;
};

/// The parsed command line: a request to run, with any warnings met on the way, or a text.
struct ParsedChartOptions {
    std::variant<ChartRequest, ChartInfo, ReminderRequest> action;
    /// Messages of a stored setting that could not be read; the inputs read before it count.
    std::vector<std::string> warnings;
};

/// Where the defaults come from: the clock's local time, the stored settings' key (read only)
/// and the desktop's language.
struct ChartDefaults {
    QDateTime now;
    std::function<std::unique_ptr<SettingsKey>()> settingsKey;
    Language language = Language::Russian;
};

/**
 * @brief Reads zelvano-chart's command line (@p arguments, the program name first, each as
 * decodeArgument() gives it, so that file names keep their bytes).
 *
 * The inputs start at the window's first-run values, then the stored settings unless
 * --no-settings is given (a value that cannot be read stops the reading there, as in the
 * window, with its message as a warning), then the birth date, time and periods of the stored
 * person --person names, then the options given. The stored people are read only for --person,
 * --compare and --list-people; people left out as damaged are one warning. The language of the texts
 * for people is the desktop's (@p defaults) unless --language chooses one. The moment taken as now
 * (--now, else the clock's) gives the default start date and the today line's place.
 * --remind (with --dry-run, --now and --language alone) asks for the reminders of that day
 * instead, and reads no settings here.
 *
 * @throws UsageError for an unknown option, a missing or bad value, a name no stored person
 *         has, options that exclude each other, or nothing to do.
 */
ParsedChartOptions parseChartOptions(const QStringList& arguments, const ChartDefaults& defaults);

} // namespace zelvano

#endif
