// The whole chart drawn with the software extended type against the hardware type: the same
// drawing calls at the sizes where a wider type moved rules, fonts and labels, and at random.
#include "tests/chart/ChartCallLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

// The chart core and the call log built with the software type live in namespace zelvano_soft.
namespace zelvano_soft::test {
std::vector<std::int64_t> chartCallLog(int width, int height, int days, std::uint64_t seed);
}

namespace zelvano {
namespace {

struct ChartSize {
    int width;
    int height;
    int days;
};

/// The first call where the two logs differ, for the message.
std::string firstDifference(const std::vector<std::int64_t>& hardware, const std::vector<std::int64_t>& software)
{
    const auto [h, s] = std::mismatch(hardware.begin(), hardware.end(), software.begin(), software.end());
    const auto call = static_cast<std::size_t>(h - hardware.begin()) / test::FieldsPerCall;
    const auto fields = [&](const std::vector<std::int64_t>& log) {
        std::string text;
        for (std::size_t i = call * test::FieldsPerCall; i < std::min(log.size(), (call + 1) * test::FieldsPerCall);
             ++i)
            text += std::to_string(log[i]) + ' ';
        return text;
    };
    return "call " + std::to_string(call) + ": hardware " + fields(hardware) + "software " + fields(software);
}

void expectSameChart(const ChartSize& size, std::uint64_t seed)
{
    const auto hardware = test::chartCallLog(size.width, size.height, size.days, seed);
    const auto software = zelvano_soft::test::chartCallLog(size.width, size.height, size.days, seed);
    EXPECT_TRUE(hardware == software) << size.width << "x" << size.height << ", " << size.days << " days, seed " << seed
                                      << ": " << firstDifference(hardware, software);
}

TEST(SoftExtendedChart, DrawsAsTheHardwareTypeWhereAWiderTypeMovedPixels)
{
    const ChartSize sizes[] = {{300, 150, 31}, {800, 600, 1},   {800, 600, 7},    {457, 219, 31},
                               {631, 302, 31}, {631, 302, 366}, {2524, 1208, 31}, {1262, 604, 31}};
    for (const ChartSize& size : sizes)
        for (std::uint64_t seed = 0; seed < 4; ++seed)
            expectSameChart(size, seed);
}

TEST(SoftExtendedChart, DrawsAsTheHardwareTypeAtRandom)
{
    std::mt19937_64 random(0xC4A27);
    // Sizes 1..4000 spread evenly on a log scale: small charts are cheap and have the most odd
    // ratios, and a chart's cost grows with its width.
    std::uniform_real_distribution<double> logSize(0, std::log(4000.5));
    const auto size = [&] { return static_cast<int>(std::exp(logSize(random))); };
    for (int i = 0; i < 500; ++i) {
        const int width = size();
        const int height = size();
        expectSameChart({width, height, std::uniform_int_distribution<int>(1, 366)(random)}, random());
    }
}

} // namespace
} // namespace zelvano
