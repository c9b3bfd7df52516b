// The readout under the pointer and the critical-day finder, on the chart's own model.
#include "chart/CriticalDays.h"
#include "chart/Readout.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelvano;

Biorhythm standardPerson()
{
    return Biorhythm(DateSerial::fromDate(1980, 3, 7), DateSerial::fromDateTime(1899, 12, 30, 14, 25, 0),
                     DateSerial::fromDate(2026, 12, 16), StandardPeriods);
}

// What the tooltip asks for one pointer position: the model, the reading at t and its day.
void readoutAtPointerBench(benchmark::State& state)
{
    Extended t = 0;
    for (auto _ : state) {
        const Biorhythm model = standardPerson();
        const Reading reading = readAt(model, t);
        const DayReadout day = dayReadout(model, dayOf(t));
        benchmark::DoNotOptimize(reading);
        benchmark::DoNotOptimize(day.crossings.data());
        t += 0.049L; // about one pixel column of a 631-pixel 31-day chart
        if (t > 31)
            t = 0;
    }
}
BENCHMARK(readoutAtPointerBench)->Unit(benchmark::kMicrosecond);

// The next triple day with the standard periods, and periods that have none, so the whole
// 300 years are searched.
void nextTripleBench(benchmark::State& state)
{
    const bool none = state.range(0) != 0;
    const Biorhythm model =
        none ? Biorhythm(DateSerial::fromDate(1700, 1, 1), DateSerial::fromDateTime(1899, 12, 30, 12, 0, 0),
                         DateSerial::fromDate(2100, 1, 1), Periods{{200000, 300000, 600020}})
             : standardPerson();
    for (auto _ : state)
        benchmark::DoNotOptimize(findCriticalDay(model, 0, SearchDirection::Forward, CriticalKind::Triple));
}
BENCHMARK(nextTripleBench)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
