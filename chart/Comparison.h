#ifndef ZELVANO_CHART_COMPARISON_H
#define ZELVANO_CHART_COMPARISON_H

#include "chart/CycleModel.h"
#include "chart/DateSerial.h"

#include <string>
#include <string_view>

namespace zelvano {

/// A second person drawn over the first one's chart, and how the chart names both of them.
struct Comparison {
    DateSerial birthDate;
    DateSerial birthTime;
    Periods periods = StandardPeriods; ///< the second person's own, each within MinPeriod..MaxPeriod
    std::string firstName;             ///< UTF-8; empty for a person without a name
    std::string secondName;            ///< UTF-8; empty for a person without a name
};

/**
 * @brief A person as the chart names them: the name, or for a person without one the birth
 * date as "dd.mm.yyyy", the form the chart's readout gives dates in.
 */
std::string shownName(std::string_view name, DateSerial birthDate);

} // namespace zelvano

#endif
