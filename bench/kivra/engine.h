// The engine as the benchmarks share it: started once per run the way the
// game starts it (the arena, the rack-pattern index, both word graphs), since
// the pattern index may be built only once per program.
#pragma once

#include <string>

#include "tools/selfplay/selfplay.h"

namespace bench_engine {

// True when the engine started with the generated word graphs.
inline bool start() {
    static const bool started = [] {
        const std::string dat = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat";
        return selfplay_start(dat.c_str()) != 0;
    }();
    return started;
}

}  // namespace bench_engine
