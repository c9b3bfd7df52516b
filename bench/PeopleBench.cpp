// The list of people at start and at a switch, with a thousand people in the settings file.
#include "settings/FileSettingsKey.h"
#include "settings/PeopleStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace zelvano;

constexpr int People = 1000;
const PersonInputs Inputs{DateSerial(29221.75), DateSerial(38203.25), StandardPeriods};

// A settings file holding People people, made once for all the benchmarks.
const QString& thousandPeopleFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + QStringLiteral("/settings.reg");
        FileSettingsKey key(file);
        key.transaction(KeyAccess::Full, [](SettingsKey& root) {
            PeopleStore store(root);
            for (int i = 0; i < People; ++i)
                store.add("Человек номер " + std::to_string(i), Inputs);
            return true;
        });
        return file;
    }();
    return path;
}

// What the program does at start: read the whole list from the file.
void loadThousandPeopleBench(benchmark::State& state)
{
    const QString& path = thousandPeopleFile();
    for (auto _ : state) {
        FileSettingsKey key(path);
        PeopleStore store(key);
        benchmark::DoNotOptimize(store.load().size());
    }
}
BENCHMARK(loadThousandPeopleBench)->Unit(benchmark::kMillisecond);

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

} // namespace

BENCHMARK_MAIN();
