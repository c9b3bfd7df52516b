#ifndef ZELVANO_CHART_SOFTEXTENDED_H
#define ZELVANO_CHART_SOFTEXTENDED_H

#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>

namespace zelvano {

/// std::bit_cast, which the WebAssembly toolchain's standard library (libc++ 13) lacks; both
/// compilers have the builtin it is made of.
template <typename To, typename From> constexpr To bitCast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

/**
 * @brief The x87 80-bit extended format in integers: a 64-bit significand with an explicit
 * integer bit, a 15-bit exponent, results rounded to nearest, ties to even, as the FPU rounds
 * at 64-bit precision control. Subnormals and infinities follow the FPU as well, and so does
 * where a NaN comes out (not its payload or sign).
 *
 * For targets whose long double is not that format (IEEE quad on WebAssembly): the chart's
 * exact halves fall where the desktop's hardware puts them only at exactly this precision.
 * Each operation works on the exact result (a 128-bit product or sum, a quotient with its
 * remainder) and rounds once. Sine and cosine come from the target's long double and are
 * rounded to this format.
 */
class SoftExtended {
public:
    using Bits = unsigned __int128;

    constexpr SoftExtended() noexcept = default;

    // Implicit, as the built-in conversions are: the chart mixes integers and long double
    // literals with its extended values. Integers and doubles convert exactly.
    template <std::integral I> constexpr SoftExtended(I value) noexcept
    {
        const bool negative = value < 0;
        auto magnitude = static_cast<std::uint64_t>(value);
        if (negative)
            magnitude = 0 - magnitude;
        if (magnitude == 0)
            return;
        const int shift = std::countl_zero(magnitude);
        *this = fromParts(negative, 63 - shift + Bias, magnitude << shift);
    }

    constexpr SoftExtended(double value) noexcept;
    /// Exact from the x87 format, rounded once from binary128.
    constexpr SoftExtended(long double value) noexcept
    {
        if constexpr (LongDoubleIsQuad)
            *this = fromQuad(bitCast<Bits>(value));
        else
            *this = fromFloating(value);
    }

    /// The value with this 64-bit significand and this sign-and-exponent word, as the FPU stores it.
    static constexpr SoftExtended fromBits(std::uint64_t significand, std::uint16_t signExponent) noexcept
    {
        SoftExtended x;
        x.m_significand = significand;
        x.m_signExponent = signExponent;
        return x;
    }

    /// @p value of any binary floating type, rounded to this format (exactly when it fits),
    /// by scaling with powers of two. A negative zero reads as +0 in a constant expression.
    template <typename F> static constexpr SoftExtended fromFloating(F value) noexcept;
    /// The IEEE binary128 value with these bits, rounded to this format.
    static constexpr SoftExtended fromQuad(Bits bits) noexcept;
    /// The value's bits in IEEE binary128, which holds every value of this format exactly.
    constexpr Bits quadBits() const noexcept;

    constexpr std::uint64_t significand() const noexcept { return m_significand; }
    constexpr std::uint16_t signExponent() const noexcept { return m_signExponent; }

    explicit constexpr operator double() const noexcept;
    explicit constexpr operator long double() const noexcept;

    /// Truncates toward zero; the value must fit in I.
    template <std::integral I> explicit constexpr operator I() const noexcept
    {
        const std::uint64_t magnitude = isZero() ? 0 : shiftRound(normalised(), 63 - exponent(), false);
        return static_cast<I>(negative() ? 0 - magnitude : magnitude);
    }

    friend constexpr SoftExtended operator-(SoftExtended x) noexcept
    {
        x.m_signExponent ^= SignBit;
        return x;
    }
    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept { return add(a, b); }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept { return add(a, -b); }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept { return multiply(a, b); }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept { return divide(a, b); }
    constexpr SoftExtended& operator+=(SoftExtended b) noexcept { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) noexcept { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) noexcept { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) noexcept { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) noexcept
    {
        return (a <=> b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept;

    friend constexpr bool isnan(SoftExtended x) noexcept { return x.isNaN(); }
    friend constexpr SoftExtended fabs(SoftExtended x) noexcept
    {
        x.m_signExponent &= ~SignBit;
        return x;
    }
    friend constexpr SoftExtended trunc(SoftExtended x) noexcept;
    friend constexpr SoftExtended floor(SoftExtended x) noexcept
    {
        const SoftExtended whole = trunc(x);
        return x.negative() && whole != x ? whole - 1 : whole;
    }
    /// Nearest integer, ties to even; outside the range of long long (and NaN) the FPU's
    /// integer indefinite, LLONG_MIN.
    friend constexpr long long llrint(SoftExtended x) noexcept;
    friend SoftExtended sin(SoftExtended x) noexcept;
    friend SoftExtended cos(SoftExtended x) noexcept;

private:
    static constexpr bool LongDoubleIsQuad = std::numeric_limits<long double>::digits == 113;
    static constexpr int Bias = 16383; // the same in binary128
    static constexpr int MaxBiased = 0x7FFF;
    static constexpr std::uint16_t SignBit = 0x8000;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

    static constexpr SoftExtended fromParts(bool negative, int biased, std::uint64_t significand) noexcept
    {
        return fromBits(significand, static_cast<std::uint16_t>((negative ? SignBit : 0) | biased));
    }
    /// The FPU's default NaN, the "real indefinite".
    static constexpr SoftExtended indefinite() noexcept { return fromParts(true, MaxBiased, IntegerBit | QuietBit); }
    static constexpr SoftExtended infinity(bool negative) noexcept
    {
        return fromParts(negative, MaxBiased, IntegerBit);
    }
    static constexpr SoftExtended zero(bool negative) noexcept { return fromParts(negative, 0, 0); }

    constexpr bool negative() const noexcept { return (m_signExponent & SignBit) != 0; }
    constexpr int biased() const noexcept { return m_signExponent & MaxBiased; }
    constexpr bool isZero() const noexcept { return biased() == 0 && m_significand == 0; }
    constexpr bool isSpecial() const noexcept { return biased() == MaxBiased; }
    constexpr bool isInfinity() const noexcept { return isSpecial() && m_significand == IntegerBit; }
    /// NaN, and the encodings the FPU rejects as invalid operands (unnormals and the like).
    constexpr bool isNaN() const noexcept
    {
        return (isSpecial() && m_significand != IntegerBit) || (biased() != 0 && (m_significand & IntegerBit) == 0);
    }
    /// The NaN an operation on @p x gives: x made quiet.
    constexpr SoftExtended quieted() const noexcept
    {
        return isNaN() && isSpecial() ? fromBits(m_significand | QuietBit | IntegerBit, m_signExponent) : indefinite();
    }

    /// The unbiased exponent of a finite nonzero value with its significand normalised.
    constexpr int exponent() const noexcept
    {
        return biased() != 0 ? biased() - Bias : 1 - Bias - std::countl_zero(m_significand);
    }
    constexpr std::uint64_t normalised() const noexcept
    {
        return biased() != 0 ? m_significand : m_significand << std::countl_zero(m_significand);
    }

    static constexpr int leadingZeros(Bits m) noexcept
    {
        const auto high = static_cast<std::uint64_t>(m >> 64);
        return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    }
    /// m >> n with the bits shifted out ORed into bit 0 (a sticky bit), for any n >= 0.
    static constexpr Bits shiftRightJam(Bits m, int n) noexcept
    {
        if (n == 0)
            return m;
        if (n >= 128)
            return m != 0;
        return (m >> n) | static_cast<Bits>((m << (128 - n)) != 0);
    }
    /// v / 2^n, rounded to nearest with ties to even when @p toNearest, else truncated.
    static constexpr std::uint64_t shiftRound(std::uint64_t v, int n, bool toNearest) noexcept
    {
        const Bits m = shiftRightJam(static_cast<Bits>(v) << 64, n < 0 ? 0 : n);
        auto whole = static_cast<std::uint64_t>(m >> 64);
        const auto rest = static_cast<std::uint64_t>(m);
        if (toNearest && (rest > IntegerBit || (rest == IntegerBit && (whole & 1) != 0)))
            ++whole;
        return whole;
    }

    template <typename F> struct ScalingStep {
        int exponent;
        F scale; ///< 2^exponent
    };
    /// Powers of two that scale a value of type F by its whole exponent range in a few steps.
    template <typename F> static constexpr std::array<ScalingStep<F>, 4> scalingSteps() noexcept
    {
        std::array<ScalingStep<F>, 4> steps{{{1024, 1}, {64, 1}, {8, 1}, {1, 1}}};
        for (ScalingStep<F>& s : steps)
            for (int i = 0; i < s.exponent; ++i)
                s.scale *= 2;
        return steps;
    }

    /// The nonzero value m × 2^(e − 127), rounded once to this format.
    static constexpr SoftExtended roundPack(bool negative, int e, Bits m) noexcept;

    static constexpr SoftExtended add(SoftExtended a, SoftExtended b) noexcept;
    static constexpr SoftExtended multiply(SoftExtended a, SoftExtended b) noexcept;
    static constexpr SoftExtended divide(SoftExtended a, SoftExtended b) noexcept;
    /// The NaN of an operation with a NaN operand: a NaN operand made quiet. Which one, and its
    /// sign, may differ from the FPU's choice; a NaN stays a NaN.
    static constexpr SoftExtended propagate(SoftExtended a, SoftExtended b) noexcept
    {
        return a.isNaN() ? a.quieted() : b.quieted();
    }

    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;
};

constexpr SoftExtended SoftExtended::roundPack(bool negative, int e, Bits m) noexcept
{
    const int shift = leadingZeros(m);
    m <<= shift;
    int biased = e - shift + Bias;
    if (biased >= MaxBiased)
        return infinity(negative);
    if (biased <= 0) {
        // Subnormal: the significand loses the bits below the smallest exponent's unit.
        m = shiftRightJam(m, 1 - biased);
        biased = 0;
    }
    auto significand = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    if (rest > IntegerBit || (rest == IntegerBit && (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = IntegerBit;
            if (++biased == MaxBiased)
                return infinity(negative);
        } else if (biased == 0 && (significand & IntegerBit) != 0) {
            biased = 1; // a subnormal rounded up to the smallest normal
        }
    }
    return fromParts(negative, biased, significand);
}

constexpr SoftExtended SoftExtended::add(SoftExtended a, SoftExtended b) noexcept
{
    if (a.isNaN() || b.isNaN())
        return propagate(a, b);
    if (a.isInfinity() || b.isInfinity()) {
        if (a.isInfinity() && b.isInfinity() && a.negative() != b.negative())
            return indefinite();
        return a.isInfinity() ? a : b;
    }
    if (a.isZero() && b.isZero())
        return zero(a.negative() && b.negative());
    if (b.isZero())
        return a;
    if (a.isZero())
        return b;
    if (a.exponent() < b.exponent())
        std::swap(a, b);
    // 62 bits of room below the significands: the smaller one's lost bits only ever sit far
    // below the rounding position, where a sticky bit stands for them.
    const Bits big = static_cast<Bits>(a.normalised()) << 62;
    const Bits small = shiftRightJam(static_cast<Bits>(b.normalised()) << 62, a.exponent() - b.exponent());
    if (a.negative() == b.negative())
        return roundPack(a.negative(), a.exponent() + 2, big + small);
    if (big == small)
        return zero(false);
    return big > small ? roundPack(a.negative(), a.exponent() + 2, big - small)
                       : roundPack(b.negative(), a.exponent() + 2, small - big);
}

constexpr SoftExtended SoftExtended::multiply(SoftExtended a, SoftExtended b) noexcept
{
    const bool negative = a.negative() != b.negative();
    if (a.isNaN() || b.isNaN())
        return propagate(a, b);
    if (a.isInfinity() || b.isInfinity())
        return a.isZero() || b.isZero() ? indefinite() : infinity(negative);
    if (a.isZero() || b.isZero())
        return zero(negative);
    const Bits product = static_cast<Bits>(a.normalised()) * b.normalised();
    return roundPack(negative, a.exponent() + b.exponent() + 1, product);
}

constexpr SoftExtended SoftExtended::divide(SoftExtended a, SoftExtended b) noexcept
{
    const bool negative = a.negative() != b.negative();
    if (a.isNaN() || b.isNaN())
        return propagate(a, b);
    if (a.isInfinity())
        return b.isInfinity() ? indefinite() : infinity(negative);
    if (b.isInfinity())
        return zero(negative);
    if (b.isZero())
        return a.isZero() ? indefinite() : infinity(negative);
    if (a.isZero())
        return zero(negative);
    const std::uint64_t dividend = a.normalised();
    const std::uint64_t divisor = b.normalised();
    // A 64-bit quotient, then a round bit and a sticky bit from the remainder.
    const bool shorter = dividend >= divisor;
    const Bits numerator = static_cast<Bits>(dividend) << (shorter ? 63 : 64);
    const Bits quotient = numerator / divisor;
    const Bits twiceRemainder = (numerator % divisor) * 2;
    const unsigned tail = twiceRemainder > divisor ? 3 : twiceRemainder == divisor ? 2 : twiceRemainder != 0 ? 1 : 0;
    return roundPack(negative, a.exponent() - b.exponent() + (shorter ? 62 : 61), (quotient << 2) | tail);
}

constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept
{
    if (a.isNaN() || b.isNaN())
        return std::partial_ordering::unordered;
    if (a.isZero() && b.isZero())
        return std::partial_ordering::equivalent;
    const auto magnitude = [](SoftExtended x) {
        return (static_cast<SoftExtended::Bits>(x.biased()) << 64) | x.m_significand;
    };
    if (a.negative() != b.negative())
        return a.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    return a.negative() ? magnitude(b) <=> magnitude(a) : magnitude(a) <=> magnitude(b);
}

constexpr SoftExtended trunc(SoftExtended x) noexcept
{
    if (x.isNaN())
        return x.quieted();
    if (x.isSpecial() || x.isZero() || x.exponent() >= 63)
        return x;
    if (x.exponent() < 0)
        return SoftExtended::zero(x.negative());
    const std::uint64_t fraction = ~std::uint64_t{0} >> (x.exponent() + 1);
    return SoftExtended::fromBits(x.m_significand & ~fraction, x.m_signExponent);
}

constexpr long long llrint(SoftExtended x) noexcept
{
    constexpr auto Indefinite = static_cast<long long>(SoftExtended::IntegerBit);
    if (x.isNaN() || x.isSpecial())
        return Indefinite;
    if (x.isZero())
        return 0;
    const int e = x.exponent();
    if (e > 63 || (e == 63 && (!x.negative() || x.m_significand != SoftExtended::IntegerBit)))
        return Indefinite;
    const std::uint64_t magnitude = SoftExtended::shiftRound(x.normalised(), 63 - e, true);
    if (magnitude > (x.negative() ? SoftExtended::IntegerBit : SoftExtended::IntegerBit - 1))
        return Indefinite;
    return static_cast<long long>(x.negative() ? 0 - magnitude : magnitude);
}

constexpr SoftExtended::SoftExtended(double value) noexcept
{
    const auto bits = bitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        // The FPU loads a double NaN quiet, with its payload on top.
        *this = fraction == 0 ? infinity(negative)
                              : fromParts(negative, MaxBiased, IntegerBit | QuietBit | (fraction << 11));
    } else if (field == 0) {
        *this = fraction == 0 ? zero(negative) : roundPack(negative, -1022 - 52 + 127, fraction);
    } else {
        *this = fromParts(negative, field - 1023 + Bias, (IntegerBit | fraction << 11));
    }
}

template <typename F> constexpr SoftExtended SoftExtended::fromFloating(F value) noexcept
{
    if (value != value)
        return indefinite();
    // Not const: a const integral's initialiser is first tried as a constant expression, in which
    // is_constant_evaluated() is true, and clang warns of that.
    bool negative = std::is_constant_evaluated() ? value < 0 : std::signbit(static_cast<long double>(value));
    F x = negative ? -value : value;
    if (x == 0)
        return zero(negative);
    if (x - x != 0)
        return infinity(negative);
    // Scale x into [2^63, 2^64) by powers of two, which is exact.
    constexpr F Two63 = static_cast<F>(IntegerBit);
    int e = 63;
    constexpr auto Steps = scalingSteps<F>();
    for (const auto& [step, scale] : Steps) {
        while (x >= Two63 * 2 * scale) {
            x /= scale;
            e += step;
        }
        while (x * scale < Two63 * 2 && x < Two63) {
            x *= scale;
            e -= step;
        }
    }
    if (x >= Two63 * 2) {
        x /= 2;
        ++e;
    }
    const auto high = static_cast<std::uint64_t>(x);
    F rest = (x - static_cast<F>(high)) * static_cast<F>(Two63 * 2);
    const auto low = static_cast<std::uint64_t>(rest);
    rest -= static_cast<F>(low);
    return roundPack(negative, e, (static_cast<Bits>(high) << 64) | low | static_cast<Bits>(rest != 0));
}

constexpr SoftExtended::operator double() const noexcept
{
    std::uint64_t bits = negative() ? std::uint64_t{1} << 63 : 0;
    if (isNaN()) {
        bits |= (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) | ((m_significand & ~IntegerBit) >> 11);
    } else if (isInfinity()) {
        bits |= std::uint64_t{0x7FF} << 52;
    } else if (!isZero()) {
        const int e = exponent();
        if (e >= -1022) {
            // The rounded significand's integer bit, and a carry out of it, add to the exponent field.
            const std::uint64_t rounded = shiftRound(normalised(), 11, true);
            const std::uint64_t field = static_cast<std::uint64_t>(e + 1022) + (rounded >> 52);
            bits |=
                field >= 0x7FF ? std::uint64_t{0x7FF} << 52 : (static_cast<std::uint64_t>(e + 1022) << 52) + rounded;
        } else {
            bits |= shiftRound(normalised(), 11 + (-1022 - e), true);
        }
    }
    return bitCast<double>(bits);
}

constexpr SoftExtended::operator long double() const noexcept
{
    if constexpr (LongDoubleIsQuad) {
        return bitCast<long double>(quadBits());
    } else {
        if (isNaN())
            return std::numeric_limits<long double>::quiet_NaN();
        if (isInfinity())
            return negative() ? -std::numeric_limits<long double>::infinity()
                              : std::numeric_limits<long double>::infinity();
        // Exact where long double holds this format: each step is a power of two, and every
        // intermediate value is representable when the result is.
        auto x = static_cast<long double>(m_significand);
        int e = isZero() ? 0 : (biased() != 0 ? biased() : 1) - Bias - 63;
        constexpr auto Steps = scalingSteps<long double>();
        for (const auto& [step, scale] : Steps) {
            for (; e >= step; e -= step)
                x *= scale;
            for (; e <= -step; e += step)
                x /= scale;
        }
        return negative() ? -x : x;
    }
}

constexpr SoftExtended SoftExtended::fromQuad(Bits bits) noexcept
{
    const bool negative = (bits >> 127) != 0;
    const auto field = static_cast<int>((bits >> 112) & MaxBiased);
    const Bits fraction = bits & ((Bits{1} << 112) - 1);
    if (field == MaxBiased)
        return fraction == 0
                   ? infinity(negative)
                   : fromParts(negative, MaxBiased, IntegerBit | QuietBit | static_cast<std::uint64_t>(fraction >> 49));
    if (field == 0)
        return fraction == 0 ? zero(negative) : roundPack(negative, 1 - Bias - 112 + 127, fraction);
    return roundPack(negative, field - Bias - 112 + 127, fraction | (Bits{1} << 112));
}

constexpr SoftExtended::Bits SoftExtended::quadBits() const noexcept
{
    Bits bits = static_cast<Bits>(negative()) << 127;
    if (isNaN())
        return bits | (Bits{MaxBiased} << 112) | (Bits{1} << 111)
               | (static_cast<Bits>(m_significand & ~IntegerBit) << 49);
    // The same bias: the exponent field carries over, and binary128's subnormals reach below
    // ours, so a subnormal's significand moves over as it stands.
    const Bits field = static_cast<Bits>(biased()) << 112;
    const Bits significand = static_cast<Bits>(biased() != 0 ? m_significand & ~IntegerBit : m_significand) << 49;
    return bits | field | significand;
}

} // namespace zelvano

/// π with exactly the bits of the FPU's long double π.
template <>
inline constexpr zelvano::SoftExtended std::numbers::pi_v<zelvano::SoftExtended> =
    zelvano::SoftExtended::fromBits(0xC90FDAA22168C235, 0x4000);

#endif
