// The endgame search's frame, and the quick test whether a rack has any
// placement at all, which the check of a player's move uses too.
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"

// One node of the endgame search tree: the position after its move (whole
// points).
struct node_struct {
    int16_t pessim;
    int16_t optim;
    int16_t kids;      // first child in tree[], 0 none
    int16_t brothers;  // next sibling (or next free node), 0 at the end
    int16_t positive_setup;
    int16_t score;
    uint32_t position_hash;
    char letters_played[8];
    int8_t not_stuck;
    int8_t mask;
    int8_t row;
    int8_t column;
    int8_t out;
    int8_t o_out;
    int8_t used;
};

// The pool of search nodes, carved out of the arena at start-up.
constexpr int32_t kTreeNodes = 4096;
extern node_struct* tree;
extern int32_t ActualTreeSize;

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
