#include "chart/CycleModel.h"

#include "chart/Extended.h"

#include <cassert>

namespace zelvano {

namespace {

struct CycleInfo {
    std::string_view name;
    Rgb color;
    std::string_view settingsName;
};

constexpr std::array<CycleInfo, 3> Cycles{{
    {"физический", colors::Blue, "FT"},
    {"эмоциональный", colors::Red, "ET"},
    {"интеллектуальный", colors::Green, "IT"},
}};

const CycleInfo& info(CycleKind k) noexcept
{
    return Cycles[static_cast<std::size_t>(k)];
}

} // namespace

std::string_view cycleName(CycleKind k) noexcept
{
    return info(k).name;
}

Rgb cycleColor(CycleKind k) noexcept
{
    return info(k).color;
}

std::string_view cycleSettingsName(CycleKind k) noexcept
{
    return info(k).settingsName;
}

double omega(PeriodUnits period) noexcept
{
    // A period of 0 would divide by zero; the editors and the store keep periods in range.
    assert(period >= MinPeriod && period <= MaxPeriod);
    constexpr Extended TwoPi = 6.283185307179586477L;
    const Extended days = static_cast<Extended>(period) / 10000.0L;
    return static_cast<double>(TwoPi / days);
}

double dayCount(DateSerial birthDate, DateSerial startDate) noexcept
{
    return static_cast<double>(startDate.dateNumber() - birthDate.dateNumber());
}

Extended birthFraction(DateSerial birthTime) noexcept
{
    return static_cast<Extended>(birthTime.secondOfDay()) / 86400;
}

} // namespace zelvano
