#ifndef ZELVANO_TESTS_CHARTCALLLOG_H
#define ZELVANO_TESTS_CHARTCALLLOG_H

#include "chart/ChartRenderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelvano::test {

/// The number of values a call takes in chartCallLog().
inline constexpr std::size_t FieldsPerCall = 12;

/**
 * @brief The inputs of a chart of @p days days chosen by @p seed: birth dates and times, start
 * date, periods, marks, a compared person, the language. The same seed gives the same inputs in
 * every build of the same standard library.
 */
ChartInputs randomChartInputs(int days, std::uint64_t seed);

/**
 * @brief The drawing calls of a width × height chart of @p days days, FieldsPerCall values
 * each (the call, its coordinates, the pen, brush and font in force, a hash of its text), for
 * inputs chosen by @p seed: birth dates and times, start date, periods, marks, a
 * compared person, the language. The same seed gives the same inputs in every build.
 */
std::vector<std::int64_t> chartCallLog(int width, int height, int days, std::uint64_t seed);

} // namespace zelvano::test

#endif
