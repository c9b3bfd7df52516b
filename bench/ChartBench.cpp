// Whole-chart rendering through the Qt canvas, each size beside a plain fill of the same image.
#include "chart/ChartRenderer.h"
#include "chart/QPainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>


namespace {

using namespace zelvano;

ChartInputs inputs(int days)
{
    return {days, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 4),
            DateSerial::fromDate(2004, 8, 14), StandardPeriods};
}

void renderChartBench(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const ChartInputs in = inputs(static_cast<int>(state.range(2)));
    QImage image(w, h, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        renderChart(canvas, w, h, in);
    }
}

void fillBench(benchmark::State& state)
{
    QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Screen box (31 and 366 days), the 4x export picture, an A4 landscape page at 600 dpi.
BENCHMARK(renderChartBench)->Args({631, 302, 31})->Args({631, 302, 366})->Args({2524, 1208, 31})
    ->Args({7016, 4961, 31})->Unit(benchmark::kMillisecond);
BENCHMARK(fillBench)->Args({631, 302})->Args({2524, 1208})->Args({7016, 4961})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
