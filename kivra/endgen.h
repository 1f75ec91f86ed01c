// The endgame expansion: which of the mover's moves become children of the
// node being expanded and with which bounds. Each move is judged against the
// opponent's strongest replies (the threats) that it does not block, with the
// plan tables telling what each side can still score with the tiles it keeps;
// the pass, the best move that empties the rack, and corrections for squares
// a move opens (set-ups) are added too. All values are whole points.
//
// Plan tables ([held subset mask][turns 0-8], the tables of kvrglue.h):
// eval = points scored in that many turns by the best plan found, leave =
// value of the tiles still held after them (0 once the plan is out), risk =
// the most one blocked move of the plan would cost. The on_ tables are the
// mover's, the off_ tables the opponent's.
#pragma once

#include <cstdint>

#include "kivra/kvrglue.h"
#include "kivra/lexidome.h"
#include "kivra/searcher.h"

constexpr int32_t THREAT_BANDWIDTH = 8;  // 32-bit words of 256 threat bits

// The racks of the side to move at the node being expanded and of the other.
extern char* on_move;
extern char* off_move;

// Per leave mask while moves are generated: the best and second-best score;
// after xpose_highmoves, per tiles-used mask: the best score and its risk.
extern int32_t highmoves[128];
extern int32_t moverisk[128];

extern threat_struct* threat_list;  // every distinct threat, at most 256
extern threat_struct best_threats[10];

struct blocked_word {
    int16_t computed;
    int32_t blocked;
};
// The move being judged: the union of blockage over the squares it covers,
// per 32-bit word of threat bits.
extern blocked_word blocked[THREAT_BANDWIDTH];

// The ten highest optimistic and pessimistic values among the children added
// so far (each list sorted on its own; their count is qmoves meanwhile).
extern int32_t best_opt[10];
extern int32_t best_pes[10];

// Set-ups: the mover's leave mask of the child being corrected, the tiles of
// the best two-move plan and its value.
extern int16_t opponents_mask;
extern int16_t setup_mask;
extern int32_t delta2;

// ---- Expansion (ENDGEN, ENDEVAL) ---------------------------------------------

void star_moves(char* mover, char* opponent);
// Tray and canonical subset masks of the rack; empties bestyet, qmoves,
// highmoves and moverisk.
void gen_setup(char* rack);
int16_t build_strategy(char* mover, char* opponent, move_struct* list);
void e_top_moves(move_struct* m);
void e_threats(move_struct* m);
void strategic_eval(move_struct* m);
int16_t best_strategy(move_struct* m, int32_t* optimThreshold, int32_t* pessimThreshold,
                      int16_t* o_out, int16_t* opponent_plays);
void insert_out_play(move_struct* m, char* opponent);
void finish_up(node_struct* q);

// ---- Threats and blocking (THREAT, BLOCKING) ---------------------------------

threat_struct* make_threats(threat_struct* pairs);
void move_to_threat(threat_struct* t, const move_struct* m);
int16_t eq_threat(const threat_struct* a, const threat_struct* b);
void loop_over_threats(void (*function)(threat_struct* t));
void blocking_init();
void make_block(threat_struct* list);
void xpose_blocks();
int32_t threat_blocked(const threat_struct* t, const move_struct* m);
void xpose_highmoves(const char* rack);
void fix_blanks();

// ---- Plans and set-ups (ENDPLAN, SETUPS) -------------------------------------

// Builds the mover's tables (on nonzero) or the opponent's (on 0) for the rack
// whose subset masks are current; returns the first turn that changed nothing.
int16_t build_eval(int16_t on, const char* rack);
int16_t stuck_eval(int16_t me, int32_t* up, int32_t* down);
int16_t newduel(int16_t me, int16_t him, int32_t* up, int32_t* down);
int16_t duel(int16_t me, int16_t him, int32_t* up, int32_t* down);
void figure_improvements(node_struct* p, char* rack, int16_t depth1, int16_t depth2,
                         int32_t* delta1, int32_t* delta2Out, int16_t* setupMaskOut);
void generate_negative_setups(char* mover, char* opponent);
void generate_positive_setups(char* mover, char* opponent);
void calc_his_setups(node_struct* p);
void calc_my_setups(node_struct* p);
void negative_setup(move_struct* m);
void positive_setup(move_struct* m);
void setup2_plan(node_struct* child);
void figure_setups(node_struct* child, char* rackThatMoved, MoveHandler callback, char* rackToMove);

// Back to the load-time state.
void reset_endgame_state();
