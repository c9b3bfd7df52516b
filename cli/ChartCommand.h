#ifndef ZELVANO_CLI_CHARTCOMMAND_H
#define ZELVANO_CLI_CHARTCOMMAND_H

#include <ctime>

namespace zelvano {

struct ChartRequest;

/**
 * @brief Makes every output of @p request: the picture, the printed page, the values, the
 * critical days, the compatibility, in that order, through the window's own drawing and file paths.
 *
 * Each file is written whole or not at all (see PictureFile). @p now stamps the calendar.
 *
 * @throws std::runtime_error with the window's message for the first output that fails; the
 *         outputs before it are made.
 */
void runChartRequest(const ChartRequest& request, std::time_t now);

} // namespace zelvano

#endif
