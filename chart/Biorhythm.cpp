/*
 * Computes one person's cycle values and zero crossings, measured from 00:00 of a start date. The
 * constructor fixes the frequencies, the day count and the birth fraction that value() passes to
 * cycleValue, and the age at the start in integer ticks. The crossing lookups then work in those
 * ticks, so a crossing's day and minute come from exact arithmetic. crossingAtOrBefore alone
 * starts from a floating estimate and corrects it against the exact crossings.
 */
#include "chart/Biorhythm.h"

#include <cmath>

namespace zelvano {

namespace {

/// ⌈a / b⌉ for b > 0, also for negative a.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) noexcept
{
    // C++ division truncates toward zero, so only a positive remainder means the quotient was
    // rounded down: 7/2 gives 3 + 1 = 4, while -7/2 gives -3, already the ceiling of -3.5.
    return a / b + (a % b > 0 ? 1 : 0);
}

/// ⌊a / b⌋ for b > 0, also for negative a.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) noexcept
{
    return a / b - (a % b < 0 ? 1 : 0);
}

} // namespace

// The age is start midnight minus the birth moment, at 25 ticks a second: born at 06:00 ten days
// before the start gives 21,600,000 − 540,000 = 21,060,000 ticks, 9.75 days.
Biorhythm::Biorhythm(DateSerial birthDate, DateSerial birthTime, DateSerial startDate, const Periods& periods) noexcept
    : m_periods(periods),
      m_startDay(startDate.dateNumber()),
      m_dayCount(dayCount(birthDate, startDate)),
      m_birthFraction(birthFraction(birthTime)),
      m_ageAtStart((startDate.dateNumber() - birthDate.dateNumber()) * TicksPerDay
                   - static_cast<Ticks>(birthTime.secondOfDay()) * (TicksPerDay / 86400))
{
    for (CycleKind k : AllCycles)
        m_omegas[static_cast<std::size_t>(k)] = omega(periods[k]);
}

Extended Biorhythm::value(CycleKind k, Extended t) const noexcept
{
    return cycleValue(m_omegas[static_cast<std::size_t>(k)], m_dayCount, m_birthFraction, t);
}

Biorhythm::Ticks Biorhythm::crossingTicks(CycleKind k, std::int64_t n) const noexcept
{
    return n * halfPeriodTicks(k) - m_ageAtStart;
}

Extended Biorhythm::crossing(CycleKind k, std::int64_t n) const noexcept
{
    return static_cast<Extended>(crossingTicks(k, n)) / TicksPerDay;
}

std::int64_t Biorhythm::crossingAtOrBefore(CycleKind k, Extended t) const noexcept
{
    const Extended age = t + static_cast<Extended>(m_ageAtStart) / TicksPerDay;
    auto n = static_cast<std::int64_t>(floor(age / halfPeriod(k)));
    // The quotient can round across an integer; settle it on the crossings themselves.
    while (crossing(k, n) > t)
        --n;
    while (crossing(k, n + 1) <= t)
        ++n;
    return n;
}

std::int64_t Biorhythm::firstCrossingOfDay(CycleKind k, std::int64_t day) const noexcept
{
    // This is the smallest n with n·halfPeriodTicks − age ≥ day·TicksPerDay, so a crossing exactly
    // at midnight counts for that day.
    return ceilDiv(day * TicksPerDay + m_ageAtStart, halfPeriodTicks(k));
}

std::int64_t Biorhythm::dayOfTicks(Ticks ticks) noexcept
{
    return floorDiv(ticks, TicksPerDay);
}

int Biorhythm::minuteOfTicks(Ticks ticks) noexcept
{
    // TicksPerMinute is 1500; ticks −1 fall on day −1 with remainder 2,159,999, which is minute
    // 1439.
    return static_cast<int>((ticks - dayOfTicks(ticks) * TicksPerDay) / TicksPerMinute);
}

std::int64_t dayOf(Extended t) noexcept
{
    return static_cast<std::int64_t>(floor(t));
}

} // namespace zelvano
