// The benchmark binary's one entry point; every bench/*.cpp registers its benchmarks.
// scripts/bench.sh runs it with repetitions and turns its JSON into the comparison table.
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
