// kivra-bench: prints the generation signature ("Bench: <moves> <score sum>",
// the moves delivered on the mid-game positions and the sum of their scores in
// hundredths), then runs the benchmarks. A change that claims only speed
// leaves the signature as it was; its commit message gives it.
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>

#include "engine.h"
#include "midgame.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (bench_engine::start()) {
        midgame::Signature sig = midgame::signature();
        std::printf("Bench: %" PRId64 " %" PRId64 "\n", sig.moves, sig.score_sum);
        std::fflush(stdout);
    } else {
        std::printf("Bench: no word graphs in the data folder\n");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
