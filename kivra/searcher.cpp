// The endgame search's frame: the exit out of a generation and the quick
// test for any placement.
#include "kivra/searcher.h"

#include <cstring>

#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"

#define KIVRA_MODULE "SEARCHER"

node_struct* tree;
int32_t ActualTreeSize;

const char* ExcJumps[kExcJumps];
int32_t ExcDepth;
const char* TheException;
const char* const found_a_move = "\"\"";

namespace {

// Leaves for the top resumption point with the given tag.
[[noreturn]] void leave_with(const char* tag) {
    TheException = tag;
    throw KivraExit{};
}

}  // namespace

int16_t are_there_any_moves(char* rack) {
    // Ready the generator for the rack; bestyet stays cleared, entry 0 a pass.
    make_tray(rack);
    std::memset(bestyet, 0, sizeof bestyet);
    qmoves = 0;
    bestyet[0].mask = 127;

    KIVRA_ASSERT(ExcDepth < LENGTH(ExcJumps) AND ExcDepth >= 0);
    ExcJumps[ExcDepth++] = found_a_move;
    try {
        genmoves(find_first_move);
    } catch (const KivraExit&) {
        if (TheException && std::strcmp(TheException, found_a_move) == 0)
            return -1;  // find_first_move popped its point already
        KIVRA_ASSERT(ExcDepth > 0);
        --ExcDepth;
        throw;  // to the next outer point, same tag
    }
    --ExcDepth;
    return 0;
}

void find_first_move(move_struct*) {
    --ExcDepth;
    leave_with(found_a_move);
}

void reset_searcher_state() {
    tree = nullptr;
    ActualTreeSize = 0;
    std::memset(ExcJumps, 0, sizeof ExcJumps);
    ExcDepth = 0;
    TheException = nullptr;
}
