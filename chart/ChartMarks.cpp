#include "chart/ChartMarks.h"

#include "chart/Biorhythm.h"
#include "chart/ChartCanvas.h"
#include "chart/ChartRenderer.h"
#include "chart/Extended.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zelvano {

namespace {

/// round(width · part / whole), halves to even as everywhere on the chart; exact for whole
/// numbers of ticks or milliseconds, so a crossing on a day boundary lands on its cell edge.
int column(int width, std::int64_t part, std::int64_t whole)
{
    return static_cast<int>(roundEven(static_cast<Extended>(part) * width / whole));
}

/// The circles of one person's crossings, with the brush style in force.
void drawCrossings(ChartCanvas& canvas, int width, int r, const MarkRows& rows, const Biorhythm& model, int days)
{
    const std::int64_t span = days * Biorhythm::TicksPerDay;
    for (CycleKind k : AllCycles) {
        canvas.SetPenColor(cycleColor(k));
        canvas.SetBrushColor(cycleColor(k));
        std::optional<int> last;
        for (std::int64_t n = model.firstCrossingOfDay(k, 0); model.crossingTicks(k, n) < span; ++n) {
            const int x = column(width, model.crossingTicks(k, n), span);
            if (last && x - *last <= 2 * r)
                continue;
            canvas.Ellipse(x - r, rows.zeroAxis - r, x + r + 1, rows.zeroAxis + r + 1);
            last = x;
        }
    }
}

} // namespace

int markUnit(int height)
{
    return std::max(2, static_cast<int>(roundEven(static_cast<Extended>(height) / 100)));
}

void drawTodayLine(ChartCanvas& canvas, int width, const MarkRows& rows, const ChartInputs& in)
{
    // Whole days and the time of day, so that dates before 1899-12-30 count the same way.
    const std::int64_t sinceStart =
        (in.marks.now.dateNumber() - in.startDate.dateNumber()) * DateSerial::MsPerDay + in.marks.now.msOfDay();
    const std::int64_t span = in.days * DateSerial::MsPerDay;
    if (sinceStart < 0 || sinceStart >= span)
        return;
    const int x = column(width, sinceStart, span);
    canvas.SetPenColor(colors::Grey);
    canvas.MoveTo(x, rows.topRule + 1);
    canvas.LineTo(x, rows.dayCells);
}

void drawCriticalDayMarks(ChartCanvas& canvas, int width, int height, const MarkRows& rows, const ChartInputs& in)
{
    const int r = markUnit(height);
    drawCrossings(canvas, width, r, rows, Biorhythm(in.birthDate, in.birthTime, in.startDate, in.periods), in.days);
    if (const auto& second = in.comparison) {
        canvas.SetBrushStyle(BrushStyle::Clear);
        drawCrossings(canvas, width, r, rows,
                      Biorhythm(second->birthDate, second->birthTime, in.startDate, second->periods), in.days);
        canvas.SetBrushStyle(BrushStyle::Solid);
    }
    canvas.SetBrushColor(colors::White);
}

} // namespace zelvano
