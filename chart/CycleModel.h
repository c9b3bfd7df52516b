#ifndef ZELVANO_CHART_CYCLEMODEL_H
#define ZELVANO_CHART_CYCLEMODEL_H

#include "chart/DateSerial.h"
#include "chart/Extended.h"
#include "chart/Language.h"
#include "chart/Rgb.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zelvano {

/// The three cycles, always handled in this order (legend, drawing, editors, settings).
enum class CycleKind { Physical, Emotional, Intellectual };

inline constexpr std::array<CycleKind, 3> AllCycles{CycleKind::Physical, CycleKind::Emotional, CycleKind::Intellectual};

/// A cycle period in ten-thousandths of a day: 236884 is 23.6884 days.
using PeriodUnits = std::uint32_t;

/// The bounds the editors keep every period within (0.5000 to 99.9999 days).
inline constexpr PeriodUnits MinPeriod = 5000;
inline constexpr PeriodUnits MaxPeriod = 999999;

/// One period per cycle, indexed by CycleKind.
struct Periods {
    std::array<PeriodUnits, 3> units{};

    PeriodUnits& operator[](CycleKind k) noexcept { return units[static_cast<std::size_t>(k)]; }
    PeriodUnits operator[](CycleKind k) const noexcept { return units[static_cast<std::size_t>(k)]; }
    friend bool operator==(const Periods&, const Periods&) = default;
};

inline constexpr Periods StandardPeriods{{236884, 284261, 331638}};

/// The cycle's name in @p language, lower case, UTF-8.
std::string_view cycleName(CycleKind k, Language language = Language::Russian) noexcept;
Rgb cycleColor(CycleKind k) noexcept;
/// Name of the stored value that keeps this cycle's period.
std::string_view cycleSettingsName(CycleKind k) noexcept;

/// Angular frequency in radians per day: 2π / (period / 10000), divided in extended precision
/// and kept as a double. The period must lie within MinPeriod..MaxPeriod.
double omega(PeriodUnits period) noexcept;

/// D: the start date's calendar date minus the birth date's, in whole days (times of day ignored).
double dayCount(DateSerial birthDate, DateSerial startDate) noexcept;

/// s: the birth time's second of the day as a fraction of a day (its date is ignored).
Extended birthFraction(DateSerial birthTime) noexcept;

/// sin(x) in extended precision, with the argument reduced by a split π/2 first: the C library
/// reduces every extended argument beyond π/4 in multiple precision, which dominates drawing.
Extended sinExtended(Extended x) noexcept;

/// The cycle value in -1..+1 at t days after 00:00 of the start date: sin(omega × ((D − s) + t)).
/// Every cycle starts at 0 and rising at the moment of birth.
inline Extended cycleValue(double omega, double dayCount, Extended birthFraction, Extended t) noexcept
{
    return sinExtended(omega * ((dayCount - birthFraction) + t));
}

} // namespace zelvano

#endif
