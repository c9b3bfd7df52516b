// The chart cases the page's module is compared on, each with its drawing calls as this build's
// hardware extended type draws them. For each case a line "case" and the JSON array of
// zelvano_chart_calls's arguments, then the calls' lines; the Node side calls the module with
// those arguments and compares. The cases come from one seed here only, so the standard
// library's distributions never have to agree between the two builds.
#include "tests/chart/ChartCallLog.h"
#include "tests/support/RecordingCanvas.h"
#include "web/ChartApi.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace zelvano::test {
namespace {

struct ChartSize {
    int width;
    int height;
    int days;
};

/// Shortest text that reads back as the same double, in C++ and in JavaScript.
std::string number(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

void writeCase(const ChartSize& size, const ChartInputs& in)
{
    const Comparison second = in.comparison.value_or(Comparison{});
    const int compare = in.comparison.has_value();
    const int language = in.language == Language::English;
    const Periods& p = in.periods;
    const Periods& q = second.periods;
    std::printf("case [%d,%d,%d,%s,%s,%s,%u,%u,%u,%d,%d,%d,%s,%d,%s,%s,%u,%u,%u,\"%s\",\"%s\"]\n", size.width,
                size.height, size.days, number(in.birthDate.value()).c_str(), number(in.birthTime.value()).c_str(),
                number(in.startDate.value()).c_str(), p.units[0], p.units[1], p.units[2], language,
                in.marks.criticalDays, in.marks.today, number(in.marks.now.value()).c_str(), compare,
                number(second.birthDate.value()).c_str(), number(second.birthTime.value()).c_str(), q.units[0],
                q.units[1], q.units[2], second.firstName.c_str(), second.secondName.c_str());
    std::fputs(zelvano_chart_calls(size.width, size.height, size.days, in.birthDate.value(), in.birthTime.value(),
                                   in.startDate.value(), p.units[0], p.units[1], p.units[2], language,
                                   in.marks.criticalDays, in.marks.today, in.marks.now.value(), compare,
                                   second.birthDate.value(), second.birthTime.value(), q.units[0], q.units[1],
                                   q.units[2], second.firstName.c_str(), second.secondName.c_str()),
               stdout);
}

} // namespace
} // namespace zelvano::test

std::unique_ptr<zelvano::ChartCanvas> zelvano::web::newMeasuringCanvas()
{
    return std::make_unique<test::RecordingCanvas>();
}

int main()
{
    using namespace zelvano;
    using namespace zelvano::test;
    // The sizes where a wider or narrower type than the desktop's moved rules, fonts and labels.
    const ChartSize sizes[] = {{300, 150, 31},  {800, 600, 1},    {800, 600, 7},     {457, 219, 31}, {631, 302, 31},
                               {631, 302, 366}, {2524, 1208, 31}, {2524, 1208, 366}, {1262, 604, 31}};
    for (const ChartSize& size : sizes) {
        for (std::uint64_t seed = 0; seed < 4; ++seed) {
            ChartInputs in = randomChartInputs(size.days, seed);
            // Names outside ASCII cross into the module as UTF-8.
            if (in.comparison)
                in.comparison->firstName = "Анна";
            writeCase(size, in);
        }
    }
    std::mt19937_64 random(0x3EB);
    // Sizes 1..4000 spread evenly on a log scale: small charts are cheap and have the most odd
    // ratios, and a chart's cost grows with its width.
    std::uniform_real_distribution<double> logSize(0, std::log(4000.5));
    const auto size = [&] { return static_cast<int>(std::exp(logSize(random))); };
    for (int i = 0; i < 500; ++i) {
        const ChartSize chart{size(), size(), std::uniform_int_distribution<int>(1, 366)(random)};
        writeCase(chart, randomChartInputs(chart.days, random()));
    }
}
