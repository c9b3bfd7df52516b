#include "chart/ChartRenderer.h"

#include "chart/CalendarStrip.h"
#include "chart/ChartCanvas.h"
#include "chart/ChartMarks.h"
#include "chart/Extended.h"

#include <cassert>
#include <cmath>
#include <optional>
#include <string>

namespace zelvano {

namespace {

constexpr std::string_view ChartFont = "Times New Roman";

int rounded(Extended v)
{
    return static_cast<int>(roundEven(v));
}

std::string spaced(CycleKind k, Language language)
{
    return " " + std::string(cycleName(k, language)) + " ";
}

/// The legend's names of the two people compared, and the length of their line samples.
struct PeopleNames {
    std::string first;  ///< with a space before and after
    std::string second; ///< with a space before
    int sample = 0;
    int dash = 0;
};

std::optional<PeopleNames> peopleNames(const ChartInputs& in, int height)
{
    if (!in.comparison)
        return std::nullopt;
    const int unit = markUnit(height);
    // Three dashes and the two gaps between them: long enough to tell dashed from solid.
    return PeopleNames{" " + shownName(in.comparison->firstName, in.birthDate) + " ",
                       " " + shownName(in.comparison->secondName, in.comparison->birthDate), 5 * unit, unit};
}

/// A sample of the pen in force, level with the middle of the legend's text cell.
void drawSample(ChartCanvas& canvas, int x, int length, std::string_view beside)
{
    const int y = 1 + canvas.TextHeight(beside) / 2;
    canvas.MoveTo(x, y);
    canvas.LineTo(x + length, y);
}

void drawLegend(ChartCanvas& canvas, int width, int height, Language language, const std::optional<PeopleNames>& people)
{
    const std::string physical = spaced(CycleKind::Physical, language);
    const std::string emotional = spaced(CycleKind::Emotional, language);
    const std::string intellectual = spaced(CycleKind::Intellectual, language);
    const std::string cycles = physical + emotional + intellectual;
    // The measured line has one space fewer before the last word than the drawn pieces.
    const std::string measured = physical + emotional + intellectual.substr(1);
    const auto tooWide = [&] {
        if (!people)
            return canvas.TextWidth(measured) > width;
        return 1 + canvas.TextWidth(cycles) + 2 * people->sample + canvas.TextWidth(people->first)
                   + canvas.TextWidth(people->second)
               > width;
    };

    canvas.SetFontName(ChartFont);
    canvas.SetFontHeight(rounded(0.06L * static_cast<Extended>(height)));
    while (tooWide() && canvas.FontHeight() > 0)
        canvas.SetFontHeight(canvas.FontHeight() - 1);

    // Positions come from measuring the prefixes, not from adding up the drawn pieces.
    canvas.SetFontColor(cycleColor(CycleKind::Physical));
    canvas.TextOut(1, 1, physical);
    canvas.SetFontColor(cycleColor(CycleKind::Emotional));
    canvas.TextOut(canvas.TextWidth(physical) + 1, 1, emotional);
    canvas.SetFontColor(cycleColor(CycleKind::Intellectual));
    canvas.TextOut(canvas.TextWidth(physical + emotional) + 1, 1, intellectual);
    if (!people)
        return;

    canvas.SetPenColor(colors::Black);
    canvas.SetFontColor(colors::Black);
    const int firstSample = canvas.TextWidth(cycles) + 1;
    drawSample(canvas, firstSample, people->sample, people->first);
    canvas.TextOut(firstSample + people->sample, 1, people->first);
    const int secondSample = firstSample + people->sample + canvas.TextWidth(people->first);
    canvas.SetPenDash(people->dash, people->dash);
    drawSample(canvas, secondSample, people->sample, people->second);
    canvas.SetPenSolid();
    canvas.TextOut(secondSample + people->sample, 1, people->second);
}

/// Where the curves lie: the zero line's row, the height of a value of 1 and the scale of days.
struct CurveFrame {
    Extended centre;
    Extended amplitude;
    Extended daysPerPixel;
};

/// One person's three curves, each a polyline through every column, in the pen style in force.
void drawCurves(ChartCanvas& canvas, int width, const CurveFrame& frame, DateSerial birthDate, DateSerial birthTime,
                DateSerial startDate, const Periods& periods)
{
    const double d = dayCount(birthDate, startDate);
    const Extended s = birthFraction(birthTime);
    for (CycleKind k : AllCycles) {
        const double om = omega(periods[k]);
        const auto y = [&](Extended t) { return rounded(frame.centre - cycleValue(om, d, s, t) * frame.amplitude); };
        canvas.SetPenColor(cycleColor(k));
        canvas.MoveTo(0, y(0));
        for (int x = 0; x < width; ++x)
            canvas.LineTo(x, y(frame.daysPerPixel * x));
    }
}

} // namespace

void renderChart(ChartCanvas& canvas, int width, int height, const ChartInputs& in)
{
    assert(in.days >= 1 && in.days <= 366);
    if (width < 1 || height < 1)
        return;

    const Extended w = width;
    const Extended h = height;

    canvas.SetBrushColor(colors::White);
    canvas.SetPenColor(colors::Black);
    canvas.Rectangle(0, 0, width, height - 1);

    drawLegend(canvas, width, height, in.language, peopleNames(in, height));

    canvas.SetPenColor(colors::Black);
    const int topRule = rounded(0.07L * h);
    canvas.MoveTo(0, topRule);
    canvas.LineTo(width, topRule);

    const Extended centre = 0.07L * h + 0.8L * h / 2;
    canvas.MoveTo(0, rounded(centre));
    canvas.LineTo(width - 1, rounded(centre));

    const MarkRows rows{topRule, rounded(centre), dayCellsTop(height)};
    if (in.marks.today)
        drawTodayLine(canvas, width, rows, in);

    const CurveFrame frame{centre, 0.8L * h / 2 - 1, static_cast<Extended>(in.days) / w};
    drawCurves(canvas, width, frame, in.birthDate, in.birthTime, in.startDate, in.periods);
    if (const auto& second = in.comparison) {
        const int unit = markUnit(height);
        canvas.SetPenDash(unit, unit);
        drawCurves(canvas, width, frame, second->birthDate, second->birthTime, in.startDate, second->periods);
        canvas.SetPenSolid();
    }
    if (in.marks.criticalDays)
        drawCriticalDayMarks(canvas, width, height, rows, in);

    drawCalendarStrip(canvas, width, height, in.days, in.startDate, in.language);
}

} // namespace zelvano
