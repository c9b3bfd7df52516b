/*
 * Turns a Biorhythm's zero crossings into readings. A cycle's value, neighbouring crossings, phase
 * and trend at any moment come from readAt. dayReadout gives the readings at a day's start and
 * lists that day's crossings in time order.
 */
#include "chart/Readout.h"

#include <algorithm>

namespace zelvano {

namespace {

CycleReading readCycle(const Biorhythm& model, CycleKind k, Extended t)
{
    CycleReading r;
    r.cycle = k;
    r.value = model.value(k, t);
    r.period = model.period(k);
    const std::int64_t before = model.crossingAtOrBefore(k, t);
    r.previousCrossing = model.crossing(k, before);
    r.nextCrossing = model.crossing(k, before + 1);
    // Even crossings go upward; the phase counts from the last of them.
    const bool afterUpward = before % 2 == 0;
    const Extended sinceCrossing = t - r.previousCrossing;
    r.phase = afterUpward ? sinceCrossing : sinceCrossing + model.halfPeriod(k);
    // Rising in the first and the last quarter of the period.
    const Extended quarter = model.halfPeriod(k) / 2;
    // The curve peaks a quarter period after an upward crossing and bottoms out a quarter after a
    // downward one.
    r.rising = afterUpward ? sinceCrossing < quarter : sinceCrossing >= quarter;
    return r;
}

} // namespace

bool DayReadout::isCritical(CycleKind k) const noexcept
{
    return std::any_of(crossings.begin(), crossings.end(), [k](const Crossing& c) { return c.cycle == k; });
}

Reading readAt(const Biorhythm& model, Extended t)
{
    Reading r;
    r.t = t;
    for (CycleKind k : AllCycles)
        r.cycles[static_cast<std::size_t>(k)] = readCycle(model, k, t);
    return r;
}

DayReadout dayReadout(const Biorhythm& model, std::int64_t day)
{
    DayReadout r;
    r.day = day;
    r.atStart = readAt(model, static_cast<Extended>(day));
    const Biorhythm::Ticks end = (day + 1) * Biorhythm::TicksPerDay;
    for (CycleKind k : AllCycles) {
        std::int64_t n = model.firstCrossingOfDay(k, day);
        // Each cycle counts once, however many times it crosses that day.
        r.criticalCycles += model.crossingTicks(k, n) < end ? 1 : 0;
        for (; model.crossingTicks(k, n) < end; ++n) {
            const Biorhythm::Ticks at = model.crossingTicks(k, n);
            r.crossings.push_back({k, model.crossing(k, n), n % 2 == 0, day, Biorhythm::minuteOfTicks(at)});
        }
    }
    // Stable, so crossings at the same moment keep the order of AllCycles.
    std::stable_sort(r.crossings.begin(), r.crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.t < b.t; });
    return r;
}

} // namespace zelvano
