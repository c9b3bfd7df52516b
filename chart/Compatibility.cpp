#include "chart/Compatibility.h"

#include "chart/Extended.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace zelvano {

namespace {

std::int64_t birthSecond(DateSerial date, DateSerial time) noexcept
{
    return date.dateNumber() * 86400 + time.secondOfDay();
}

/// The unrounded percentage for a distance of @p seconds and a period in period units.
Extended cyclePercent(std::int64_t seconds, PeriodUnits period) noexcept
{
    // A period unit is 8.64 s, so Δ/P = 25·seconds / (216·period): the whole periods are taken
    // out exactly in integers, and only the remainder goes through the cosine.
    const std::int64_t perPeriod = 216 * static_cast<std::int64_t>(period);
    std::int64_t remainder = 25 * seconds % perPeriod;
    if (remainder < 0)
        remainder += perPeriod;
    const Extended angle = 2 * std::numbers::pi_v<Extended> * remainder / perPeriod;
    return 100 * (1 + cos(angle)) / 2;
}

} // namespace

Compatibility compatibility(DateSerial firstBirthDate, DateSerial firstBirthTime, DateSerial secondBirthDate,
                            DateSerial secondBirthTime, const Periods& firstPeriods) noexcept
{
    const std::int64_t seconds =
        birthSecond(secondBirthDate, secondBirthTime) - birthSecond(firstBirthDate, firstBirthTime);
    Compatibility result;
    Extended sum = 0;
    for (CycleKind k : AllCycles) {
        const Extended percent = cyclePercent(seconds, firstPeriods[k]);
        result.cycles[static_cast<std::size_t>(k)] = static_cast<int>(roundEven(percent));
        sum += percent;
    }
    result.overall = static_cast<int>(roundEven(sum / 3));
    return result;
}

} // namespace zelvano
