// The endgame search's frame, and the quick test whether a rack has any
// placement at all, which the check of a player's move uses too.
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"

// The non-local exit out of a generation: a stack of up to 8 resumption
// points, ExcDepth deep (ExcJumps holds the tag each point answers), and the
// tag of the exit in flight. Tags compare by content; found_a_move is the tag
// of "a move exists". An exit with another tag passes through a point to the
// next outer one.
constexpr int32_t kExcJumps = 8;
extern const char* ExcJumps[kExcJumps];
extern int32_t ExcDepth;
extern const char* TheException;
extern const char* const found_a_move;

// What is thrown to leave a generation; the tag travels in TheException.
struct KivraExit {};

// -1 when rack has at least one legal placement on the engine board, 0 when
// it has none. Leaves bestyet cleared except that entry 0's mask is 127.
int16_t are_there_any_moves(char* rack);
// Generation handler that stops the generation at the first move.
void find_first_move(move_struct* m);

void reset_searcher_state();
