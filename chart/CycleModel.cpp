/*
 * Keeps each cycle's names, colour and settings key in one table indexed by CycleKind. It also
 * holds the arithmetic behind cycleValue: angular frequency from a period, the whole-day count and
 * the birth fraction that shift each curve, and a sine that reduces its own argument before
 * calling the extended-precision library.
 */
#include "chart/CycleModel.h"

#include "chart/Extended.h"

#include <cassert>

namespace zelvano {

namespace {

struct CycleInfo {
    std::string_view name;
    std::string_view englishName;
    Rgb color;
    std::string_view settingsName;
};

// Rows must follow CycleKind's order, because info indexes this array by the enumerator's value.
constexpr std::array<CycleInfo, 3> Cycles{{
    {"физический", "physical", colors::Blue, "FT"},
    {"эмоциональный", "emotional", colors::Red, "ET"},
    {"интеллектуальный", "intellectual", colors::Green, "IT"},
}};

const CycleInfo& info(CycleKind k) noexcept
{
    return Cycles[static_cast<std::size_t>(k)];
}

} // namespace

std::string_view cycleName(CycleKind k, Language language) noexcept
{
    return language == Language::English ? info(k).englishName : info(k).name;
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
    // The standard physical period 236884 becomes 23.6884 days, so omega is 2π / 23.6884, about
    // 0.2652 radians per day.
    const Extended days = static_cast<Extended>(period) / 10000.0L;
    return static_cast<double>(TwoPi / days);
}

Extended sinExtended(Extended x) noexcept
{
    // Cody-Waite: π/2 as a 32-bit head (exact in n·head for the n that occur) plus its tail.
    constexpr Extended HalfPiHead = 1.57079632673412561416626L;
    constexpr Extended HalfPiTail = 6.077100506506192601475144e-11L;
    constexpr Extended TwoOverPi = 0.6366197723675813430755351L;
    // Magnitudes of 1e9 or more, and NaN (which fails the comparison), go to the library sin
    // unreduced.
    if (!(fabs(x) < 1e9L))
        return sin(x);
    // quadrant is x / (π/2) rounded to the nearest integer, and r is the remainder within about
    // ±π/4. quadrant & 3 then picks ±sin or ±cos of r; a negative quadrant works too, since & 3 on
    // a two's-complement value gives it modulo 4.
    const long long quadrant = roundEven(x * TwoOverPi);
    const auto n = static_cast<Extended>(quadrant);
    const Extended r = (x - n * HalfPiHead) - n * HalfPiTail;
    switch (quadrant & 3) {
    case 0: return sin(r);
    case 1: return cos(r);
    case 2: return -sin(r);
    default: return -cos(r);
    }
}

double dayCount(DateSerial birthDate, DateSerial startDate) noexcept
{
    // Times of day drop out because dateNumber truncates: a birth of 10.9 and a start of 12.1 give
    // 2.
    return static_cast<double>(startDate.dateNumber() - birthDate.dateNumber());
}

Extended birthFraction(DateSerial birthTime) noexcept
{
    // A birth at 06:00 gives 21600 / 86400 = 0.25.
    return static_cast<Extended>(birthTime.secondOfDay()) / 86400;
}

} // namespace zelvano
