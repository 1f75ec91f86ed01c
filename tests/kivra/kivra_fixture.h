// Test support for engine tests: a fresh engine per test, and tiny lexicons
// built in memory and put straight into a slot.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kivra/dawg.h"
#include "kivra/kvrhost.h"
#include "tools/dawg/dawgbuild.h"

// The graph of the given words (any order, repeats allowed) as host-order
// nodes in a host memory block, loaded into the slot as the loader would.
inline void install_lexicon(int slot, std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::vector<uint8_t> bytes = dawg_build(words);
    size_t n = bytes.size() / 4;
    auto* nodes = static_cast<uint32_t*>(gKivraHost.GetLxdMem(static_cast<int32_t>(bytes.size())));
    for (size_t k = 0; k < n; ++k)
        nodes[k] = uint32_t{bytes[4 * k]} << 24 | uint32_t{bytes[4 * k + 1]} << 16 |
                   uint32_t{bytes[4 * k + 2]} << 8 | bytes[4 * k + 3];
    lexicons[slot] = LexiconSlot{nodes, static_cast<uint32_t>(n - 26)};
}

// Points the walk state at a slot, as the multi-slot walks do.
inline void walk_slot(int16_t slot) {
    dawg = lexicons[slot].dawg;
    root_node = lexicons[slot].root_node;
    current_lexicon = slot;
}

// Every engine test starts from the engine's start-up state and the default host.
class KivraTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }
    static void fresh() {
        reset_lexicon_state();  // gives the graphs back to the host that made them
        KivraUseDefaultHost();
    }
};
