// The 200 fixed mid-game positions the engine benchmarks (and the tests that
// pin the generator's output) run on: games played from a fixed seed on the
// generated "wordlist.daw", each turn the highest-scoring move; the positions
// after turns 4 to 13 are kept. The boards are those of the games; the racks
// kept are the racks drawn, with blanks traded in or out so that a quarter of
// them hold one blank and one in twenty holds two (in a game the engine keeps
// its blanks, and racks with blanks cost the generator the most).
#pragma once

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/lexidome.h"
#include "tools/engine/gamerecord.h"

namespace midgame {

constexpr size_t kCount = 200;

struct Position {
    char board[32][17];
    int16_t square_value[32][17];
    char rack[8];
    int32_t bag;  // tiles left in the bag
};

inline int blanks_in(const char* rack) {
    return static_cast<int>(std::count(rack, rack + std::strlen(rack), '?'));
}

// How many blanks the rack of the n-th kept position holds.
inline int blanks_wanted(size_t n) { return n % 20 == 10 ? 2 : n % 4 == 1 ? 1 : 0; }

inline move_struct gBest;

inline void keep_best(move_struct* m) {
    if (m->score > gBest.score) gBest = *m;
}

// Loads the word graph into slot 0 when it is not there yet.
inline bool load_wordlist() {
    if (lexicons[0].dawg) return true;
    const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
    lexicons[0].dawg = read_dawg(path.c_str(), &lexicons[0].root_node);
    return lexicons[0].dawg != nullptr;
}

// The rack to keep for the n-th position, from the rack drawn and the bag; false
// when the blanks it needs are already on the board.
inline bool rack_for(size_t n, const char* drawn, const std::string& bag, char* out) {
    int on_board = 0;
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            if (board[r][k] && square_value[r][k] == 0) ++on_board;
    std::strcpy(out, drawn);
    int want = blanks_wanted(n), have = blanks_in(out);
    if (want > 2 - on_board) return false;
    size_t len = std::strlen(out);
    // Letters from the bottom of the bag take the place of surplus blanks.
    size_t from = 0;
    for (size_t i = 0; i < len && have > want; ++i)
        if (out[i] == '?') {
            while (from < bag.size() && bag[from] == '?') ++from;
            if (from == bag.size()) return false;
            out[i] = bag[from++];
            --have;
        }
    // Blanks take the place of the last letters.
    for (size_t i = len; i-- > 0 && have < want;)
        if (out[i] != '?') {
            out[i] = '?';
            ++have;
        }
    return have == want;
}

// The positions, made once; empty when the word graph cannot be read.
inline const std::vector<Position>& positions() {
    static std::vector<Position> made;
    if (!made.empty() || !load_wordlist()) return made;
    std::mt19937 rng(20261219);
    while (made.size() < kCount) {
        std::memset(board, 0, sizeof board);
        std::memset(square_value, 0, sizeof square_value);
        std::string bag = kInitialTiles;
        std::shuffle(bag.begin(), bag.end(), rng);
        char rack[8] = {};
        for (int turn = 0; turn < 14 && made.size() < kCount; ++turn) {
            size_t n = std::strlen(rack);
            while (n < 7 && !bag.empty()) {
                rack[n++] = bag.back();
                bag.pop_back();
            }
            rack[n] = 0;
            Position s;
            if (turn >= 4 && rack_for(made.size(), rack, bag, s.rack)) {
                std::memcpy(s.board, board, sizeof board);
                std::memcpy(s.square_value, square_value, sizeof square_value);
                s.bag = static_cast<int32_t>(bag.size());
                made.push_back(s);
            }
            make_tray(rack);
            gBest = move_struct{};
            genmoves(keep_best);
            if (gBest.row == 0) break;
            make_tray(rack);
            move_struct m = gBest;
            make_move(&m, rack);
        }
    }
    return made;
}

// Puts the board and its square values back; the caller sets up the rack.
inline void restore_board(const Position& s) {
    std::memcpy(board, s.board, sizeof board);
    std::memcpy(square_value, s.square_value, sizeof square_value);
}

// Which racks a run covers: every position, those without a blank, those with.
enum Racks { kAllRacks = 0, kNoBlank = 1, kWithBlank = 2 };

inline bool covers(Racks which, const Position& s) {
    return which == kAllRacks || (which == kNoBlank) == (blanks_in(s.rack) == 0);
}

// The signature of the generation benchmark: moves delivered and the sum of
// their scores (hundredths) over every position. A change that only makes the
// engine faster leaves it as it is.
struct Signature {
    int64_t moves = 0;
    int64_t score_sum = 0;
};

inline Signature* gSignature;
inline void count_for_signature(move_struct* m) {
    ++gSignature->moves;
    gSignature->score_sum += m->score;
}

inline Signature signature() {
    Signature sig;
    gSignature = &sig;
    for (const Position& s : positions()) {
        restore_board(s);
        make_tray(s.rack);
        genmoves(count_for_signature);
    }
    return sig;
}

}  // namespace midgame
