// The pre-endgame analyzer: the threats the unseen tiles allow and the racks
// that allow each, the rating of every candidate against them, and the value
// of one line of play (a candidate and one reply) with the few tiles left.
#include "kivra/lateanal.h"

#include <cstring>

#include "kivra/endgen.h"  // make_block, threat_blocked, blocking_init
#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/patterns.h"
#include "kivra/score.h"
#include "kivra/score_leave.h"
#include "kivra/searcher.h"
#include "kivra/topten.h"

#define KIVRA_MODULE "LATEANAL"

int16_t valuations[128];
int16_t qu_value;
int32_t max_tile_value;
int16_t unscount;
// Room for the 16 unseen tiles late_analyzer accepts and the closing zero; the same limit lets a
// set of them fit a 16-bit leave mask.
char unseen_tiles[17];
char uns_tiles[28];
int8_t unseen_tray[128];
int16_t q_is_unseen;
int16_t per_tile;
int32_t qracks;
int32_t using_n_tiles[8];
int16_t bag_tile_count;
int16_t my_tile_count;
int16_t his_tile_count;
int32_t residual_score;
int32_t worst_worst_score;
int32_t residual_future[8][2];
threat_struct* primary_threat_array;
threat_struct* setup_array;
threat_struct* weakest_threat;
// These four names are ranks, not letters: late_analyzer puts the unseen kind with the largest key
// in q_tile and the next ones in z_tile, j_tile and x_tile. 0 means that no kind holds the rank.
int16_t q_tile;
int16_t z_tile;
int16_t j_tile;
int16_t x_tile;
nd_threat_struct* threat_moves;
nd_threat_struct primary_threats[MAX_THREATS];
nd_threat_struct setup_threats[MAX_THREATS];

// Indexed by the tiles left in the bag once the mover and the opponent have drawn. With at most 16
// unseen tiles and seven of them on the opponent's rack, that is 9 at most. Values are from the
// mover's side, so holding the q costs and seeing it elsewhere gains.
const int16_t moving_q_pre_endgame_timing[10] = {0,     -2000, -2200, -2400, -2200,
                                                 -2000, -1900, -1800, -1900, 0};
const int16_t not_moving_q_pre_endgame_timing[10] = {0,    4000, 3800, 3600, 3800,
                                                     4000, 4100, 4200, 4100, 4000};

// The two-way tables serve when the bag has run out: the row is the number of tiles the mover
// holds, the column the opponent's. A mover below seven found the bag too small, so the opponent
// drew nothing after the reply and is below seven as well; column 7 is therefore filled in row 7
// alone.
const int16_t moving_BLANK_timing[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 750, 750, 750, 750, 750, 750, 0},
    {0, 750, 800, 900, 950, 1000, 1050, 0},
    {0, 750, 850, 1053, 1169, 1305, 1450, 0},
    {0, 750, 900, 1086, 1277, 1349, 1573, 0},
    {0, 800, 950, 1168, 1339, 1395, 1650, 0},
    {0, 850, 1000, 1268, 1394, 1424, 1704, 0},
    {0, 1719, 1969, 2083, 2231, 2346, 2447, 2776},
};
const int16_t no_q_timing[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 916, 1150, 1349, 1595, 1757, 1922, 0},
    {0, 1079, 1198, 1446, 1705, 2008, 2072, 0},
    {0, 1131, 1236, 1488, 1778, 2072, 2122, 0},
    {0, 1122, 1312, 1624, 1912, 2082, 2172, 0},
    {0, 1233, 1368, 1693, 2016, 2100, 2222, 0},
    {0, 1656, 1581, 1829, 2064, 2150, 2275, 0},
    {0, 2014, 2108, 2293, 2306, 2356, 2378, 2400},
};
const int16_t moving_q_timing[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, -2418, -2968, -3518, -4068, -4618, -5168, 0},
    {0, -1900, -2450, -3000, -3550, -4100, -4650, 0},
    {0, -1700, -2250, -2800, -3350, -3900, -4450, 0},
    {0, -1400, -1950, -2300, -3050, -3600, -4150, 0},
    {0, -1000, -1550, -1900, -2650, -3200, -3725, 0},
    {0, -500, -1050, -1400, -2150, -2700, -3250, 0},
    {0, 100, -450, -800, -1550, -2100, -2650, -3200},
};
const int16_t not_moving_q_timing[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2409, 2834, 3241, 3599, 3600, 3800, 0},
    {0, 3230, 3178, 3288, 3520, 3763, 3925, 0},
    {0, 4129, 3673, 3592, 3692, 3730, 3930, 0},
    {0, 4909, 4417, 4012, 3731, 3735, 4312, 0},
    {0, 6043, 5495, 4907, 4586, 4473, 4150, 0},
    {0, 7358, 6584, 5750, 5146, 4521, 4462, 0},
    {0, 8495, 7605, 7227, 5816, 5079, 4533, 4245},
};
const int16_t moving_qu_timing[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, -1119, -1170, -1287, -1687, -1250, 0, 0},
    {0, -1325, -672, -481, -200, 200, 0, 0},
    {0, -584, -219, -50, 0, 1350, 0, 0},
    {0, 450, 822, 891, 442, 1475, 0, 0},
    {0, 775, 1177, 1630, 862, 1483, 2875, 0},
    {0, 2270, 1571, 2056, 1839, 1824, 1625, 1183},
};

namespace {

// The order the power tiles are ranked in before the unseen counts and
// the tile values weigh in.
const char kPowerOrder[] = "?stronleaiudgmpbchfywvkxjzq";

// Per start column, the entry replaced_move last found or placed there; a
// hint only, checked before it is used.
int16_t last[17];

inline int idx(char c) { return static_cast<unsigned char>(c); }

template <typename T>
T least(T a, T b) {
    return a < b ? a : b;
}
template <typename T>
T most(T a, T b) {
    return a > b ? a : b;
}

// -1 makes replaced_move search from the top. This is needed whenever threat_moves is pointed at
// another list or refilled.
void forget_last() {
    for (int16_t& l : last)
        l = -1;
}

// The slots of the unseen tiles a move of the generator lays: the ones its
// leave mask clears.
uint16_t tile_slots(const move_struct* m) {
    // With 10 unseen tiles the valid slots are 0x3FF; a leave mask of 0x3F6 then gives 0x009,
    // slots 0 and 3. Sixteen tiles are handled apart so that the result covers the whole 16-bit
    // mask.
    const uint32_t all = unscount >= 16 ? 0xFFFFu : (1u << unscount) - 1;
    return static_cast<uint16_t>(~static_cast<uint16_t>(m->mask) & all);
}

// Copies of the power tiles the move being scored lays (a blank counts as
// none), in the order of the played_ fields.
void power_counts(int8_t* power) {
    // A rank without a kind counts as 0 in every move, so it does not keep two moves apart in
    // same_power.
    power[0] = static_cast<int8_t>(j_tile ? usage_count[j_tile] : 0);
    power[1] = static_cast<int8_t>(q_tile ? usage_count[q_tile] : 0);
    power[2] = static_cast<int8_t>(x_tile ? usage_count[x_tile] : 0);
    power[3] = static_cast<int8_t>(z_tile ? usage_count[z_tile] : 0);
}

bool same_power(const nd_threat_struct& t, const int8_t* power) {
    return t.played_j == power[0] && t.played_q == power[1] && t.played_x == power[2] &&
           t.played_z == power[3];
}

void set_power(nd_threat_struct* t, const int8_t* power) {
    t->played_j = power[0];
    t->played_q = power[1];
    t->played_x = power[2];
    t->played_z = power[3];
}

// The reply plus what the opponent can expect from the tiles left, plus
// the q burden.
int32_t threat_value(const move_struct* m, int32_t rackValues) {
    // The handlers turn away moves of more than seven tiles and there are at least 8 unseen, so
    // rem is at least 1. With 12 unseen and 4 played, rem is 8 and d is 5: tiles left worth 4000
    // in sum add 5 * 4000 / 8 = 2500, and a per_tile of -100 takes off 400.
    const int32_t rem = unscount - tiles_played;
    const int32_t d = most<int32_t>(1, least<int32_t>(7, rem - 3));
    return m->score + d * rackValues / rem + tiles_played * per_tile;
}

// A reply of seven tiles: its score and twice the face value of what the
// opponent leaves unseen, which the mover is left holding.
int32_t out_value(const move_struct* m) {
    // Reads usage_count and tiles_played, so it must be called while they still describe m, that
    // is, from within the generation handler.
    if (tiles_played != 7)
        return 0;
    int32_t left = 0;
    for (const char* p = uns_tiles; *p; ++p)
        left += (unseen_tray[idx(*p)] - usage_count[idx(*p)]) * valueof[idx(*p)];
    return m->score + 2 * left;
}

// The entry of threat_moves with the identifier, or threat_moves + qmoves.
nd_threat_struct* entry_of(int16_t identifier) {
    // seen_rack_array stores identifiers and not list positions, because inserting and raising
    // entries shifts them about. The search finds where the entry stands now.
    nd_threat_struct* q = threat_moves;
    while (q < threat_moves + qmoves && q->move.position != identifier)
        ++q;
    return q;
}

// The entry takes the move and what goes with it; it keeps its identifier.
void take_move(nd_threat_struct* q, const move_struct* m, int32_t rackValues, const int8_t* power) {
    // Copying the move would overwrite position, which holds the identifier; keys already stored
    // in seen_rack_array would then lead to the wrong threat.
    const int32_t identifier = q->move.position;
    q->move = *m;
    q->move.position = identifier;
    // Despite its name the field takes the sum over the tiles left, not a mean; eval_continuation
    // divides it by their number.
    q->mean_tile_value = static_cast<int16_t>(rackValues);
    q->tiles_played = static_cast<int8_t>(tiles_played);
    set_power(q, power);
}

// A new entry before the first of lower value; with the list full the last
// falls out and lends its identifier.
nd_threat_struct* insert_threat(int32_t value) {
    // Equal values stay ahead of the new one. When the list is full the value must exceed the last
    // entry's, which the callers check against residual_score; otherwise slot would point past the
    // end.
    int16_t slot = 0;
    while (slot < qmoves && threat_moves[slot].threat.score >= value)
        ++slot;
    int32_t identifier = 0;
    if (qmoves == MAX_THREATS) {
        identifier = threat_moves[MAX_THREATS - 1].move.position;
        std::memmove(static_cast<void*>(&threat_moves[slot + 1]), &threat_moves[slot],
                     (MAX_THREATS - 1 - slot) * sizeof(nd_threat_struct));
    } else {
        std::memmove(static_cast<void*>(&threat_moves[slot + 1]), &threat_moves[slot],
                     (qmoves - slot) * sizeof(nd_threat_struct));
        ++qmoves;
    }
    nd_threat_struct* q = &threat_moves[slot];
    *q = nd_threat_struct{};
    q->threat.score = value;
    q->move.position = identifier;
    // -1 sets all the slot bits, so the first AND with tile_slots leaves exactly the slots of that
    // move.
    q->category = -1;
    return q;
}

// The first empty square of the threat's word with an occupied neighbour: the
// anchor its replies are generated from.
void mark_anchor(const move_struct& m, uint16_t* anchors) {
    const int16_t k = m.row;
    int16_t j = m.column;
    KIVRA_ASSERT(k);
    KIVRA_ASSERT(j);
    for (const char* p = m.word; *p; ++p, ++j) {
        KIVRA_ASSERT(j < 16);
        if (board[k][j])
            continue;
        // Rows 15 and 16 are adjacent in the array but do not count as neighbours, so the look
        // upward is left out in row 16 and the look downward in row 15.
        if (board[k][j - 1] || board[k][j + 1] || (k != 16 && board[k - 1][j]) ||
            (k != 15 && board[k + 1][j])) {
            anchors[k] = static_cast<uint16_t>(anchors[k] | 1u << j);
            return;
        }
    }
}

threat_struct* last_of(threat_struct* list) {
    while (list && list->next)
        list = list->next;
    return list;
}

}  // namespace

// ---- Threat collection ---------------------------------------------------------

int32_t compute_rack_values() {
    // Adds up what the unseen tiles are worth after the move in usage_count. uns_tiles has to name
    // a kind once, since the factor already covers its remaining copies.
    int32_t sum = 0;
    for (const char* p = uns_tiles; *p; ++p)
        sum += (unseen_tray[idx(*p)] - usage_count[idx(*p)]) * valuations[idx(*p)];
    return sum;
}

uint16_t compute_weight(const move_struct* m, int16_t identifier) {
    int32_t weight = 0;
    // The weight counts the ways to draw the tiles this move lays. The other tiles of the rack are
    // left to make_threat_list, which multiplies by using_n_tiles.
    const int blanks = usage_count[BLANK];
    if (m->score > 5000 && unseen_tray[BLANK] > blanks) {
        // A rack with a blank in place of a cheap tile plays the same move
        // for nearly the same score.
        for (int c = 'a'; c <= 'z'; ++c) {
            const int used = usage_count[c];
            if (!used || valueof[c] >= 800)
                continue;
            const auto key = static_cast<uint16_t>(
                (static_cast<uint16_t>(m->mask) | static_cast<uint16_t>(~masks[c][used - 1])) &
                static_cast<uint16_t>(masks[BLANK][blanks]));
            // The mark keeps one blank rack from being counted twice for the same threat, and it
            // also makes save_big_moves pass over that rack when the generator reaches it.
            // Identifiers must fit in an int8_t, with -1 kept for an unmarked key.
            if (seen_rack_array[key] == identifier)
                continue;
            seen_rack_array[key] = static_cast<int8_t>(identifier);
            weight += used;
        }
    }
    // Choosing 2 of 3 unseen copies of one letter and 1 of 2 of another gives 3 * 2 = 6 ways.
    int32_t ways = 1;
    for (const char* t = tiles; *t; ++t)
        if (usage_count[idx(*t)])
            ways *= pascals_triangle[unseen_tray[idx(*t)]][usage_count[idx(*t)]];
    weight += ways;
    KIVRA_ASSERT(weight);
    return static_cast<uint16_t>(least<int32_t>(weight, UINT16_MAX));
}

nd_threat_struct* replaced_move(nd_threat_struct* threats, int32_t value, const move_struct* m,
                                const int8_t* power, int32_t* before) {
    // Two moves are the same threat when they start on the same square, lay equally many tiles and
    // use the same power tiles, whatever the word.
    auto matches = [&](const nd_threat_struct& t) {
        return t.move.row == m->row && t.move.column == m->column &&
               t.tiles_played == tiles_played && same_power(t, power);
    };
    const int column = m->column & 15;
    // The remembered place may be out of date, since insertions shift the list; it is tested like
    // any other entry before use.
    int16_t k = last[column];
    if (k < 0 || k >= qmoves || !matches(threats[k])) {
        k = 0;
        while (k < qmoves && !matches(threats[k]))
            ++k;
        if (k == qmoves)
            return nullptr;
    }
    // Stored before the score is raised, so that the caller can tell whether the new move beats
    // the one the entry holds.
    if (before)
        *before = threats[k].threat.score;
    // Raising the score moves the entry up past those of strictly lower value, which keeps the
    // list in falling order. Pointers into the list taken earlier may then refer to another
    // threat; use the one returned.
    if (threats[k].threat.score < value) {
        const nd_threat_struct moving = threats[k];
        while (k > 0 && threats[k - 1].threat.score < value) {
            threats[k] = threats[k - 1];
            --k;
        }
        threats[k] = moving;
        threats[k].threat.score = value;
    }
    last[column] = k;
    return &threats[k];
}

void scan_big_moves(move_struct* m) {
    if (tiles_played > 7)
        return;
    const bool full = qmoves == MAX_THREATS;
    // A cheap first test: max_tile_value stands for the most the tiles left could add, so a
    // hopeless move is dropped before the loop over the unseen kinds.
    if (full && m->score + max_tile_value <= residual_score)
        return;
    const int32_t rackValues = compute_rack_values();
    const int32_t score = threat_value(m, rackValues);
    if (full && score <= residual_score)
        return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
    KIVRA_ASSERT(qmoves EQ 0 AND residual_score EQ -INFINITYL OR residual_score EQ threat_moves[qmoves - 1].threat.score);
#pragma GCC diagnostic pop
    int8_t power[4];
    power_counts(power);
    int32_t before = 0;
    nd_threat_struct* q = replaced_move(threat_moves, score, m, power, &before);
    // The entry already holds a reply at least as good. Otherwise replaced_move has raised its
    // score, and the move itself is exchanged below.
    if (q && before >= score)
        return;
    if (!q) {
        q = insert_threat(score);
        last[m->column & 15] = static_cast<int16_t>(q - threat_moves);
    }
    q->threat.score = score;
    take_move(q, m, rackValues, power);
    q->out_score = out_value(m);
    // The last entry sets the threshold for the next move. It is kept current while the list is
    // still filling, as the assertion above expects.
    residual_score = threat_moves[qmoves - 1].threat.score;
}

void save_big_moves(move_struct* m) {
    // The second pass adds no entries. It visits the moves through the marked anchors and gathers,
    // for the threats scan_big_moves kept, how many draws allow them and which tiles they share.
    if (tiles_played > 7)
        return;
    const bool full = qmoves == MAX_THREATS;
    if (full && m->score + max_tile_value <= residual_score)
        return;
    const int32_t score = threat_value(m, compute_rack_values());
    if (full && score <= residual_score)
        return;
    int8_t power[4];
    power_counts(power);
    const auto key = static_cast<uint16_t>(m->mask);
    // The leave mask names the tiles laid. If it is already marked for this threat, the same tiles
    // merely form another word there, and counting them again would inflate the weight.
    if (seen_rack_array[key] >= 0) {
        nd_threat_struct* q = entry_of(seen_rack_array[key]);
        if (q < threat_moves + qmoves && q->move.row == m->row && q->move.column == m->column &&
            same_power(*q, power)) {
            KIVRA_ASSERT(q->tiles_played EQ tiles_played);
            KIVRA_ASSERT(score <= q->threat.score);
            return;
        }
    }
    nd_threat_struct* q = replaced_move(threat_moves, score, m, power);
    if (!q)
        return;
    const auto identifier = static_cast<int16_t>(q->move.position);
    q->weight = static_cast<uint16_t>(
        least<int32_t>(q->weight + compute_weight(m, identifier), UINT16_MAX));
    // Keeps the slots common to all moves counted for the threat: a move laying slots 0 and 3
    // followed by one laying 3 and 5 leaves slot 3, the tile the opponent must hold.
    q->category = static_cast<int16_t>(q->category & tile_slots(m));
    seen_rack_array[key] = static_cast<int8_t>(identifier);
    KIVRA_ASSERT(score <= q->threat.score);
}

void setup_big_moves(move_struct* m) {
    // Does the work of both primary passes in one, for a single candidate. late_analyzer hands it
    // a list already full of placeholders at the threshold score; they have row 0, match no
    // placement, and fall off the end as real threats come in.
    KIVRA_ASSERT(qmoves EQ MAX_THREATS);
    if (tiles_played > 7)
        return;
    if (m->score + max_tile_value <= residual_score)
        return;
    const int32_t rackValues = compute_rack_values();
    const int32_t score = threat_value(m, rackValues);
    if (score <= residual_score)
        return;
    int8_t power[4];
    power_counts(power);
    const auto key = static_cast<uint16_t>(m->mask);
    const int16_t count = seen_rack_array[key];
    if (count >= 0) {
        KIVRA_ASSERT(count < qmoves AND count >= 0);
        nd_threat_struct* q = entry_of(count);
        KIVRA_ASSERT(q < threat_moves + qmoves);
        // An identifier passes to a new entry when its old one falls out, so a key marked earlier
        // may now lead to a different threat. The square and the power tiles settle it.
        if (q->move.row == m->row && q->move.column == m->column && same_power(*q, power)) {
            if (score > q->threat.score) {
                q->threat.score = score;
                take_move(q, m, rackValues, power);
                q->out_score = most(q->out_score, out_value(m));
            }
            residual_score = threat_moves[qmoves - 1].threat.score;
            return;
        }
    }
    int32_t before = 0;
    nd_threat_struct* q = replaced_move(threat_moves, score, m, power, &before);
    if (q) {
        q->out_score = most(q->out_score, out_value(m));
        // The entry was raised by replaced_move; its move has to follow, so that the word and the
        // score used for the continuation belong together.
        if (before <= score)
            take_move(q, m, rackValues, power);
        q->weight = static_cast<uint16_t>(least<int32_t>(
            q->weight + compute_weight(m, static_cast<int16_t>(q->move.position)), UINT16_MAX));
        q->category = static_cast<int16_t>(q->category & tile_slots(m));
    } else {
        q = insert_threat(score);
        take_move(q, m, rackValues, power);
        q->out_score = out_value(m);
        q->category = static_cast<int16_t>(tile_slots(m));
        q->weight = compute_weight(m, static_cast<int16_t>(q->move.position));
    }
    seen_rack_array[key] = static_cast<int8_t>(q->move.position);
    residual_score = threat_moves[qmoves - 1].threat.score;
}

threat_struct* make_threat_list(nd_threat_struct* array) {
    // Reads the list length from qmoves, and the rack counts from qracks and using_n_tiles, so
    // these must be set for this list before the call. Returns the head of a linked list that
    // lives inside the array itself.
    const int16_t count = qmoves;
    if (count <= 0)
        return nullptr;
    for (int16_t i = 0; i < count; ++i) {
        nd_threat_struct e = array[i];
        e.threat.out = 0;
        e.threat.mask = 0;
        e.threat.row = e.move.row;
        e.threat.column = e.move.column;
        e.threat.length = static_cast<int8_t>(strnlen(e.move.word, sizeof e.move.word));
        // A product of up to C(16, 7) x C(7, t): in 32 bits, then no more
        // than the racks there are.
        e.weight = static_cast<uint16_t>(
            least<int32_t>(int32_t{e.weight} * using_n_tiles[e.tiles_played], qracks));
        int32_t positional;
        if (e.move.row != 0) {
            char r[17];
            std::strcpy(r, unseen_tiles);
            // The threat is laid on the board just long enough to judge the position it leaves.
            // tray is given the unseen tiles here, so a caller that goes on with the mover's rack
            // has to call make_tray again.
            make_tray(r);
            make_move(&e.move, r);
            positional = positional_pattern_match(nullptr, nullptr, 1);
            unmake_move(r);
        } else {
            // An entry that was never filled lays nothing.
            positional = positional_pattern_match(nullptr, nullptr, 1);
        }
        // A position bad for the opponent is marked down further: -200 becomes -500.
        if (positional < 0)
            positional -= 300;
        // From here on rack_leave of a threat means this positional value, which eval_continuation
        // reads as P.
        e.move.rack_leave = positional;
        e.threat.score += positional;
        int16_t j = i;
        while (j > 0 && array[j - 1].threat.score < e.threat.score) {
            array[j] = array[j - 1];
            --j;
        }
        array[j] = e;
    }
    // The links are set after the sort, because sorting moves entries and would leave earlier
    // pointers on the wrong ones. The q burden took part in the order and is now taken out of the
    // score.
    for (int16_t i = 0; i < count; ++i) {
        nd_threat_struct& e = array[i];
        e.threat.score -= e.tiles_played * per_tile;
        e.threat.next = i + 1 < count ? &array[i + 1].threat : nullptr;
        e.threat.index = static_cast<uint8_t>(i);
    }
    return &array[0].threat;
}

// ---- Rating ------------------------------------------------------------------

// The exchange best_exchange proposes, turned so that a q goes with it and,
// when the q goes, the u stays; the mask follows the tiles kept.
void fix_exchange(move_struct* m) {
    char given[17];
    Strncpy0(given, m->word, sizeof given);
    size_t n = std::strlen(given);
    if (tray['q'] > 0 && !std::strchr(given, 'q')) {
        given[n++] = 'q';
        given[n] = 0;
    } else if (std::strchr(given, 'q')) {
        // The last tile is moved into the place of the u and the string shortened: "quz" becomes
        // "qz".
        if (char* u = std::strchr(given, 'u')) {
            *u = given[n - 1];
            given[--n] = 0;
        }
    }
    // Kept: the rack less the tiles given, both in `tiles` order.
    int8_t counts[128] = {};
    for (const char* p = given; *p; ++p)
        ++counts[idx(*p)];
    char kept[17];
    char* k = kept;
    int8_t left[128];
    std::memcpy(left, counts, sizeof left);
    // A given tile cancels one copy on the rack, so duplicates are handled by number: giving one
    // of two e's keeps the other.
    for (const char* p = rack; *p; ++p)
        if (left[idx(*p)] > 0)
            --left[idx(*p)];
        else
            *k++ = *p;
    *k = 0;
    m->mask = rack_to_mask(rack, kept);
    char* w = m->word;
    for (const char* t = tiles; *t; ++t)
        for (int i = counts[idx(*t)]; i > 0; --i)
            *w++ = *t;
    *w = 0;
}

void make_usage_count(move_struct* m) {
    // Rebuilds the globals that scoring leaves behind for a generated move: usage_count,
    // tiles_played and covers_tws. rate_blocking and eval_continuation read them. tray must hold
    // the mover's rack at this point.
    std::memset(usage_count, 0, sizeof usage_count);
    tiles_played = 0;
    auto use = [](int c) {
        // The real letter is used up first and the blank fills in after that: with one e on the
        // rack, a word laying two takes the e and the blank.
        if (usage_count[c] < tray[c]) {
            ++usage_count[c];
        } else {
            KIVRA_ASSERT(usage_count[BLANK] < tray[BLANK]);
            ++usage_count[BLANK];
        }
        ++tiles_played;
    };
    if (m->row == 0) {
        for (const char* p = m->word; *p; ++p)
            use(idx(*p));
        covers_tws = 0;
        return;
    }
    // The scorer's flag, for this move: a candidate re-rated after other
    // moves were scored.
    int32_t w = 1;
    for (int t = 0; m->word[t] && m->column + t <= 15; ++t)
        if (!board[m->row][m->column + t]) {
            use(idx(m->word[t]));
            w *= word_multiplier[m->row][m->column + t];
        }
    // The product covers only squares filled by this move. One triple-word square gives 3 and two
    // give 9, while plain and double squares alone give 1, 2 or 4.
    covers_tws = (w == 3 || w == 9) ? 1 : 0;
}

void rate_blocking(move_struct* m) {
    int64_t v = 0;
    blocking_init();
    // budget[0] counts the opponent racks not yet assigned to a reply, and the other entries limit
    // the racks within a category. Threats are taken strongest first, so a rack goes to the best
    // reply it allows. With 3432 racks open, a threat of weight 720 leaves 2712, and a next one of
    // weight 3000 gets no more than those 2712.
    int16_t budget[MAX_CATEGORIES];
    std::memcpy(budget, category_limit_array, q_categories * sizeof budget[0]);
    int32_t worst = residual_score;
    threat_struct* p = primary_threat_array;
    threat_struct* s = setup_array;
    while (budget[0] > 0) {
        nd_threat_struct* h;
        if (p && (!s || p->score > s->score)) {
            h = nd_of(p);
            p = p->next;
            // A threat the candidate blocks takes nothing from the budget, so its racks pass to
            // weaker threats further down.
            if (threat_blocked(&h->threat, m))
                continue;
        } else if (s) {
            h = nd_of(s);
            s = s->next;
            // The set-up threat stands for the primary one at its square.
            if (p && p->row == h->threat.row && p->column == h->threat.column &&
                p->length == h->threat.length)
                p = p->next;
            // The set-up list is in falling order, so the first entry no better than
            // residual_score ends it and the primary threats carry on alone.
            if (h->threat.score <= residual_score) {
                s = nullptr;
                continue;
            }
        } else {
            break;
        }
        int32_t n = least<int32_t>(h->weight, budget[0]);
        // The category list ends with 0, which cannot be confused with a category because index 0
        // is the overall budget.
        for (const int16_t* c = h->category_ptr; c && *c; ++c)
            n = least<int32_t>(n, budget[*c]);
        if (n <= 0)
            continue;
        budget[0] = static_cast<int16_t>(budget[0] - n);
        for (const int16_t* c = h->category_ptr; c && *c; ++c)
            budget[*c] = static_cast<int16_t>(budget[*c] - n);
        v += int64_t{n} * eval_continuation(m, h);
        worst = h->threat.score;
    }
    // The leave value itself: eval_continuation has zeroed rack_leave.
    const int32_t leave = evaluation[m->mask & 127];
    // Racks that allow none of the listed threats are valued through the weakest one, plus 300.
    // The result is kept without the candidate's leave so that others playing as many tiles can
    // share it: 1500 with a leave of 400 is stored as 1400, and a candidate with a leave of 900
    // then gets 2300.
    if (budget[0] > 0) {
        int32_t& future =
            residual_future[least<int16_t>(tiles_played, 7)][usage_count['q'] > 0 ? 1 : 0];
        if (future == INFINITYL)
            future = eval_continuation(m, nd_of(weakest_threat)) + 300 - leave;
        v += int64_t{budget[0]} * (future + leave);
    }
    // The ranking total is score plus the expected value, whether or not a
    // threat was valued for this move.
    m->rack_leave = 0;
    // position changes its meaning here: it now carries the expected value averaged over the
    // possible racks, and the candidate's total is score plus position.
    m->position = static_cast<int32_t>(v / qracks);
    // late_analyzer uses this minimum as the threshold for set-up threats, since weaker replies
    // were not reached for the candidates rated.
    worst_worst_score = least(worst_worst_score, worst);
    top_ten(m);
}

// ---- Continuation values -------------------------------------------------------

int32_t eval_continuation(move_struct* m, const nd_threat_struct* h) {
    m->rack_leave = 0;
    // L is the leave, S the reply's score, P its positional value, T its tiles and M the summed
    // worth of the tiles it leaves. What helps the mover is added, and what helps the opponent is
    // subtracted.
    const int32_t L = evaluation[m->mask & 127];
    const int32_t S = h->move.score, P = h->move.rack_leave, T = h->tiles_played,
                  M = h->mean_tile_value;
    const int32_t n = unscount, tp = tiles_played;
    const int32_t vq = valuations['q'];
    const bool qFree = q_is_unseen && !h->played_q;  // the q stays with the opponent or in the bag
    const bool keepsQ = tray['q'] > usage_count['q'];
    const bool keepsU = tray['u'] > usage_count['u'];
    const bool keepsBlank = tray[BLANK] > usage_count[BLANK];
    // bag, declared below, is a reference to the global count, and the three counts are changed
    // while the draws are played through. They must be restored at the end, or the next call would
    // start with too small a bag.
    const int16_t savedBag = bag_tile_count, savedMy = my_tile_count, savedHis = his_tile_count;
    KIVRA_ASSERT(bag_tile_count < LENGTH(no_q_pre_endgame_timing));
    const int16_t* const moving = moving_q_pre_endgame_timing;
    const int16_t* const notMoving = not_moving_q_pre_endgame_timing;
    int32_t v;
    int16_t& bag = bag_tile_count;

    if (m->row == 0) {
        // An exchange or a pass: the mover's tiles go back, so the bag
        // holds as many as before for the opponent.
        v = L - S - P;
        // The opponent draws what the bag can give, and his rack shrinks by the rest: a reply of 6
        // with 5 in the bag draws 5 and leaves him with 6.
        const auto hd = static_cast<int16_t>(least<int32_t>(T, bag));
        bag = static_cast<int16_t>(bag - hd);
        his_tile_count = static_cast<int16_t>(his_tile_count - (T - hd));
        const int32_t his = his_tile_count;
        int32_t x = 0;
        for (const char* t = tiles; *t; ++t)
            if (*t != 'q')
                x += usage_count[idx(*t)] * valuations[idx(*t)];
        int32_t mtv = M;
        if (qFree)
            mtv -= vq;
        const int32_t rem = n - T;
        // The first part charges the mover for enriching the bag: x is the worth of the tiles
        // handed back, compared with as many average unseen ones. For a pass both are 0.
        v -= hd * (x - tp * mtv / rem) / (n - 7) + his * mtv / rem;
        if (usage_count['q'] > 0) {
            const int32_t A = bag ? notMoving[bag] : not_moving_q_timing[7][7];
            const int32_t B = bag ? no_q_pre_endgame_timing[bag] : no_q_timing[7][7];
            // Weighs the opponent drawing the q against his not drawing it. With 14 unseen and a
            // reply of 3 he draws 3, so A counts 3 parts and B 8 parts of 11.
            const int32_t t = hd * A + (n - T - hd) * B;
            v += t / (n - T);
        } else if (qFree) {
            if (n > 13) {
                // Starts again from the leave alone, because the sums below bring in the reply's
                // score and the tile values case by case.
                v = L;
                int32_t t = -S + moving[bag] + (keepsU ? qu_value : 0);
                const int32_t k = mtv * 7 / (n + tp - 1);
                t = tp * (t - k);
                const int32_t e = k - vq / n;
                const int32_t w = S + mtv * 6 / (n + tp - 1) - notMoving[bag];
                // If the q is already on the opponent's rack he has two courses: e leaves out the
                // reply's score and w includes it. The larger is charged to the mover.
                t -= (7 - hd) * most(e, w);
                t += hd * (notMoving[bag] - S - k);
                v += t / (tp + 7);
            } else {
                // The q comes to the mover in tp parts and stays away from him in 7: after
                // exchanging 3 tiles the two timings are mixed 3 to 7. A pass draws nothing, so
                // the second timing counts alone.
                const int32_t t = tp * (moving[bag] + (keepsU ? qu_value : 0)) + 7 * notMoving[bag];
                v += t / (tp + 7);
            }
        } else {
            v += keepsQ ? moving[bag] : no_q_pre_endgame_timing[bag];
        }
    } else if (T == 7 && tp >= n - 7) {
        // The candidate empties the bag and the reply goes out with seven.
        v = (L >> 7) - (h->out_score + 2 * mask_tile_sum[m->mask & 127]);
    } else {
        v = L;
        if (P != 0 && !covers_tws)
            v -= P;
        v -= S;
        // The mover draws before the opponent. With 3 in the bag, a candidate of 5 tiles draws 3
        // and leaves the mover with 5; a reply of 4 then draws nothing and leaves the opponent
        // with 3.
        const auto md = static_cast<int16_t>(least<int32_t>(tp, bag));
        bag = static_cast<int16_t>(bag - md);
        my_tile_count = static_cast<int16_t>(my_tile_count - (tp - md));
        if (bag == 0)
            v -= keepsBlank && my_tile_count == 7 ? 1200 : 300;
        const auto hd = static_cast<int16_t>(least<int32_t>(T, bag));
        bag = static_cast<int16_t>(bag - hd);
        his_tile_count = static_cast<int16_t>(his_tile_count - (T - hd));
        const int32_t my = my_tile_count, his = his_tile_count;
        int32_t mtv = M, rem = n - T;
        // Taking out the q does not bring rem to 0: a single tile left over would need 8 unseen
        // and a reply of seven, and there a placement goes into the branch above.
        if (qFree) {
            mtv -= vq;
            rem -= 1;
        }
        v -= his * mtv / rem;
        if (bag > 0) {
            if (qFree) {
                if (tp < n - 13) {
                    v = L;
                    int32_t t = -S + moving[bag] + (keepsU ? qu_value : 0);
                    const int32_t k = (M - vq) * 7 / (n - 1);
                    t = md * (t - k);
                    const int32_t e = k - vq / (bag + hd);
                    const int32_t w = S + (M - vq) * 6 / (n - 1) - notMoving[bag];
                    t -= (7 - hd) * most(e, w);
                    t += hd * (notMoving[bag] - S - k);
                    v += t / (md + 7);
                } else {
                    const int32_t t = md * (moving[bag] + (keepsU ? qu_value : 0)) +
                                      7 * notMoving[bag];
                    v += t / (md + 7);
                }
            } else {
                v += keepsQ ? moving[bag] : no_q_pre_endgame_timing[bag];
            }
        } else {
            // Taken off wherever a timing already allows for the blank, so that the blank is not
            // valued both there and in the leave.
            const int32_t blankValue = pattern_lookup(cBLANKString, nullptr);
            if (qFree) {
                const int32_t a = keepsU       ? moving_qu_timing[my][his]
                                  : keepsBlank ? moving_qu_timing[my][his] - blankValue
                                               : moving_q_timing[my][his];
                int32_t b = not_moving_q_timing[my][his];
                if (keepsBlank) {
                    b = b - blankValue + moving_BLANK_timing[my][his];
                    if (my == 7)
                        v += 1200;
                }
                // Mixes the two timings by the tiles the mover draws: with 2 drawn, a counts 2
                // parts and b 5 parts of 7.
                v += (md * a + 5 * b) / (md + 5);
            } else if (keepsQ) {
                v += keepsU       ? moving_qu_timing[my][his]
                     : keepsBlank ? moving_qu_timing[my][his] - blankValue
                                  : moving_q_timing[my][his];
            } else {
                v += no_q_timing[my][his];
                if (keepsBlank)
                    v += moving_BLANK_timing[my][his] - blankValue;
            }
        }
    }
    bag_tile_count = savedBag;
    my_tile_count = savedMy;
    his_tile_count = savedHis;
    return v;
}

// ---- The analyzer --------------------------------------------------------------

move_struct* late_analyzer(char* moverRack, int16_t take_your_time) {
    KIVRA_ASSERT(seen_rack_array AND tree);
    // 1. The unseen tiles and what each kind is worth to hold.
    make_tray(moverRack);
    unscount = make_unseen(unseen_tray);
    // Seven unseen tiles would mean an empty bag and a division by zero in per_tile; more than 16
    // would not fit the leave masks.
    KIVRA_ASSERT(unscount >= 8 AND unscount <= 16);
    qu_value = pattern_lookup(cQUString, nullptr);
    max_tile_value = 0;
    for (const char* t = tiles; *t; ++t) {
        const int c = idx(*t);
        const char one[2] = {*t, 0};
        const int32_t single = pattern_lookup(one, nullptr);
        int32_t v = single;
        if (unseen_tray[c] > 1) {
            const char two[3] = {*t, *t, 0};
            // Further copies are charged with the value of a pair, scaled to a rack of seven: 3
            // copies among 14 unseen with a pair value of -400 add 2 * 7 * -400 / 14 = -400.
            v += (unseen_tray[c] - 1) * 7 * pattern_lookup(two, nullptr) / unscount;
        }
        if (c == 'j')
            v -= 500;
        else if (c == 'q')
            v -= 3000;
        else if (c == 'z')
            v -= 1000;
        valuations[c] = static_cast<int16_t>(v);
        if (single > 0)
            max_tile_value += unseen_tray[c] * single;
    }

    // 2. The power tiles: the four unseen kinds of largest key.
    char order[sizeof kPowerOrder];
    std::memcpy(order, kPowerOrder, sizeof order);
    auto key = [](char c) {
        // The tile value dominates and a higher unseen count lowers the key, while the place in
        // kPowerOrder separates near equals. A tile of value 1000 at place 26 with one copy unseen
        // gets 26 + 10000 - 30 = 9996.
        return static_cast<int32_t>(std::strchr(kPowerOrder, c) - kPowerOrder) +
               10 * valueof[idx(c)] - 30 * unseen_tray[idx(c)];
    };
    const int kinds = static_cast<int>(sizeof kPowerOrder - 1);
    for (int i = 0; i < kinds; ++i)
        for (int j = i + 1; j < kinds; ++j)
            if (key(order[j]) < key(order[i])) {
                const char swap = order[i];
                order[i] = order[j];
                order[j] = swap;
            }
    q_tile = z_tile = j_tile = x_tile = 0;
    for (const char* p = order; *p; ++p)
        if (unseen_tray[idx(*p)] > 0) {
            // The kinds come in rising order, so passing them down the four ranks leaves the
            // largest key in q_tile at the end.
            x_tile = j_tile;
            j_tile = z_tile;
            z_tile = q_tile;
            q_tile = *p;
        }
    // With fewer than four kinds unseen the last power tiles stay 0.
    if (unscount > 10 && (!z_tile || valueof[z_tile] < valueof['b']))
        z_tile = j_tile = x_tile = 0;
    if (unscount > 13 && (!j_tile || valueof[j_tile] <= valueof['b']))
        j_tile = x_tile = 0;

    // 3. The unseen tiles stand as the rack.
    per_tile = static_cast<int16_t>(tray['q'] > 0 || unseen_tray['q'] > 0 ? -500 / (unscount - 7)
                                                                          : 0);
    q_is_unseen = unseen_tray['q'];
    std::memcpy(tray, unseen_tray, sizeof tray);
    make_leave(unseen_tiles);
    threat_moves = primary_threats;
    qmoves = 0;
    // The lowest possible threshold lets the first reply in and matches what scan_big_moves
    // asserts for an empty list.
    residual_score = -INFINITYL;
    c_masks_proper();
    enumerate_category_setup(unseen_tray, uns_tiles);
    forget_last();

    // 4. The primary threats.
    std::memset(static_cast<void*>(primary_threats), 0, sizeof primary_threats);
    genmoves(scan_big_moves);
    // The unseen tiles allow no reply, so there is nothing to rate against; the ordinary ranking
    // fills bestyet instead.
    if (qmoves == 0) {
        save_moves(moverRack, top_ten);
        return bestyet;
    }

    // 5. The racks that allow each, from the moves through its anchor.
    const int16_t found = qmoves;
    uint16_t anchors[31] = {};
    for (int16_t i = 0; i < found; ++i) {
        nd_threat_struct& e = primary_threats[i];
        e.category = -1;
        e.weight = 0;
        e.category_ptr = nullptr;
        // The first pass left all identifiers at 0. They become distinct here, before the second
        // pass writes them into seen_rack_array.
        e.move.position = i;
        mark_anchor(e.move, anchors);
    }
    huge_memset(seen_rack_array, -1, kSeenRackBytes);
    forget_last();
    genrows(anchors, save_big_moves);

    // 6.
    for (auto& f : residual_future)
        f[0] = f[1] = INFINITYL;
    for (int16_t i = 0; i < 8; ++i) {
        KIVRA_ASSERT(unscount - i < LENGTH(pascals_triangle));
        // The ways to fill the rest of a rack when i of its tiles are fixed. With 14 unseen, entry
        // 0 is C(14, 7) = 3432, all the racks there are, and entry 4 is C(10, 3) = 120.
        using_n_tiles[i] = pascals_triangle[unscount - i][7 - i];
    }
    qracks = using_n_tiles[0];
    my_tile_count = his_tile_count = 7;
    bag_tile_count = static_cast<int16_t>(unscount - 7);

    // 7.
    primary_threat_array = make_threat_list(primary_threats);
    setup_array = nullptr;
    make_block(primary_threat_array);
    weakest_threat = last_of(primary_threat_array);

    // 8.
    calc_categories(primary_threat_array, nullptr);
    calc_subcategories(primary_threat_array);

    // 9. The candidates: the exchange or the pass, then every placement.
    make_tray(moverRack);
    top_filter = nullptr;
    c_late_rack_leaves();
    std::memset(bestyet, 0, sizeof bestyet);
    qmoves = 0;
    move_struct first{};
    // A player may exchange only with seven tiles in the bag.
    if (can_exchange() && unscount - 7 >= 7) {
        best_exchange(top_ten);
        KIVRA_ASSERT(qmoves EQ 1);
        first = bestyet[0];
        // The exchange is taken off the list again; rate_blocking below enters it with its value
        // against the threats, on the same footing as the placements.
        qmoves = 0;
        fix_exchange(&first);
    } else {
        // A pass keeps all seven slots, so its mask has the low seven bits set.
        first.mask = 127;
        first.position = evaluation[127];
    }
    make_usage_count(&first);
    rate_blocking(&first);
    std::memset(usage_count, 0, sizeof usage_count);
    // Reset after the exchange or pass has been rated, so that the threshold comes from the
    // placements generated next.
    worst_worst_score = INFINITYL;
    genmoves(rate_blocking);
    residual_score = worst_worst_score;

    // 10. Refinement by the threats each candidate sets up.
    const int16_t k = qmoves;
    for (int16_t i = 0; i < k; ++i) {
        move_struct m = bestyet[i];
        // Without take_your_time the expensive search runs for the first candidate and for those
        // whose earlier total still beats the best re-rated one. An exchange or pass lays nothing
        // and sets up no threats.
        const bool refine = m.row != 0 &&
                            (take_your_time || i == 0 ||
                             m.score + m.position > bestyet[0].score + bestyet[0].position);
        if (refine) {
            for (int16_t j = 0; j < MAX_THREATS; ++j) {
                setup_threats[j] = nd_threat_struct{};
                // Filling the list at the threshold makes it full from the start, so
                // setup_big_moves turns away weaker replies from the first one on.
                setup_threats[j].threat.score = residual_score;
                setup_threats[j].category = -1;
                setup_threats[j].move.position = j;
            }
            huge_memset(seen_rack_array, -1, kSeenRackBytes);
            forget_last();
            threat_moves = setup_threats;
            qmoves = MAX_THREATS;
            // The subset masks of the unseen tiles, which the replies carry.
            make_tray(unseen_tiles);
            c_masks_proper();
            char mover[8];
            Strncpy0(mover, moverRack, sizeof mover);
            char replies[17];
            std::strcpy(replies, unseen_tiles);
            incremental_genmoves(&m, mover, setup_big_moves, replies);

            make_tray(mover);
            make_move(&m, mover);
            int8_t context[MOVE_CONTEXT_SIZE];
            // make_threat_list lays and lifts moves of its own while the candidate is on the
            // board. The saved context is put back so that unmake_move undoes the candidate and
            // not the last threat.
            save_move_context(context);
            setup_array = make_threat_list(setup_threats);
            restore_move_context(context);
            unmake_move(mover);

            calc_categories(primary_threat_array, setup_array);
            calc_subcategories(primary_threat_array);
            calc_subcategories(setup_array);
        } else {
            setup_array = nullptr;
        }
        // The list is rebuilt in place: the first i entries are already re-rated, and m is
        // inserted among them. Its slot is free because m is a copy, and the candidates after it
        // are not yet touched.
        qmoves = i;
        make_tray(moverRack);
        // The generator has since counted the tiles of the replies, so the candidate's own counts
        // are rebuilt from the mover's rack before it is rated.
        make_usage_count(&m);
        rate_blocking(&m);
        std::memset(usage_count, 0, sizeof usage_count);
    }
    setup_array = nullptr;
    // The mover's rack as the leave tables know it.
    make_tray(moverRack);
    c_masks_proper();
    return bestyet;
}

void reset_late_analyzer_state() {
    std::memset(valuations, 0, sizeof valuations);
    qu_value = 0;
    max_tile_value = 0;
    unscount = 0;
    std::memset(unseen_tiles, 0, sizeof unseen_tiles);
    std::memset(uns_tiles, 0, sizeof uns_tiles);
    std::memset(unseen_tray, 0, sizeof unseen_tray);
    q_is_unseen = 0;
    per_tile = 0;
    qracks = 0;
    std::memset(using_n_tiles, 0, sizeof using_n_tiles);
    bag_tile_count = my_tile_count = his_tile_count = 0;
    residual_score = worst_worst_score = 0;
    std::memset(residual_future, 0, sizeof residual_future);
    primary_threat_array = setup_array = weakest_threat = nullptr;
    q_tile = z_tile = j_tile = x_tile = 0;
    threat_moves = nullptr;
    std::memset(static_cast<void*>(primary_threats), 0, sizeof primary_threats);
    std::memset(static_cast<void*>(setup_threats), 0, sizeof setup_threats);
    // Uses -1 and not 0, because 0 would be a valid list position.
    forget_last();
    std::memset(categories, 0, sizeof categories);
    std::memset(category_limit_array, 0, sizeof category_limit_array);
    q_categories = 0;
    distinct_solos = 0;
    unseen_count = 0;
    category_space = kTreeNodes * static_cast<int32_t>(sizeof(node_struct)) / 2;
}
