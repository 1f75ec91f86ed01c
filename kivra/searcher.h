// The endgame search: with the bag empty in a two-player game, the rest of the
// game is searched as a best-first tree of positions, each holding an
// optimistic and a pessimistic bound of the final point difference. The
// root's moves then fill bestyet like any other analysis. Also the quick test
// whether a rack has any placement at all, which the check of a player's move
// uses too.
//
// Inside the search every value is in whole points: valueof, square_value
// and bingo_bonus are divided by 100 while it runs.
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"

// One node of the search tree: the position after its move. The bounds are
// of the final point difference for the side to move after the move, in whole
// points; the value of a child to the side that plays it therefore lies
// between score - optim and score - pessim.
struct __attribute__((packed)) node_struct {
    int16_t pessim;
    int16_t optim;           // optim >= pessim; equal bounds make the node exact
    int16_t kids;            // first child in tree[], 0 for an unexpanded node
    int16_t brothers;        // next sibling (for a free node the next free one), 0 at the end
    int16_t positive_setup;  // set-up bonus still to be taken off pessim
    int16_t score;           // points of the node's move
    uint32_t position_hash;  // 0 until the node is first expanded
    char letters_played[8];  // the letters laid, in board order; empty for a pass
    int8_t not_stuck;        // nonzero: the opponent still has a reply after the move
    int8_t mask;             // leave mask of the move (127 for a pass)
    int8_t row;              // as in move_struct; 0 for a pass
    int8_t column;
    int8_t out;    // nonzero: the move empties the mover's rack
    int8_t o_out;  // nonzero: the opponent can empty his rack in reply
    int8_t used;   // work mark of backing up, pruning and collection
};
static_assert(sizeof(node_struct) == 31, "the pool holds 4096 nodes of 31 bytes");

// The pool, carved out of the arena at start-up. Node 0 is the root, the
// position before the mover's move; children run through kids and brothers,
// the newest first. After a transposition two parents may share one list.
constexpr int32_t kTreeNodes = 4096;
extern node_struct* tree;
extern int32_t ActualTreeSize;   // tests shrink it to make collection run often
extern int16_t free_nodes_list;  // first free node, the list running through brothers
extern node_struct* curnode;     // the node being expanded
// The node star_moves is expanding, which collection leaves alone even while
// curnode points at one of its children.
extern node_struct* expanding_node;
// The line from the root down to the node being expanded. Collection never
// unlinks one of its nodes nor takes their children away, so the node being
// expanded and the children it has been given so far stay in the tree.
constexpr int32_t kMaxDescent = 64;
extern node_struct* descent[kMaxDescent];
extern int32_t descent_depth;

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

// Searches the endgame for the side whose rack is moving (pro_rack or
// opp_rack; the other rack is the opponent's) for at most time_limit whole
// seconds, and fills bestyet and qmoves with the root's moves. A placement
// is offered with score 100 x its points, rack_leave -100 x optim and
// position pessim, so its total is 100 x (score - optim) + pessim. The
// position, both racks (as multisets), bestmove and passturn are as before.
move_struct* end_analyzer(char* moving, int32_t time_limit);

// How the last search went, for the endgame tool and the benchmarks.
enum EndgameStop : int32_t { kStoppedByTime, kStoppedByProof, kStoppedNoAlternative, kNoPlacement };
struct EndgameStats {
    int32_t iterations;   // expansions tried
    int32_t nodes;        // nodes taken from the pool
    int32_t collections;  // times the pool was found empty and collected
    int32_t seconds;      // whole seconds the search took
    EndgameStop stop;
};
extern EndgameStats endgame_stats;

// ---- Tree operations the expansion uses ------------------------------------

node_struct* new_node();  // a cleared node, or null when the pool stays full
void add_kid(node_struct* parent, node_struct* child);
// A child of curnode for the move; its o_out, not_stuck and out come from the
// move's rack_leave, position and out fields.
void add_leaf(move_struct* m, int32_t optimistic, int32_t pessimistic);
// A pass child of curnode whose bounds are curnode's negated and swapped.
void add_pass(char* mover, char* opponent);
// An equal position already in the tree: curnode takes its hash, its children
// (shared) and its bounds. Returns it when curnode then needs no expansion.
node_struct* transposition(node_struct* ignored, char* mover, char* opponent);
int16_t pass_last();   // 1 when curnode is not the root and its move is a pass
void reset_curnode();  // curnode loses its children
void loop_over_curnode(void (*function)(node_struct* child));
// The node's move, its word rebuilt from the board and letters_played.
void real_move(move_struct* m, const node_struct* node);

// ---- The search's insides ----------------------------------------------------

void init_tree();
void divide_by_100();
void multiply_by_100();
node_struct* find_node(node_struct* node, uint32_t hash, int16_t pass_depth);
node_struct* bestnode(node_struct* node);
void backup(node_struct* node);
void clean(node_struct* node);
void mark(node_struct* node, int8_t value);
void sweep();
void old_node(node_struct* node);
// The root's children into bestyet through top_ten (values in whole points):
// a placement with rack_leave -100 x optim and position pessim; a pass after
// the opponent's scoreless turn (passturnAtEntry nonzero) by both racks.
void offer_root_children(int16_t passturnAtEntry, char* moving, char* not_moving);

// The value of a child to the side that plays it, best and worst case.
inline int32_t optimistic_value(const node_struct* n) { return n->score - n->pessim; }
inline int32_t pessimistic_value(const node_struct* n) { return n->score - n->optim; }
inline bool is_exact(const node_struct* n) { return n->optim == n->pessim; }
inline node_struct* node_at(int16_t index) { return index ? &tree[index] : nullptr; }

// Lets the host service its window; called at every transposition test,
// every collection and for every finished child.
void search_break();

void reset_searcher_state();
