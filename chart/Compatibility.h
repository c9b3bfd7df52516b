#ifndef ZELVANO_CHART_COMPATIBILITY_H
#define ZELVANO_CHART_COMPATIBILITY_H

#include "chart/CycleModel.h"
#include "chart/DateSerial.h"

#include <array>

namespace zelvano {

/// Two people's compatibility in whole percent, each value rounded once, halves to even.
struct Compatibility {
    std::array<int, 3> cycles{}; ///< 0..100, indexed by CycleKind
    int overall = 0;             ///< the mean of the three unrounded values, 0..100

    int operator[](CycleKind k) const noexcept { return cycles[static_cast<std::size_t>(k)]; }
};

/**
 * @brief Per cycle 100 % × (1 + cos(2π·Δ/P)) / 2: Δ is the time between the two birth moments
 * (date and time of day, to the second) in days and P the first person's period, so people
 * born a whole number of periods apart are at 100 % and half a period apart at 0 %.
 */
Compatibility compatibility(DateSerial firstBirthDate, DateSerial firstBirthTime, DateSerial secondBirthDate,
                            DateSerial secondBirthTime, const Periods& firstPeriods) noexcept;

} // namespace zelvano

#endif
