// The list of people at start and at a switch, with a thousand (and for loading, ten thousand)
// people in the settings file.
#include "PeopleFixture.h"
#include "settings/FileSettingsKey.h"
#include "settings/PeopleStore.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

using namespace zelvano;

constexpr int People = 1000;
const PersonInputs Inputs{DateSerial(29221.75), DateSerial(38203.25), StandardPeriods};

// A settings file holding People people, made once for all the benchmarks.
const QString& thousandPeopleFile()
{
    static const QString path = peopleSettingsFile("people-bench-1000", People);
    return path;
}

// What the program does at start: read the whole list from the file.
void loadPeopleBench(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const QString path = count == People ? thousandPeopleFile() : peopleSettingsFile("people-bench-10000", count);
    for (auto _ : state) {
        FileSettingsKey key(path);
        PeopleStore store(key);
        benchmark::DoNotOptimize(store.load().size());
    }
    if (count == People)
        state.SetLabel("bound: <= 20 ms");
}
BENCHMARK(loadPeopleBench)->ArgName("people")->Arg(People)->Arg(10 * People)->Unit(benchmark::kMillisecond);

// A switch to another person: the one left keeps their inputs, then the other becomes current.
void switchAmongThousandPeopleBench(benchmark::State& state)
{
    FileSettingsKey key(thousandPeopleFile());
    PeopleStore store(key);
    store.load();
    std::uint32_t id = 1;
    for (auto _ : state) {
        store.saveInputs(store.list().currentId() ? store.list().currentId() : id, Inputs);
        store.setCurrent(id);
        id = id % People + 1;
    }
}
BENCHMARK(switchAmongThousandPeopleBench)->Unit(benchmark::kMillisecond);

// What the window's background write does for an edit: one person's changed inputs merged into
// the file of ten thousand people, read and replaced under the lock.
void storeEditAmongTenThousandBench(benchmark::State& state)
{
    FileSettingsKey key(peopleSettingsFile("people-bench-10000", 10 * People));
    PeopleStore store(key);
    PersonInputs before = store.load().people().front().inputs();
    PersonInputs after = before;
    after.birthDate = DateSerial(before.birthDate.value() + 1);
    for (auto _ : state) {
        store.storeShown(1, {{1, before, after}});
        std::swap(before, after);
    }
    state.SetLabel("the background part of EditToStored/people:10000");
}
BENCHMARK(storeEditAmongTenThousandBench)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
