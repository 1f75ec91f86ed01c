// Word-graph load time and lookup throughput on the generated wordlist.daw.
// The lookups run on the graphs the engine loaded at its start.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine.h"
#include "kivra/childsets.h"
#include "kivra/dawg.h"
#include "kivra/kvrhost.h"

namespace {

const std::string kDat = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat";

std::vector<std::string>* gInto;
int16_t keep_word(const char* word, int16_t) {
    gInto->emplace_back(word);
    return 0;
}


// The load as the engine's start-up does it: the file read and checked, then
// the generator's child-letter sets built beside it.
void BM_LoadWordlist(benchmark::State& state) {
    KivraSetDataFolder(kDat.c_str());
    uint32_t root = 0;
    int64_t table_bytes = 0;
    const int64_t held = child_sets_bytes();  // the tables of the engine's own graphs
    for (auto _ : state) {
        uint32_t* nodes = read_dawg("wordlist.daw", &root);
        if (!nodes || !child_sets(nodes, root)) {
            state.SkipWithError("cannot read wordlist.daw");
            return;
        }
        benchmark::DoNotOptimize(nodes);
        state.PauseTiming();
        table_bytes = child_sets_bytes() - held;
        forget_child_sets(nodes);
        gKivraHost.FreeLxdMem(nodes);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{root + 26} * 4);
    state.counters["table_bytes"] = static_cast<double>(table_bytes);
}
BENCHMARK(BM_LoadWordlist)->Unit(benchmark::kMillisecond);

// Every word of the list, then the same words with one letter changed (mostly
// misses), in a fixed shuffled order.
void BM_LookupWord(benchmark::State& state) {
    if (!bench_engine::start()) {
        state.SkipWithError("cannot read wordlist.daw");
        return;
    }
    std::vector<std::string> words;
    gInto = &words;
    lexicon_iterate(keep_word);
    size_t n = words.size();
    for (size_t k = 0; k < n; ++k) {
        std::string w = words[k];
        w[w.size() / 2] = static_cast<char>('a' + (w[w.size() / 2] - 'a' + 7) % 26);
        words.push_back(w);
    }
    uint64_t x = 88172645463325252ull;  // xorshift, fixed seed
    for (size_t k = words.size() - 1; k > 0; --k) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::swap(words[k], words[x % (k + 1)]);
    }
    size_t found = 0;
    for (auto _ : state)
        for (const std::string& w : words) found += static_cast<size_t>(lookup_word(w.c_str()));
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_LookupWord)->Unit(benchmark::kMillisecond);

}  // namespace
