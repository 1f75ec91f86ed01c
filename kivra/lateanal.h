// The pre-endgame analyzer: with 8 to 16 tiles unseen (the opponent's seven
// and up to nine in the bag) the opponent's possible racks are few enough to
// count. Every candidate is rated by its expected outcome over all of them:
// the opponent's strongest replies with the unseen tiles (the threats) are
// found and the racks that allow each counted; each rack answers a candidate
// with the strongest threat it allows that the candidate does not block, and
// each such line of play is valued by eval_continuation. Values are in
// hundredths of a point.
//
// Racks are counted by binomial arithmetic over tile kinds. A signature (a
// category) is a set of slots of unseen_tiles, the unseen tiles in `tiles`
// order: bit i names the tile at position i, and the racks of a signature are
// the seven-tile racks drawn from the unseen tiles that hold its tiles. The
// analyzer needs the work tables of AllocateKivraTables: seen_rack_array, and
// the endgame search's node pool as scratch for the threats' category lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kivra/kvrglue.h"  // threat_struct, seen_rack_array
#include "kivra/lexidome.h"

constexpr int16_t MAX_THREATS = 90;
// In the rack counting, the one kind that stands for every tile a signature
// does not name; its subset masks are all ones.
constexpr int CATCH_ALL_TILE = '{';
// The all-racks category, one per power tile and one per threat of both lists.
constexpr int16_t MAX_CATEGORIES = 1 + 4 + 2 * MAX_THREATS;

// One threat, in this field order. The threat_struct comes first, so its next
// pointers lead from one threat to the next (nd_of).
struct nd_threat_struct {
    threat_struct threat;  // score: the threat's value
    int32_t out_score;     // seven tiles laid: score + twice the unseen tiles it leaves
    // The opponent's reply. During the analysis its rack_leave holds the
    // positional value after the reply and its position the entry's identifier.
    move_struct move;
    int16_t* category_ptr;    // 0-terminated indices of the categories its racks belong to
    int16_t category;         // slots every rack allowing it holds; -1 all
    uint16_t weight;          // opponent racks that allow it
    int16_t mean_tile_value;  // the valuations of the unseen tiles it leaves, summed
    int8_t tiles_played;
    // Copies of the power tiles it lays, in the order of j_tile, q_tile,
    // x_tile and z_tile.
    int8_t played_j;
    int8_t played_q;
    int8_t played_x;
    int8_t played_z;
};
static_assert(offsetof(nd_threat_struct, threat) == 0, "a threat's list link is its first field");

inline nd_threat_struct* nd_of(threat_struct* t) { return reinterpret_cast<nd_threat_struct*>(t); }

// ---- The analysis' state -----------------------------------------------------

// Leave value of holding one tile of each kind ('?' and a-z), with the
// repeated unseen copies and the j, q and z burdens counted in.
extern int16_t valuations[128];
extern int16_t qu_value;         // pattern_lookup of "qu"
extern int32_t max_tile_value;   // what the unseen tiles of positive one-tile value hold
extern int16_t unscount;         // unseen tiles
extern char unseen_tiles[17];    // the unseen tiles in `tiles` order
extern char uns_tiles[28];       // each unseen kind once
extern int8_t unseen_tray[128];  // unseen count by kind
extern int16_t q_is_unseen;
extern int16_t per_tile;          // q burden per tile laid while a q is held or unseen
extern int32_t qracks;            // the opponent's possible racks, C(unscount, 7)
extern int32_t using_n_tiles[8];  // [i]: the racks that hold i given tiles, C(unscount - i, 7 - i)
// Bag and rack counts of the line eval_continuation values (bag, the
// mover's tiles, the opponent's); each call restores them.
extern int16_t bag_tile_count;
extern int16_t my_tile_count;
extern int16_t his_tile_count;
extern int32_t
    residual_score;  // value of the 90th threat (while collecting), then of the weakest that counted
extern int32_t worst_worst_score;
// [tiles laid][move lays a q]: what the racks left over after every threat
// are worth, less the move's leave value; INFINITYL until computed.
extern int32_t residual_future[8][2];
extern threat_struct* primary_threat_array;  // the primary threats, best first
extern threat_struct* setup_array;           // the set-up threats of the candidate refined, or null
extern threat_struct* weakest_threat;        // the last primary threat
// The four unseen tile kinds ranked highest; 0 when there are fewer or one
// was dropped for being worth little.
extern int16_t q_tile;
extern int16_t z_tile;
extern int16_t j_tile;
extern int16_t x_tile;

// The threats being collected (primary or set-up), counted by qmoves meanwhile.
extern nd_threat_struct* threat_moves;
// The analyzer's two threat arrays: the primary threats and the set-up
// threats of the candidate last refined. They stay as the last analysis
// left them.
extern nd_threat_struct primary_threats[MAX_THREATS];
extern nd_threat_struct setup_threats[MAX_THREATS];

// ---- Categories and rack counting (CNTRACKS) ---------------------------------

extern int16_t categories[MAX_CATEGORIES];            // signatures; 0 (all racks) first
extern int16_t category_limit_array[MAX_CATEGORIES];  // the racks of each
extern int16_t q_categories;
// Slots of the tile kinds unseen exactly once.
extern uint16_t distinct_solos;
extern int16_t unseen_count;
// Room for the category lists, in int16 entries of the node pool; tests
// lower it.
extern int32_t category_space;

void enumerate_category_setup(const int8_t* unseen, char* distinct);
// The seven-tile racks from the unseen tiles (unseen: count by kind) that
// hold the tiles of signature.
int16_t enumerate_category(const int8_t* unseen, int16_t signature);
// Its step: racks whose places left are filled from the kinds of `kinds`
// (at least need[c] copies of each) and from catchAll other tiles.
int32_t category_loop(const char* kinds, const int8_t* need, const int8_t* unseen, int16_t places,
                      int16_t catchAll);
int16_t add_category(int16_t signature);  // its index, counted when new
void add_categories(threat_struct* list);
// The all-racks category, those of the power tiles and those of both lists.
void calc_categories(threat_struct* primary, threat_struct* setups);
// Each threat of the list gets the categories (from index 1) that its own
// signature contains.
void calc_subcategories(threat_struct* list);

// ---- The analyzer (LATEANAL) -------------------------------------------------

// Rates every move of rack (pro_rack or opp_rack) by its expected outcome
// over the opponent's possible racks and ranks them into bestyet by score +
// position (rack_leave 0). take_your_time: refine every candidate with the
// threats it sets up, else only those that could lead. The board, both racks
// and passturn are as before; tray holds rack's counts.
move_struct* late_analyzer(char* rack, int16_t take_your_time);

void scan_big_moves(move_struct* m);
void save_big_moves(move_struct* m);
void setup_big_moves(move_struct* m);
// The recorded threat of threats with m's start square, tiles laid and
// power-tile counts, or null; one of lower value than `value` moves up to
// its place by value and takes it. *before (when given) gets its value as
// it was found.
nd_threat_struct* replaced_move(nd_threat_struct* threats, int32_t value, const move_struct* m,
                                const int8_t* power, int32_t* before = nullptr);
uint16_t compute_weight(const move_struct* m, int16_t identifier);
int32_t compute_rack_values();
threat_struct* make_threat_list(nd_threat_struct* array);
void make_usage_count(move_struct* m);
// The exchange best_exchange proposed for the mover's rack (the leave tables
// set up for it), turned so that a q goes with it and, when the q goes, a u
// stays; its mask follows the tiles kept and its tiles stand in `tiles` order.
void fix_exchange(move_struct* m);
void rate_blocking(move_struct* m);

// ---- Continuation values (LATEANAL) ------------------------------------------

// By tiles in the bag.
extern const int16_t moving_q_pre_endgame_timing[10];
extern const int16_t not_moving_q_pre_endgame_timing[10];
// [the mover's tiles after his draw][the opponent's], once the bag is empty.
extern const int16_t moving_BLANK_timing[8][8];
extern const int16_t no_q_timing[8][8];
extern const int16_t moving_q_timing[8][8];
extern const int16_t not_moving_q_timing[8][8];
extern const int16_t moving_qu_timing[8][8];

// The value of the mover playing m (its tiles_played and usage_count set)
// and the opponent answering with h; sets m's rack_leave to 0.
int32_t eval_continuation(move_struct* m, const nd_threat_struct* h);

// Back to the load-time state.
void reset_late_analyzer_state();
