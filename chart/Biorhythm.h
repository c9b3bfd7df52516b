#ifndef ZELVANO_CHART_BIORHYTHM_H
#define ZELVANO_CHART_BIORHYTHM_H

#include "chart/CycleModel.h"
#include "chart/DateSerial.h"
#include "chart/Extended.h"

#include <array>
#include <cstdint>

namespace zelvano {

/**
 * @brief One person's three cycles seen from a start date, with the numbers the chart draws.
 *
 * Moments are t, days after 00:00 of the start date (negative before it), as on the chart.
 * The frequencies, the day count and the birth fraction are those of the curves, so value()
 * is the value the curve draws at t.
 *
 * A cycle crosses zero every half period from the birth moment, upward at even crossing
 * numbers (0 is the birth). The crossings are kept exact, in ticks of 1/2160000 day: a half
 * period of one period unit is 108 ticks and a second 25, so a crossing that falls on a
 * midnight belongs to the day it starts, whatever the rounding of the frequencies.
 */
class Biorhythm {
public:
    using Ticks = std::int64_t;
    static constexpr Ticks TicksPerDay = 2'160'000;
    static constexpr Ticks TicksPerMinute = TicksPerDay / 1440;

    /// Every period must lie within MinPeriod..MaxPeriod.
    Biorhythm(DateSerial birthDate, DateSerial birthTime, DateSerial startDate, const Periods& periods) noexcept;

    const Periods& periods() const noexcept { return m_periods; }
    /// The start date's day number (days since 1899-12-30, negative before).
    std::int64_t startDay() const noexcept { return m_startDay; }

    /// The cycle's value in -1..+1 at t, exactly as the curve computes it.
    Extended value(CycleKind k, Extended t) const noexcept;
    /// The period in days.
    Extended period(CycleKind k) const noexcept { return static_cast<Extended>(m_periods[k]) / 10000; }
    /// Days between two zero crossings of the cycle.
    Extended halfPeriod(CycleKind k) const noexcept { return static_cast<Extended>(m_periods[k]) / 20000; }

    /// The moment of crossing number @p n, in ticks after 00:00 of the start date.
    Ticks crossingTicks(CycleKind k, std::int64_t n) const noexcept;
    /// The moment t of crossing number @p n.
    Extended crossing(CycleKind k, std::int64_t n) const noexcept;
    /// The number of the last crossing at or before t.
    std::int64_t crossingAtOrBefore(CycleKind k, Extended t) const noexcept;
    /// The number of the first crossing at or after 00:00 of @p day (whole days after the start date).
    std::int64_t firstCrossingOfDay(CycleKind k, std::int64_t day) const noexcept;

    /// The whole days from the start date to the day that a moment in ticks falls in.
    static std::int64_t dayOfTicks(Ticks ticks) noexcept;
    /// The minute of its day that a moment in ticks falls in, 0..1439 (not rounded up).
    static int minuteOfTicks(Ticks ticks) noexcept;

private:
    Ticks halfPeriodTicks(CycleKind k) const noexcept { return static_cast<Ticks>(m_periods[k]) * 108; }

    Periods m_periods;
    std::int64_t m_startDay;
    std::array<double, 3> m_omegas{};
    double m_dayCount;
    Extended m_birthFraction;
    Ticks m_ageAtStart; ///< the age at t = 0, D − s, in ticks
};

/// The whole days from the start date to the day that t falls in.
std::int64_t dayOf(Extended t) noexcept;

} // namespace zelvano

#endif
