// What every benchmark here reports: each figure measured over repetitions (5 unless
// --benchmark_repetitions says otherwise), shown as its minimum, median and maximum (with the
// mean and spread Google Benchmark adds), the single runs left out unless
// --benchmark_report_aggregates_only=false asks for them.
//
//     BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Apply(bench::spread);
//     UNDEAD_WRAPS_BENCHMARK_MAIN();
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

constexpr int kDefaultRepetitions = 5;

/// Adds the minimum and maximum of the repetitions to a benchmark's aggregates.
inline void spread(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

/// Runs the benchmarks with the defaults above for what the command line leaves unsaid.
inline int run(int argc, char** argv) {
    std::vector<std::string> own = {"--benchmark_repetitions=" + std::to_string(kDefaultRepetitions),
                                    "--benchmark_report_aggregates_only=true"};
    std::vector<char*> args{argv[0]};
    for (std::string& flag : own) {
        const std::string_view name = std::string_view(flag).substr(0, flag.find('='));
        const bool given =
            std::any_of(argv + 1, argv + argc, [&](const char* a) { return std::string_view(a).starts_with(name); });
        if (!given) args.push_back(flag.data());
    }
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

#define UNDEAD_WRAPS_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return bench::run(argc, argv); }
