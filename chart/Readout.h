#ifndef ZELVANO_CHART_READOUT_H
#define ZELVANO_CHART_READOUT_H

#include "chart/Biorhythm.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zelvano {

/// One cycle at one moment t (days after 00:00 of the start date).
struct CycleReading {
    CycleKind cycle = CycleKind::Physical;
    Extended value = 0;            ///< -1..+1, the value the curve draws at t
    bool rising = false;           ///< the value grows at t (at a peak or a trough: what follows)
    Extended phase = 0;            ///< days since the last upward zero crossing, 0 <= phase < period
    Extended period = 0;           ///< days
    Extended previousCrossing = 0; ///< t of the last zero crossing at or before t
    Extended nextCrossing = 0;     ///< t of the first zero crossing after t
};

/// The three cycles at one moment, in the order of AllCycles.
struct Reading {
    Extended t = 0;
    std::array<CycleReading, 3> cycles{};
};

/// A zero crossing of one cycle.
struct Crossing {
    CycleKind cycle = CycleKind::Physical;
    Extended t = 0;
    bool upward = false;
    std::int64_t day = 0; ///< whole days after the start date
    int minute = 0;       ///< of that day, 0..1439, the clock's minute (not rounded up)
};

/**
 * @brief One calendar day of the chart: the cycles at its 00:00 and the crossings within it.
 *
 * The day runs over t in [day, day + 1), the boundaries of the calendar strip's cells.
 */
struct DayReadout {
    std::int64_t day = 0;            ///< whole days after the start date
    Reading atStart;                 ///< the cycles at t = day
    std::vector<Crossing> crossings; ///< in time order
    int criticalCycles = 0;          ///< how many different cycles cross on this day, 0..3
    bool isCritical(CycleKind k) const noexcept;
};

Reading readAt(const Biorhythm& model, Extended t);
DayReadout dayReadout(const Biorhythm& model, std::int64_t day);

} // namespace zelvano

#endif
