#ifndef ZELVANO_SETTINGS_DATEFIELDRANGE_H
#define ZELVANO_SETTINGS_DATEFIELDRANGE_H

#include "chart/DateSerial.h"

namespace zelvano {

/**
 * @brief The calendar dates the birth-date and birth-time fields accept, 1753-01-01 to
 * 9999-12-31 (both representable by every date type the program meets).
 *
 * The fields set their limits from here, and the store rejects a stored date outside them.
 */
struct DateFieldRange {
    static constexpr DateSerial Earliest{-53688.0}; ///< 1753-01-01
    static constexpr DateSerial Latest{2958465.0};  ///< 9999-12-31

    /// @brief True when @p value is a finite number whose calendar date (as DateSerial
    /// decodes it, rounded to the millisecond) lies within Earliest..Latest.
    static bool contains(DateSerial value) noexcept;
};

} // namespace zelvano

#endif
