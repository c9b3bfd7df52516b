#include "chart/ChartRenderer.h"

#include "chart/CalendarStrip.h"
#include "chart/ChartCanvas.h"
#include "chart/ChartMarks.h"
#include "chart/Extended.h"

#include <cassert>
#include <cmath>
#include <string>

namespace zelvano {

namespace {

constexpr std::string_view ChartFont = "Times New Roman";

int rounded(Extended v)
{
    return static_cast<int>(roundEven(v));
}

std::string spaced(CycleKind k)
{
    return " " + std::string(cycleName(k)) + " ";
}

void drawLegend(ChartCanvas& canvas, int width, int height)
{
    const std::string physical = spaced(CycleKind::Physical);
    const std::string emotional = spaced(CycleKind::Emotional);
    const std::string intellectual = spaced(CycleKind::Intellectual);
    // The measured line has one space fewer before the last word than the drawn pieces.
    const std::string measured = physical + emotional + intellectual.substr(1);

    canvas.SetFontName(ChartFont);
    canvas.SetFontHeight(rounded(0.06L * height));
    while (canvas.TextWidth(measured) > width && canvas.FontHeight() > 0)
        canvas.SetFontHeight(canvas.FontHeight() - 1);

    // Positions come from measuring the prefixes, not from adding up the drawn pieces.
    canvas.SetFontColor(cycleColor(CycleKind::Physical));
    canvas.TextOut(1, 1, physical);
    canvas.SetFontColor(cycleColor(CycleKind::Emotional));
    canvas.TextOut(canvas.TextWidth(physical) + 1, 1, emotional);
    canvas.SetFontColor(cycleColor(CycleKind::Intellectual));
    canvas.TextOut(canvas.TextWidth(physical + emotional) + 1, 1, intellectual);
}

} // namespace

void renderChart(ChartCanvas& canvas, int width, int height, const ChartInputs& in)
{
    assert(in.days >= 1 && in.days <= 366);
    if (width < 1 || height < 1)
        return;

    std::array<double, 3> omegas{};
    for (CycleKind k : AllCycles)
        omegas[static_cast<std::size_t>(k)] = omega(in.periods[k]);

    const Extended w = width;
    const Extended h = height;

    canvas.SetBrushColor(colors::White);
    canvas.SetPenColor(colors::Black);
    canvas.Rectangle(0, 0, width, height - 1);

    drawLegend(canvas, width, height);

    canvas.SetPenColor(colors::Black);
    const int topRule = rounded(0.07L * h);
    canvas.MoveTo(0, topRule);
    canvas.LineTo(width, topRule);

    const double d = dayCount(in.birthDate, in.startDate);
    const Extended s = birthFraction(in.birthTime);

    const Extended centre = 0.07L * h + 0.8L * h / 2;
    canvas.MoveTo(0, rounded(centre));
    canvas.LineTo(width - 1, rounded(centre));

    const MarkRows rows{topRule, rounded(centre), dayCellsTop(height)};
    if (in.marks.today)
        drawTodayLine(canvas, width, rows, in);

    const Extended amplitude = 0.8L * h / 2 - 1;
    const Extended daysPerPixel = static_cast<Extended>(in.days) / w;
    for (CycleKind k : AllCycles) {
        const double om = omegas[static_cast<std::size_t>(k)];
        const auto y = [&](Extended t) { return rounded(centre - cycleValue(om, d, s, t) * amplitude); };
        canvas.SetPenColor(cycleColor(k));
        canvas.MoveTo(0, y(0));
        for (int x = 0; x < width; ++x)
            canvas.LineTo(x, y(daysPerPixel * x));
    }
    if (in.marks.criticalDays)
        drawCriticalDayMarks(canvas, width, height, rows, in);

    drawCalendarStrip(canvas, width, height, in.days, in.startDate, in.language);
}

} // namespace zelvano
