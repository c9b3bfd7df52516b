// The chart's layout and curve values at the main window's size on a screen of ratio 2, drawn
// on a canvas that only measures: built once with the hardware extended type and once with the
// software type (ZELVANO_SOFTWARE_EXTENDED, names in zelvano_soft), which the page will use.
#include "chart/ChartCanvas.h"
#include "chart/ChartRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace zelvano {

namespace {

#ifdef ZELVANO_SOFTWARE_EXTENDED
constexpr const char* Variant = "software";
#else
constexpr const char* Variant = "hardware";
#endif

/// Draws nothing; texts measure as a serif font's digits roughly do.
class MeasuringCanvas final : public ChartCanvas {
public:
    void SetBrushColor(Rgb) override {}
    void SetBrushStyle(BrushStyle) override {}
    void SetPenColor(Rgb) override {}
    void SetPenDash(int, int) override {}
    void SetPenSolid() override {}
    void SetFontName(std::string_view) override {}
    void SetFontHeight(int height) override { m_fontHeight = height; }
    int FontHeight() const override { return m_fontHeight; }
    void SetFontColor(Rgb) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void MoveTo(int x, int y) override { benchmark::DoNotOptimize(x + y); }
    void LineTo(int x, int y) override { benchmark::DoNotOptimize(x + y); }
    void TextOut(int, int, std::string_view) override {}
    int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * m_fontHeight / 2; }
    int TextHeight(std::string_view) override { return m_fontHeight; }

private:
    int m_fontHeight = 10;
};

void chartArithmeticBench(benchmark::State& state)
{
    const ChartInputs in{31, DateSerial::fromDate(1980, 3, 7), DateSerial::fromDateTime(1899, 12, 30, 14, 25, 0),
                         DateSerial::fromDate(2026, 12, 16), StandardPeriods};
    MeasuringCanvas canvas;
    for (auto _ : state)
        renderChart(canvas, 1262, 604, in);
}
BENCHMARK(chartArithmeticBench)
    ->Name(std::string("ChartArithmetic/1262x604/") + Variant)
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace zelvano
