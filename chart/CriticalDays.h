#ifndef ZELVANO_CHART_CRITICALDAYS_H
#define ZELVANO_CHART_CRITICALDAYS_H

#include "chart/Biorhythm.h"

#include <cstdint>
#include <optional>

namespace zelvano {

/// How many different cycles must cross zero on a day: at least one, at least two, all three.
enum class CriticalKind { Single = 1, Double = 2, Triple = 3 };

enum class SearchDirection { Forward, Backward };

/// The finder looks this many calendar years each way and no further.
inline constexpr int CriticalSearchYears = 300;

/// How many different cycles cross zero within day @p day (whole days after the start date).
int criticalCycles(const Biorhythm& model, std::int64_t day) noexcept;

/**
 * @brief The nearest critical day of @p kind strictly after (Forward) or before (Backward)
 * day @p from, in whole days after the model's start date.
 *
 * A day is critical for a cycle when one of its crossings falls within the day, local time,
 * on the calendar strip's day boundaries. The search ends at the same calendar date
 * CriticalSearchYears years away (the month's last day where that date does not exist);
 * nullopt when there is no such day up to there.
 */
std::optional<std::int64_t> findCriticalDay(const Biorhythm& model, std::int64_t from, SearchDirection direction,
                                            CriticalKind kind) noexcept;

} // namespace zelvano

#endif
