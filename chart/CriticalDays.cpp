#include "chart/CriticalDays.h"

#include <algorithm>
#include <array>
#include <span>

namespace zelvano {

namespace {

bool crossesWithin(const Biorhythm& model, CycleKind k, std::int64_t day) noexcept
{
    return model.crossingTicks(k, model.firstCrossingOfDay(k, day)) < (day + 1) * Biorhythm::TicksPerDay;
}

/// The same calendar date @p years away, as whole days after the start date.
std::int64_t yearsAway(const Biorhythm& model, std::int64_t from, int years) noexcept
{
    const std::int64_t dayNumber = model.startDay() + from;
    const CalendarDate date = DateSerial(static_cast<double>(dayNumber)).calendarDate();
    const int year = date.year + years;
    const int day = std::min(date.day, daysInMonth(year, date.month));
    return DateSerial::fromDate(year, date.month, day).dateNumber() - model.startDay();
}

/// The cycles, slowest first. A day on which at least m of the three cycles cross holds a
/// crossing of one of any 4 − m of them; the slowest give the fewest candidate days to try.
std::array<CycleKind, 3> bySlowness(const Biorhythm& model) noexcept
{
    std::array<CycleKind, 3> cycles = AllCycles;
    std::stable_sort(cycles.begin(), cycles.end(),
                     [&model](CycleKind a, CycleKind b) { return model.halfPeriod(a) > model.halfPeriod(b); });
    return cycles;
}

/// The first day at or after @p day on which one of @p cycles crosses.
std::int64_t nextCrossingDay(const Biorhythm& model, std::span<const CycleKind> cycles, std::int64_t day) noexcept
{
    const auto crossingDay = [&](CycleKind k) {
        return Biorhythm::dayOfTicks(model.crossingTicks(k, model.firstCrossingOfDay(k, day)));
    };
    std::int64_t first = crossingDay(cycles.front());
    for (CycleKind k : cycles.subspan(1))
        first = std::min(first, crossingDay(k));
    return first;
}

/// The last day at or before @p day on which one of @p cycles crosses.
std::int64_t previousCrossingDay(const Biorhythm& model, std::span<const CycleKind> cycles, std::int64_t day) noexcept
{
    // The day of the last crossing before the day's end.
    const auto crossingDay = [&](CycleKind k) {
        return Biorhythm::dayOfTicks(model.crossingTicks(k, model.firstCrossingOfDay(k, day + 1) - 1));
    };
    std::int64_t last = crossingDay(cycles.front());
    for (CycleKind k : cycles.subspan(1))
        last = std::max(last, crossingDay(k));
    return last;
}

} // namespace

int criticalCycles(const Biorhythm& model, std::int64_t day) noexcept
{
    int count = 0;
    for (CycleKind k : AllCycles)
        count += crossesWithin(model, k, day) ? 1 : 0;
    return count;
}

std::optional<std::int64_t> findCriticalDay(const Biorhythm& model, std::int64_t from, SearchDirection direction,
                                            CriticalKind kind) noexcept
{
    const int needed = static_cast<int>(kind);
    const std::array<CycleKind, 3> slowest = bySlowness(model);
    const std::span<const CycleKind> cycles(slowest.data(), static_cast<std::size_t>(4 - needed));
    if (direction == SearchDirection::Forward) {
        const std::int64_t limit = yearsAway(model, from, CriticalSearchYears);
        for (std::int64_t day = nextCrossingDay(model, cycles, from + 1); day <= limit;
             day = nextCrossingDay(model, cycles, day + 1)) {
            if (criticalCycles(model, day) >= needed)
                return day;
        }
    } else {
        const std::int64_t limit = yearsAway(model, from, -CriticalSearchYears);
        for (std::int64_t day = previousCrossingDay(model, cycles, from - 1); day >= limit;
             day = previousCrossingDay(model, cycles, day - 1)) {
            if (criticalCycles(model, day) >= needed)
                return day;
        }
    }
    return std::nullopt;
}

} // namespace zelvano
