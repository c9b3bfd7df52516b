#ifndef ZELVANO_CLI_CHARTEXTRAS_H
#define ZELVANO_CLI_CHARTEXTRAS_H

#include <QByteArray>

#include <ctime>
#include <string>

namespace zelvano {

struct ChartInputs;

/**
 * @brief The outputs that need libraries a bitmap does not: the printer (Qt's printing and
 * CUPS), SVG (Qt's SVG module), the iCalendar file (libical) and the desktop notification
 * (Qt's D-Bus module; see sendDesktopNotification).
 *
 * They live in a module of their own that zelvano-chart loads only when one of them is asked
 * for, so that a picture costs no time loading what it never uses.
 */
struct ChartExtras {
    void (*printChart)(const ChartInputs& inputs);
    QByteArray (*chartSvg)(const ChartInputs& inputs, int width, int height);
    std::string (*criticalCalendar)(const ChartInputs& inputs, std::time_t stamp);
    void (*notify)(const std::string& summary, const std::string& body);
};

/// The module's one entry point, which gives its table.
inline constexpr char ChartExtrasEntry[] = "zelvanoChartExtras";
using ChartExtrasEntryPoint = const ChartExtras* (*)();

/**
 * @brief The extras, loaded on the first call: from the program's own folder (a build tree)
 * or from the folder the install puts the module in.
 *
 * @throws std::runtime_error "Cannot load <file>: <reason>" when the module cannot be loaded.
 */
const ChartExtras& chartExtras();

} // namespace zelvano

#endif
