// The software extended type against the x87 FPU, bit for bit: hand-picked edges, then a
// seeded sweep of operands over the chart's range and the whole format.
#include "chart/SoftExtended.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 FPU's long double");

namespace zelvano {
namespace {

using Bits = SoftExtended::Bits;

long double hardware(SoftExtended x)
{
    long double value = 0;
    const std::uint64_t significand = x.significand();
    const std::uint16_t signExponent = x.signExponent();
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signExponent, sizeof signExponent);
    return value;
}

SoftExtended soft(long double x)
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + sizeof significand, sizeof signExponent);
    return SoftExtended::fromBits(significand, signExponent);
}

std::string hex(SoftExtended x)
{
    std::ostringstream text;
    text << std::hex << x.signExponent() << ':' << x.significand();
    return text.str();
}

std::string describe(long double x)
{
    std::ostringstream text;
    text.precision(21);
    text << x << " (" << hex(soft(x)) << ')';
    return text.str();
}

/// Bit for bit; any NaN for a NaN (payloads and signs of NaN are not the chart's business).
::testing::AssertionResult same(long double expected, SoftExtended actual)
{
    const SoftExtended reference = soft(expected);
    if ((reference.significand() == actual.significand() && reference.signExponent() == actual.signExponent())
        || (std::isnan(expected) && isnan(actual)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << describe(expected) << ", got " << hex(actual);
}

constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

SoftExtended bits(std::uint16_t signExponent, std::uint64_t significand)
{
    return SoftExtended::fromBits(significand, signExponent);
}

/// Zeros, halves and ties, the ends of the significand and of the exponent, subnormals,
/// infinities and NaN, and the integer limits.
const std::vector<SoftExtended>& edges()
{
    static const std::vector<SoftExtended> values = [] {
        std::vector<SoftExtended> v;
        for (const long double x : {0.0L,
                                    1.0L,
                                    0.5L,
                                    1.5L,
                                    2.5L,
                                    3.5L,
                                    0.25L,
                                    0.75L,
                                    1.0L / 3,
                                    0.07L,
                                    0.8L,
                                    302.0L,
                                    631.0L,
                                    10000.0L,
                                    1e9L,
                                    0x1p62L,
                                    0x1p63L,
                                    0x1p64L,
                                    0x1p63L - 1,
                                    0x1p64L - 1,
                                    0x1p63L - 0.5L,
                                    0x1p62L + 0.5L,
                                    6.283185307179586477L,
                                    LDBL_MAX,
                                    LDBL_MIN,
                                    LDBL_TRUE_MIN,
                                    LDBL_MIN - LDBL_TRUE_MIN,
                                    LDBL_EPSILON,
                                    1.0L + LDBL_EPSILON,
                                    2.0L - LDBL_EPSILON,
                                    0x1p-16400L,
                                    0x1p16000L,
                                    1e-4000L,
                                    1e4000L}) {
            v.push_back(soft(x));
            v.push_back(soft(-x));
        }
        v.push_back(bits(0x7FFF, IntegerBit));                            // +inf
        v.push_back(bits(0xFFFF, IntegerBit));                            // -inf
        v.push_back(bits(0x7FFF, IntegerBit | (std::uint64_t{1} << 62))); // quiet NaN
        v.push_back(bits(0xFFFF, IntegerBit | (std::uint64_t{3} << 61))); // negative NaN with a payload
        v.push_back(bits(0x7FFF, IntegerBit | 1));                        // signalling NaN
        return v;
    }();
    return values;
}

/// Operands drawn at random: mostly around the chart's magnitudes, with few significant bits
/// now and then (so sums and products fall on ties), partners close to each other (exact
/// cancellation) or far apart (the round and sticky bits), the whole exponent range, subnormals.
class Operands {
public:
    SoftExtended next()
    {
        const auto sign = static_cast<std::uint16_t>(pick(0, 1) << 15);
        switch (pick(0, 9)) {
        case 0: return bits(sign | static_cast<std::uint16_t>(pick(1, 0x7FFE)), significand());
        case 1: return bits(sign, significand() >> pick(1, 63));
        case 2: return edges()[static_cast<std::size_t>(pick(0, static_cast<int>(edges().size()) - 1))];
        default: return bits(sign | static_cast<std::uint16_t>(16383 + pick(-70, 70)), significand());
        }
    }

    SoftExtended partner(SoftExtended a)
    {
        const std::uint16_t exponent = a.signExponent() & 0x7FFF;
        const auto sign = static_cast<std::uint16_t>(pick(0, 1) << 15);
        switch (pick(0, 3)) {
        case 0: // the same magnitude but for the last bits
            return bits(sign | exponent, a.significand() ^ (m_random() >> pick(40, 63)));
        case 1: // beyond the significand, where only the round and sticky bits see it
            return bits(sign | static_cast<std::uint16_t>(std::max(1, exponent - pick(60, 68))), significand());
        default: return next();
        }
    }

    std::uint64_t significand() { return (m_random() | IntegerBit) & (~std::uint64_t{0} << pick(0, 63)); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    std::mt19937_64& random() { return m_random; }

private:
    std::mt19937_64 m_random{0x5EED};
};

constexpr int SweepPairs = 60000;

template <typename Check> void sweepPairs(Check check)
{
    for (const SoftExtended a : edges())
        for (const SoftExtended b : edges())
            check(a, b);
    Operands operands;
    for (int i = 0; i < SweepPairs; ++i) {
        const SoftExtended a = operands.next();
        check(a, operands.partner(a));
    }
}

template <typename Check> void sweepValues(Check check)
{
    for (const SoftExtended a : edges())
        check(a);
    Operands operands;
    for (int i = 0; i < SweepPairs; ++i)
        check(operands.next());
}

struct Arithmetic {
    const char* name;
    std::function<long double(long double, long double)> hardware;
    std::function<SoftExtended(SoftExtended, SoftExtended)> software;
};

TEST(SoftExtended, ArithmeticIsTheFpusBitForBit)
{
    const std::array<Arithmetic, 8> operations{{
        {"+", std::plus<long double>(), std::plus<SoftExtended>()},
        {"-", std::minus<long double>(), std::minus<SoftExtended>()},
        {"*", std::multiplies<long double>(), std::multiplies<SoftExtended>()},
        {"/", std::divides<long double>(), std::divides<SoftExtended>()},
        {"+=", [](long double a, long double b) { return a += b; },
         [](SoftExtended a, SoftExtended b) { return a += b; }},
        {"-=", [](long double a, long double b) { return a -= b; },
         [](SoftExtended a, SoftExtended b) { return a -= b; }},
        {"*=", [](long double a, long double b) { return a *= b; },
         [](SoftExtended a, SoftExtended b) { return a *= b; }},
        {"/=", [](long double a, long double b) { return a /= b; },
         [](SoftExtended a, SoftExtended b) { return a /= b; }},
    }};
    for (const Arithmetic& op : operations) {
        int failures = 0;
        sweepPairs([&](SoftExtended a, SoftExtended b) {
            if (failures < 5) {
                const auto r = same(op.hardware(hardware(a), hardware(b)), op.software(a, b));
                failures += !r;
                EXPECT_TRUE(r) << hex(a) << ' ' << op.name << ' ' << hex(b);
            }
        });
    }
}

TEST(SoftExtended, DivisionWithExactQuotients)
{
    Operands operands;
    for (int i = 0; i < 20000; ++i) {
        // Both factors have at most 32 significant bits, so their product is exact.
        const SoftExtended q = bits(static_cast<std::uint16_t>(16383 + operands.pick(-40, 40)),
                                    operands.significand() & (~std::uint64_t{0} << 32));
        const SoftExtended b = bits(static_cast<std::uint16_t>(16383 + operands.pick(-40, 40)),
                                    operands.significand() & (~std::uint64_t{0} << 32));
        const long double a = hardware(q) * hardware(b);
        ASSERT_TRUE(same(a / hardware(b), soft(a) / b)) << hex(soft(a)) << " / " << hex(b);
        ASSERT_TRUE(same(hardware(q), soft(a) / b));
    }
}

TEST(SoftExtended, ComparisonsAndSignsAreTheFpus)
{
    sweepPairs([](SoftExtended a, SoftExtended b) {
        const long double x = hardware(a);
        const long double y = hardware(b);
        const std::array<bool, 6> expected{x<y, x <= y, x> y, x >= y, x == y, x != y};
        const std::array<bool, 6> actual{a<b, a <= b, a> b, a >= b, a == b, a != b};
        ASSERT_EQ(expected, actual) << describe(x) << " vs " << describe(y);
    });
    sweepValues([](SoftExtended a) {
        const long double x = hardware(a);
        ASSERT_TRUE(same(-x, -a)) << describe(x);
        ASSERT_TRUE(same(std::fabs(x), fabs(a))) << describe(x);
        ASSERT_EQ(std::isnan(x), isnan(a)) << describe(x);
    });
}

TEST(SoftExtended, RoundingToIntegersIsTheFpus)
{
    const auto check = [](SoftExtended a) {
        const long double x = hardware(a);
        ASSERT_TRUE(same(std::floor(x), floor(a))) << describe(x);
        ASSERT_TRUE(same(std::trunc(x), trunc(a))) << describe(x);
        ASSERT_EQ(std::llrint(x), llrint(a)) << describe(x);
        if (std::fabs(x) < 0x1p63L) {
            ASSERT_EQ(static_cast<std::int64_t>(x), static_cast<std::int64_t>(a)) << describe(x);
            if (std::fabs(x) < 0x1p31L) {
                ASSERT_EQ(static_cast<int>(x), static_cast<int>(a)) << describe(x);
            }
        }
    };
    sweepValues(check);
    // Every half between -4 and 4, and the integers and halves next to ±2^63.
    for (long double x = -4; x <= 4; x += 0.25L)
        check(soft(x));
    for (const long double x : {0x1p63L, 0x1p63L - 0.5L, 0x1p63L - 1, 0x1p62L + 0.5L, 0x1p62L + 1.5L, 0x1p63L + 2})
        for (const long double signed_ : {x, -x})
            check(soft(signed_));
    Operands operands;
    for (int i = 0; i < 20000; ++i) // whole numbers, halves and quarters of every size up to 2^64
        check(bits(static_cast<std::uint16_t>((operands.pick(0, 1) << 15) | (16383 + operands.pick(-3, 64))),
                   operands.significand()));
}

TEST(SoftExtended, ConversionsAreTheFpus)
{
    Operands operands;
    std::mt19937_64& random = operands.random();
    for (int i = 0; i < 40000; ++i) {
        // Doubles of every kind in: exact, subnormals and NaN included.
        const double d = std::bit_cast<double>(random());
        ASSERT_TRUE(same(static_cast<long double>(d), SoftExtended(d))) << d;

        // Integers of every width in, 64 significant bits and more than 53 among them.
        const auto n = static_cast<std::int64_t>(random() >> operands.pick(0, 63));
        ASSERT_TRUE(same(static_cast<long double>(n), SoftExtended(n))) << n;
        ASSERT_TRUE(same(static_cast<long double>(-n), SoftExtended(-n))) << n;
        ASSERT_TRUE(same(static_cast<long double>(static_cast<long long>(n)), SoftExtended(static_cast<long long>(n))));
        ASSERT_TRUE(same(static_cast<long double>(static_cast<int>(n)), SoftExtended(static_cast<int>(n))));
        ASSERT_TRUE(same(static_cast<long double>(static_cast<unsigned>(n)), SoftExtended(static_cast<unsigned>(n))));

        // Out to double: the round to 53 bits, overflow, double's subnormals and underflow.
        const SoftExtended x =
            bits(static_cast<std::uint16_t>((operands.pick(0, 1) << 15) | (16383 + operands.pick(-1140, 1030))),
                 operands.significand());
        const SoftExtended y = operands.next();
        for (const SoftExtended v : {x, y}) {
            const double expected = static_cast<double>(hardware(v));
            const double actual = static_cast<double>(v);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
                << describe(hardware(v));
        }
    }
    for (const std::int64_t n :
         {INT64_MIN, INT64_MAX, INT64_MIN + 1, std::int64_t{1} << 53, (std::int64_t{1} << 53) + 1})
        ASSERT_TRUE(same(static_cast<long double>(n), SoftExtended(n))) << n;
    sweepValues([](SoftExtended a) {
        // long double both ways, exact on this format (and constant expressions through the same code).
        if (isnan(a)) {
            ASSERT_TRUE(isnan(SoftExtended(hardware(a))));
            ASSERT_TRUE(std::isnan(static_cast<long double>(a)));
        } else {
            ASSERT_TRUE(same(hardware(a), SoftExtended(hardware(a)))) << hex(a);
            ASSERT_TRUE(same(static_cast<long double>(a), a)) << hex(a);
        }
    });
}

/// The value of a long double as the target with binary128 long double gets it: a literal
/// rounded to binary128, then to this format.
TEST(SoftExtended, Binary128ConvertsAsTheFpuRoundsIt)
{
    Operands operands;
    std::mt19937_64& random = operands.random();
    for (int i = 0; i < 40000; ++i) {
        Bits fraction = ((static_cast<Bits>(random()) << 64) | random()) >> operands.pick(16, 127);
        if (operands.pick(0, 3) == 0) // exactly half of the last place of 64 bits, or just off it
            fraction = (fraction & ~((Bits{1} << 49) - 1)) + (Bits{1} << 48) + static_cast<Bits>(operands.pick(-1, 1));
        const int field = operands.pick(0, 9) == 0 ? operands.pick(0, 0x7FFF) : 16383 + operands.pick(-80, 80);
        const Bits quadBits = (static_cast<Bits>(operands.pick(0, 1)) << 127) | (static_cast<Bits>(field) << 112)
                              | (fraction & ((Bits{1} << 112) - 1));
        const auto quad = std::bit_cast<__float128>(quadBits);
        if (quad != quad)
            continue; // NaN: quiet either way, payloads are not the chart's business
        ASSERT_TRUE(same(static_cast<long double>(quad), SoftExtended::fromQuad(quadBits)))
            << std::hex << static_cast<std::uint64_t>(quadBits >> 64) << ' ' << static_cast<std::uint64_t>(quadBits);
        const SoftExtended x = operands.next();
        if (!isnan(x)) { // binary128 holds every value of the format: the way out is exact
            ASSERT_EQ(std::bit_cast<Bits>(static_cast<__float128>(hardware(x))), x.quadBits()) << hex(x);
        }
    }
}

/// Every long double literal of the chart core gets the FPU's bits on a target whose long double
/// is binary128 (the literal rounded to 113 bits, then to 64: no double rounding may move it).
TEST(SoftExtended, ChartConstantsHaveTheFpusBits)
{
    const std::regex literal(R"((\d+\.\d*(?:[eE][+-]?\d+)?|\d+[eE][+-]?\d+)L\b)");
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZELVANO_SOURCE_DIR "/chart")) {
        std::ifstream file(entry.path());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        for (auto m = std::sregex_iterator(text.begin(), text.end(), literal); m != std::sregex_iterator(); ++m) {
            const std::string digits = (*m)[1];
            const long double fpu = std::strtold(digits.c_str(), nullptr);
            const __float128 quad = strtof128(digits.c_str(), nullptr);
            EXPECT_TRUE(same(fpu, SoftExtended::fromQuad(std::bit_cast<Bits>(quad))))
                << digits << "L in " << entry.path().filename();
            EXPECT_TRUE(same(fpu, SoftExtended::fromFloating(fpu))) << digits;
            ++found;
        }
    }
    EXPECT_GT(found, 20);
    EXPECT_TRUE(same(std::numbers::pi_v<long double>, std::numbers::pi_v<SoftExtended>));
    constexpr SoftExtended TwoPi = 6.283185307179586477L; // through the constant-expression path
    EXPECT_TRUE(same(6.283185307179586477L, TwoPi));
}

} // namespace
} // namespace zelvano
