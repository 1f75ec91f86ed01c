// Move simulation: each candidate of gSimulationOptions is played, the
// opponent is given a random rack from the unseen tiles, and both sides go on
// with the engine's own choices for PlyToSimulate move pairs; the point
// difference is summed per candidate over many racks and turned into an
// average that the screen shows. Values are in hundredths of a point.
//
// During a simulation the two racks swap roles: opp_rack holds the
// simulating side's rack (the candidates' owner), pro_rack the opponent's
// drawn rack, and stm points at the rack of the side to move.
#pragma once

#include <cstdint>

#include "kivra/lexidome.h"

constexpr int16_t MAX_SIMULATION_MOVES = 64;

struct SimulationMove {
    // The candidate. Every display rewrites its position so that its total
    // (score + rack_leave + position) is the simulated average.
    move_struct move;
    int32_t net;  // sum over the iterations of the simulating side's points minus the opponent's
    int32_t iterations;
};

struct SimulateOptionStruct {
    int16_t PlyToSimulate;  // move pairs (opponent, then the simulating side) after each candidate
    int16_t UseDeepAnalyzers;  // nonzero: those moves may use the endgame and pre-endgame analyzers
    int16_t qsearch_moves;     // candidates, at most MAX_SIMULATION_MOVES
    int16_t UserCancel;        // nonzero stops the simulation
    SimulationMove moves[MAX_SIMULATION_MOVES];
};

extern SimulateOptionStruct gSimulationOptions;

// Receives a drawn rack and its weight; nonzero stops the drawing.
typedef int16_t (*RackCallback)(char* rack, int32_t weight);

// Runs the simulation over the candidates of gSimulationOptions until
// UserCancel is set. Expects generate_moves (hint flag, the simulating
// side's rack) to have been called just before. Returns at once when there
// is no candidate. The board, both racks, passturn and tray are as before.
void SimulateMoves();
// Draws opponent racks from the unseen tiles until f returns nonzero.
void random_racks(RackCallback f);
// One pass over every candidate for one drawn rack; weight must be 1.
// Returns UserCancel.
int16_t iterate_over_moves(char* rack, int32_t weight);
// The move the engine would play for rack (pro_rack or opp_rack), left in
// bestmove; a pass when nothing was found.
void save_best(char* rack);
// Keeps m in bestmove when its total is higher.
void save_bestmove(move_struct* m);
// Turns the sums into averages, sorts when do_sort (descending by total,
// equal totals keeping their order) and calls the screen.
void DisplaySimulationResults(int16_t do_sort);

// Offers every distinct rack of up to 7 of the unseen tiles (fewer than 18)
// to f, weighted by how many ways the unseen tiles give it; stops at the
// first nonzero answer. The game does not call it.
void enumerate_racks(RackCallback f);
// Its step: letters[next..] with their unseen counts fill rack from filled
// up to size tiles; weight is the product so far.
int16_t enumerate_them(RackCallback f, const char* letters, const int8_t* counts, int16_t next,
                       char* rack, int16_t filled, int16_t size, int32_t weight);
// Whether a drawn rack fits what is known of the opponent: always (-1).
int16_t deduction_match(char* rack);

// Back to the load-time state.
void reset_simulation_state();
