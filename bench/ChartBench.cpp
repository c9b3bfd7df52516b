// Whole-chart rendering through the Qt canvas; each case reports a plain fill of the same
// image beside it (fill_ms) and how many such fills the chart costs (x_fill). The marks' cases
// redraw a year's chart with and without the today line and critical-day circles, in turn,
// and report the marked redraw's cost in unmarked ones (x_unmarked; the target is <= 1.2). The
// comparison's cases do the same for a year's chart with and without a second person's dashed
// curves and names (x_single; the target is <= 1.5).
#include "chart/ChartRenderer.h"
#include "export/QPainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

using namespace zelvano;

ChartInputs inputs(int days)
{
    return {days, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 14),
            StandardPeriods};
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The median time of a plain fill of the image, the baseline each render is set beside.
double fillMilliseconds(QImage& image)
{
    std::array<double, 15> times{};
    for (double& t : times) {
        const auto start = Clock::now();
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
        t = millisecondsSince(start);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void renderChartBench(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const ChartInputs in = inputs(static_cast<int>(state.range(2)));
    QImage image(w, h, QImage::Format_RGB32);
    const double fill = fillMilliseconds(image);
    const auto start = Clock::now();
    for (auto _ : state) {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        renderChart(canvas, w, h, in);
    }
    const double render = millisecondsSince(start) / static_cast<double>(state.iterations());
    state.counters["fill_ms"] = fill;
    state.counters["x_fill"] = render / fill;
}

// Screen box (31 and 366 days), the 4x export picture, an A4 landscape page at 600 dpi.
BENCHMARK(renderChartBench)
    ->Args({631, 302, 31})
    ->Args({631, 302, 366})
    ->Args({2524, 1208, 31})
    ->Args({7016, 4961, 31})
    ->Unit(benchmark::kMillisecond);

/// 366 days with the standard or with half-day periods, marked or not.
ChartInputs yearInputs(bool halfDays, bool marked)
{
    ChartInputs in = inputs(366);
    if (halfDays)
        in.periods = Periods{{5000, 5000, 5000}};
    in.marks = {.criticalDays = marked, .today = marked, .now = DateSerial::fromDateTime(2004, 12, 1, 12, 0, 0)};
    return in;
}

/// Redraws of two charts in turn on a w x h image; the counters give each one's time and the
/// cost of the second in redraws of the first.
void alternateRedraws(benchmark::State& state, const ChartInputs& base, const ChartInputs& other,
                      const std::array<const char*, 3>& counterNames)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    QImage image(w, h, QImage::Format_RGB32);
    const auto render = [&](const ChartInputs& in) {
        const auto start = Clock::now();
        {
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            renderChart(canvas, w, h, in);
        }
        return millisecondsSince(start);
    };
    double baseMs = 0;
    double otherMs = 0;
    for (auto _ : state) {
        baseMs += render(base);
        otherMs += render(other);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters[counterNames[0]] = baseMs / n;
    state.counters[counterNames[1]] = otherMs / n;
    state.counters[counterNames[2]] = otherMs / baseMs;
}

void renderMarksBench(benchmark::State& state)
{
    const bool halfDays = state.range(2) != 0;
    alternateRedraws(state, yearInputs(halfDays, false), yearInputs(halfDays, true),
                     {"unmarked_ms", "marked_ms", "x_unmarked"});
}

// The screen box and the 4x export picture, standard and half-day periods.
BENCHMARK(renderMarksBench)
    ->Args({631, 302, 0})
    ->Args({631, 302, 1})
    ->Args({2524, 1208, 0})
    ->Args({2524, 1208, 1})
    ->Unit(benchmark::kMillisecond);

void renderComparisonBench(benchmark::State& state)
{
    const ChartInputs single = inputs(366);
    ChartInputs compared = single;
    compared.comparison =
        Comparison{DateSerial::fromDate(1999, 11, 23), DateSerial::fromDateTime(1999, 11, 23, 6, 15, 0),
                   StandardPeriods, "Анна", "Борис"};
    alternateRedraws(state, single, compared, {"single_ms", "compared_ms", "x_single"});
}

// The screen box, the box at device pixel ratio 2 and the 4x export picture.
BENCHMARK(renderComparisonBench)
    ->Args({631, 302})
    ->Args({1262, 604})
    ->Args({2524, 1208})
    ->Unit(benchmark::kMillisecond);

} // namespace
