#ifndef ZELVANO_CHART_COMPATIBILITYLINES_H
#define ZELVANO_CHART_COMPATIBILITYLINES_H

#include <string>

namespace zelvano {

struct ChartInputs;

/**
 * @brief The compatibility of the chart's two people (compatibility()) as four lines, each
 * ending in a line feed: "physical 87%", "emotional …", "intellectual …", "overall …". The
 * words are fixed English identifiers, whatever the language of the texts for people.
 *
 * Precondition: @p inputs has a comparison.
 */
std::string compatibilityLines(const ChartInputs& inputs);

} // namespace zelvano

#endif
