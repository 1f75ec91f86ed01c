// The 200 fixed mid-game positions the engine benchmarks run on: games played
// from a fixed seed on the generated "wordlist.daw", each turn the
// highest-scoring move; the positions after turns 4 to 13 are kept.
#pragma once

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/lexidome.h"

namespace midgame {

inline const char kTileSet[] =
    "aaaaaaaaabbccddddeeeeeeeeeeeeffggghhiiiiiiiiijkllllmmnnnnnnooooooooppqrrrrrr"
    "ssssttttttuuuuvvwwxyyz??";

struct Position {
    char board[32][17];
    int16_t square_value[32][17];
    char rack[8];
    int32_t bag;  // tiles left in the bag
};

inline move_struct gBest;

inline void keep_best(move_struct* m) {
    if (m->score > gBest.score)
        gBest = *m;
}

// Loads the word graph into slot 0 when it is not there yet.
inline bool load_wordlist() {
    if (lexicons[0].dawg)
        return true;
    const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
    lexicons[0].dawg = read_dawg(path.c_str(), &lexicons[0].root_node);
    return lexicons[0].dawg != nullptr;
}

// The positions, made once; empty when the word graph cannot be read.
inline const std::vector<Position>& positions() {
    static std::vector<Position> made;
    if (!made.empty() || !load_wordlist())
        return made;
    std::mt19937 rng(20261219);
    while (made.size() < 200) {
        std::memset(board, 0, sizeof board);
        std::memset(square_value, 0, sizeof square_value);
        std::string bag = kTileSet;
        std::shuffle(bag.begin(), bag.end(), rng);
        char rack[8] = {};
        for (int turn = 0; turn < 14 && made.size() < 200; ++turn) {
            size_t n = std::strlen(rack);
            while (n < 7 && !bag.empty()) {
                rack[n++] = bag.back();
                bag.pop_back();
            }
            rack[n] = 0;
            if (turn >= 4) {
                Position s;
                std::memcpy(s.board, board, sizeof board);
                std::memcpy(s.square_value, square_value, sizeof square_value);
                std::strcpy(s.rack, rack);
                s.bag = static_cast<int32_t>(bag.size());
                made.push_back(s);
            }
            make_tray(rack);
            gBest = move_struct{};
            genmoves(keep_best);
            if (gBest.row == 0)
                break;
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

}  // namespace midgame
