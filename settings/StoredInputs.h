#ifndef ZELVANO_SETTINGS_STOREDINPUTS_H
#define ZELVANO_SETTINGS_STOREDINPUTS_H

#include "chart/CycleModel.h"
#include "chart/DateSerial.h"
#include "settings/FieldValues.h"

#include <cstdint>

namespace zelvano {

/// The range of the interval field, the days a chart may span.
inline constexpr int MinInterval = 1;
inline constexpr int MaxInterval = 366;

/// The inputs at a first run, before any settings are stored (the start date is always today).
namespace FirstRun {
inline constexpr int Interval = 31;
inline constexpr DateSerial BirthDate{38203.0}; ///< 2004-08-04
/// 00:00, on the fixed date the birth-time field carries.
inline constexpr DateSerial BirthTime{38203.0};
} // namespace FirstRun

/**
 * @brief The stored inputs as plain values, for a program without the window's fields: the
 * first-run values, then whatever loadSettings applies over them.
 *
 * The interval is kept within MinInterval..MaxInterval, as the window's field keeps it.
 */
class StoredInputs final : public FieldValues {
public:
    StoredInputs() : FieldValues(FirstRun::Interval, FirstRun::BirthDate, FirstRun::BirthTime, StandardPeriods) {}

    void applyInterval(std::int32_t days) override;
};

} // namespace zelvano

#endif
