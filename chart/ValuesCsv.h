#ifndef ZELVANO_CHART_VALUESCSV_H
#define ZELVANO_CHART_VALUESCSV_H

#include <string>
#include <string_view>

namespace zelvano {

struct ChartInputs;

/// One CSV field as RFC 4180 has it: in double quotes, inner quotes doubled, when it holds a
/// comma, a double quote or a line break; otherwise as it is.
std::string csvField(std::string_view text);

/**
 * @brief The days of the chart for @p inputs as RFC 4180 CSV: a header row, then one row a day from the start
 * date, each line ending in CRLF.
 *
 * Columns: the date (YYYY-MM-DD); the physical, emotional and intellectual values at the
 * day's 00:00, six decimals; then one column a cycle, 1 when it crosses zero within the day
 * (a critical day for it), else 0. With a comparison the second person's six columns follow, named
 * as the first person's with " 2" after them ("physical 2" … "intellectual critical 2").
 */
std::string valuesCsv(const ChartInputs& inputs);

} // namespace zelvano

#endif
