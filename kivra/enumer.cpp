// The exact alternative to drawing opponent racks by chance: every distinct
// rack the unseen tiles can make, each offered once with the number of ways
// the unseen tiles give it.
#include <cstring>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/simulate.h"

#define KIVRA_MODULE "ENUMER"

void enumerate_racks(RackCallback f) {
    KIVRA_ASSERT(f);
    // The tiles the opponent may hold: the bag and his rack, that is all but
    // the board and the simulating side's rack.
    make_tray(opp_rack);
    int8_t unseen[128];
    const int16_t n = make_unseen(unseen);
    KIVRA_ASSERT(n < 18);
    char letters[28];
    int8_t counts[28];
    int16_t kinds = 0;
    for (const char* t = tiles; *t; ++t)
        if (unseen[static_cast<int>(*t)] > 0) {
            letters[kinds] = *t;
            counts[kinds] = unseen[static_cast<int>(*t)];
            ++kinds;
        }
    letters[kinds] = 0;
    char rack[8] = "";
    enumerate_them(f, letters, counts, 0, rack, 0, n < 7 ? n : 7, 1);
}

int16_t enumerate_them(RackCallback f, const char* letters, const int8_t* counts, int16_t next,
                       char* rack, int16_t filled, int16_t size, int32_t weight) {
    if (filled == size) {
        rack[filled] = 0;
        return f(rack, weight);
    }
    if (!letters[next])
        return 0;
    const int16_t most = counts[next] < size - filled ? counts[next]
                                                      : static_cast<int16_t>(size - filled);
    for (int16_t copies = 0; copies <= most; ++copies) {
        for (int16_t k = 0; k < copies; ++k)
            rack[filled + k] = letters[next];
        const int32_t ways = weight * pascals_triangle[counts[next]][copies];
        if (int16_t answer = enumerate_them(f, letters, counts, static_cast<int16_t>(next + 1),
                                            rack, static_cast<int16_t>(filled + copies), size,
                                            ways))
            return answer;
    }
    return 0;
}
