// Built twice: once with the chart core of the hardware extended type, once with the
// software type's (in namespace zelvano_soft), so that one program can compare the two.
#include "tests/chart/ChartCallLog.h"

#include "chart/ChartRenderer.h"
#include "tests/support/RecordingCanvas.h"

#include <functional>
#include <random>
#include <string>

namespace zelvano::test {

namespace {

class Inputs {
public:
    explicit Inputs(std::uint64_t seed) : m_random(seed) {}

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance() { return pick(0, 1) == 1; }

    DateSerial date() { return DateSerial::fromDate(pick(1800, 2100), pick(1, 12), pick(1, 28)); }
    DateSerial time() { return DateSerial::fromDateTime(1899, 12, 30, pick(0, 23), pick(0, 59), pick(0, 59)); }
    Periods periods()
    {
        if (chance())
            return StandardPeriods;
        Periods p;
        for (PeriodUnits& u : p.units)
            u = static_cast<PeriodUnits>(pick(MinPeriod, MaxPeriod));
        return p;
    }

private:
    std::mt19937_64 m_random;
};

} // namespace

ChartInputs randomChartInputs(int days, std::uint64_t seed)
{
    Inputs pick(seed);
    ChartInputs in;
    in.days = days;
    in.birthDate = pick.date();
    in.birthTime = pick.time();
    in.startDate = in.birthDate.addDays(pick.pick(-3000, 40000));
    in.periods = pick.periods();
    in.language = pick.chance() ? Language::English : Language::Russian;
    in.marks.criticalDays = pick.chance();
    in.marks.today = pick.chance();
    const CalendarDate today = in.startDate.addDays(pick.pick(-1, days)).calendarDate();
    in.marks.now = DateSerial::fromDateTime(today.year, today.month, today.day, pick.pick(0, 23), pick.pick(0, 59), 0);
    if (pick.chance())
        in.comparison = Comparison{pick.date(), pick.time(), pick.periods(), "first", pick.chance() ? "second" : ""};
    return in;
}

std::vector<std::int64_t> chartCallLog(int width, int height, int days, std::uint64_t seed)
{
    RecordingCanvas canvas;
    renderChart(canvas, width, height, randomChartInputs(days, seed));
    std::vector<std::int64_t> log;
    log.reserve(canvas.calls().size() * FieldsPerCall);
    const auto rgb = [](Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; };
    for (const RecordingCanvas::Call& c : canvas.calls()) {
        log.insert(log.end(), {static_cast<std::int64_t>(c.op), c.x1, c.y1, c.x2, c.y2, c.fontHeight, rgb(c.color),
                               rgb(c.brush), static_cast<std::int64_t>(c.brushStyle), c.dash, c.gap,
                               static_cast<std::int64_t>(std::hash<std::string>()(c.text))});
    }
    return log;
}

} // namespace zelvano::test
