// zelvano-chart as a whole process beside gnuplot drawing the same chart to a JPEG of the
// same size: wall time and peak memory, each program run the same number of times, their
// repetitions interleaved.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProcessRun {
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

/// Runs @p argv to its end with standard output and error on /dev/null.
ProcessRun runProcess(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ProcessRun run;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakKilobytes = usage.ru_maxrss;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

const std::string Output = (std::filesystem::temp_directory_path() / "zelvano-chart-bench.jpg").string();

// The same chart as the script draws: born 2004-08-04, 31 days from 2004-08-14.
std::vector<std::string> zelvanoChart()
{
    return {ZELVANO_CHART_CLI, "--no-settings", "--birth", "2004-08-04", "--from", "2004-08-14", "--days", "31",
            "--size",          "2524x1208",     "--out",   Output};
}

std::vector<std::string> gnuplot()
{
    return {"gnuplot", "-c", ZELVANO_GNUPLOT_SCRIPT, Output};
}

bool hasGnuplot()
{
    static const bool found = runProcess({"gnuplot", "--version"}).ok;
    return found;
}

void measure(benchmark::State& state, const std::vector<std::string>& argv)
{
    long peak = 0;
    for (auto _ : state) {
        const ProcessRun run = runProcess(argv);
        if (!run.ok) {
            state.SkipWithError(("failed: " + argv[0]).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_KB"] = static_cast<double>(peak);
}

void BM_ZelvanoChartJpeg(benchmark::State& state)
{
    measure(state, zelvanoChart());
}

void BM_GnuplotJpeg(benchmark::State& state)
{
    if (!hasGnuplot()) {
        state.SkipWithError("gnuplot is not installed (apt-get install gnuplot-nox to compare)");
        return;
    }
    measure(state, gnuplot());
}

/// The largest of the repetitions' values: a peak over the repetitions, which stays in the
/// report when only aggregates are reported.
double largest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

BENCHMARK(BM_ZelvanoChartJpeg)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(7)
    ->ComputeStatistics("max", largest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GnuplotJpeg)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(7)
    ->ComputeStatistics("max", largest)
    ->Unit(benchmark::kMillisecond);

/// Keeps the median wall time and the peak memory of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.aggregate_name == "median")
                m_medianSeconds[name] = run.GetAdjustedRealTime();
            // Each repetition's peak, or their largest when only aggregates are reported.
            const bool peakOfRuns = run.run_type == Run::RT_Iteration || run.aggregate_name == "max";
            if (const auto it = run.counters.find("peak_KB"); it != run.counters.end() && peakOfRuns)
                m_peak[name] = std::max(m_peak[name], static_cast<double>(it->second));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const std::string ours = "BM_ZelvanoChartJpeg";
        const std::string theirs = "BM_GnuplotJpeg";
        if (!m_medianSeconds.count(ours) || !m_medianSeconds.count(theirs)) {
            std::printf("\nNo ratios: gnuplot was not measured (install gnuplot-nox to compare).\n");
            return;
        }
        std::printf("\nzelvano-chart / gnuplot, 2524 x 1208 JPEG of 31 days:\n");
        std::printf("  median wall time  %.2f (target <= 0.50)\n",
                    m_medianSeconds.at(ours) / m_medianSeconds.at(theirs));
        std::printf("  peak memory       %.2f (target <= 1.00)\n", m_peak.at(ours) / m_peak.at(theirs));
    }

private:
    using Run = benchmark::BenchmarkReporter::Run;
    std::map<std::string, double> m_medianSeconds;
    std::map<std::string, double> m_peak;
};

} // namespace

int main(int argc, char** argv)
{
    // The two programs' repetitions alternate, in random order, so that a change in the
    // machine's load during the run does not tilt the ratio. A flag given later wins.
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, interleaved);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    if (!hasGnuplot())
        std::printf(
            "gnuplot is not installed: zelvano-chart is measured alone (apt-get install gnuplot-nox to compare)\n");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    std::remove(Output.c_str());
    benchmark::Shutdown();
    return 0;
}
