// The candidate list and its acceptance filters.
#include "kivra/topten.h"

#include <cstring>

#include "kivra/genmove.h"
#include "kivra/kvrhost.h"
#include "kivra/lateanal.h"
#include "kivra/patterns.h"
#include "kivra/score.h"
#include "kivra/score_leave.h"
#include "kivra/searcher.h"

int32_t cutoff;
MoveFilter top_filter;
move_struct* (*late_analyzer_hook)(char* rack, int16_t take_your_time) = late_analyzer;
move_struct* (*end_analyzer_hook)(char* rack, int32_t time_limit) = end_analyzer;

namespace {

move_struct pass_candidate;

int32_t total_of(const move_struct& m) { return m.score + m.rack_leave + m.position; }

// A human may exchange only with seven tiles left in the bag; the count of
// tiles on the board says the same only in a two-player game. Inside a
// simulated line the bag of the game record stands for the line's start, and
// the board count follows the line.
bool exchange_allowed() { return can_exchange() && game_record().numTilesLeft >= 7; }

// The tiles a kept candidate lays, as good_enough reads them.
void count_tiles_played(const move_struct& m) {
    if (m.row == 0)
        tiles_played = 0;
    else
        set_tiles_played(&m);
}

// With more than 16 tiles unseen the kept candidates are ranked by score plus
// their positional value instead.
void rerate(char* r) {
    move_struct kept[10];
    std::memcpy(kept, bestyet, sizeof kept);
    int16_t k = qmoves;
    qmoves = 0;
    bool firstMove = !board[8][8];
    for (int16_t i = 0; i < k; ++i) {
        move_struct m = kept[i];
        if (!firstMove || m.row == 0) {
            m.position = pattern_match(&m, nullptr, nullptr) - m.rack_leave;
            count_tiles_played(m);
            top_ten(&m);
            continue;
        }
        // The first word may start at any column that still covers the centre.
        auto length = static_cast<int16_t>(std::strlen(m.word));
        int16_t start = static_cast<int16_t>(9 - length);
        for (int16_t column = start < 1 ? 1 : start; column <= 8; ++column) {
            m.column = static_cast<int8_t>(column);
            m.position = pattern_match(&m, nullptr, nullptr) - m.rack_leave;
            char scratch[17];
            int32_t s = score(&m, r, scratch);
            if (s < 0)
                continue;
            m.score = s;
            top_ten(&m);
        }
    }
}

}  // namespace

void save_moves(char* r, MoveHandler handler) {
    LexidomeEngineRecord& gLexidome = game_record();
    make_tray(r);
    int8_t unseen[128];
    int16_t unseenCount = make_unseen(unseen);
    c_rack_leaves();

    std::memset(bestyet, 0, sizeof bestyet);
    std::memset(&pass_candidate, 0, sizeof pass_candidate);
    qmoves = 0;
    tiles_played = 0;
    bestyet[0].score = -INFINITYL;  // marks the list as empty

    if (exchange_allowed()) {
        best_exchange(handler);
    } else if (isendgame() && gLexidome.numPlayers == 2) {
        // With the bag empty in a two-player game the unseen tiles are the
        // other rack exactly, whichever rack is being analysed.
        int16_t otherRack = 0;
        for (const char* t = tiles; *t; ++t)
            otherRack = static_cast<int16_t>(otherRack + valueof[static_cast<uint8_t>(*t)] *
                                                             unseen[static_cast<uint8_t>(*t)]);
        pass_candidate.rack_leave = -otherRack - 2 * out_penalty(r);
        handler(&pass_candidate);
    }

    genmoves(handler);

    if (bestyet[0].score == -INFINITYL) {
        bestyet[0].score = 0;
        return;
    }
    if (unseenCount > 16)
        rerate(r);
}

void top_ten(move_struct* m) {
    int32_t total = total_of(*m);
    if (qmoves == 10 && total <= cutoff)
        return;
    if (!good_enough(m))
        return;  // which may have removed an entry

    int16_t slot = 0;
    if (qmoves >= 10) {
        while (slot < 10 && total_of(bestyet[slot]) >= total)
            ++slot;
        if (slot == 10)
            return;
    } else {
        while (slot < qmoves && total_of(bestyet[slot]) >= total)
            ++slot;
        ++qmoves;
    }
    int16_t last = static_cast<int16_t>(qmoves - 1);
    std::memmove(&bestyet[slot + 1], &bestyet[slot], (last - slot) * sizeof(move_struct));
    bestyet[slot] = *m;
    cutoff = total_of(bestyet[9]);
}

int16_t good_enough(move_struct* m) {
    // A one-tile down play whose tile touches a tile across is also generated
    // as an across play; keep that one.
    if (tiles_played == 1 && m->row >= 16 && m->row <= 30) {
        int row = m->row;
        int column = m->column;
        while (column <= 15 && board[row][column])
            ++column;
        if (column <= 15 &&
            ((row != 16 && board[row - 1][column]) || (row != 30 && board[row + 1][column])))
            return 0;
    }
    if (top_filter && !top_filter(m))
        return 0;
    return 1;
}

int16_t only_one_spot(move_struct* m) {
    // One placement per word on the empty board; an exchange never stands
    // for the word its tiles happen to spell.
    bool placement = m->row != 0;
    for (int16_t i = 0; i < qmoves; ++i) {
        move_struct& entry = bestyet[i];
        if ((entry.row != 0) != placement || std::strcmp(entry.word, m->word) != 0)
            continue;
        if (total_of(entry) >= total_of(*m))
            return 0;
        not_bestyet(&entry);
        return -1;
    }
    return -1;
}

int16_t single_spot(move_struct* m) {
    for (int16_t i = 0; i < qmoves; ++i) {
        move_struct& entry = bestyet[i];
        if (entry.mask != m->mask || entry.row != m->row || entry.column != m->column)
            continue;
        if (entry.score + entry.rack_leave >= m->score + m->rack_leave)
            return 0;
        not_bestyet(&entry);
        return -1;
    }
    return -1;
}

void not_bestyet(move_struct* entry) {
    auto i = static_cast<int16_t>(entry - bestyet);
    --qmoves;
    std::memmove(&bestyet[i], &bestyet[i + 1], (qmoves - i) * sizeof(move_struct));
}

int16_t out_penalty(const char* r) {
    int16_t sum = 0;
    for (const char* p = r; *p; ++p)
        sum = static_cast<int16_t>(sum + valueof[static_cast<uint8_t>(*p)]);
    return sum;
}

move_struct* analyzer(char* r, int32_t time_limit, int16_t take_your_time) {
    make_tray(r);
    int8_t unseen[128];
    int16_t n = make_unseen(unseen);
    if (n >= 17) {
        top_filter = iszero(board, sizeof board) ? only_one_spot : nullptr;
        save_moves(r, top_ten);
    } else if (n >= 8) {
        if (late_analyzer_hook)
            late_analyzer_hook(r, take_your_time);
    } else if (end_analyzer_hook) {
        end_analyzer_hook(r, time_limit);
    }
    return bestyet;
}

void reset_candidate_state() {
    late_analyzer_hook = late_analyzer;
    end_analyzer_hook = end_analyzer;
    cutoff = 0;
    top_filter = nullptr;
    std::memset(&pass_candidate, 0, sizeof pass_candidate);
}
