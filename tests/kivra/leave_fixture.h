// Test support for the leave, positional and candidate-list tests: a fresh
// engine with the pattern tables set up, and positions written into the game
// record as boards of 15 strings and rebuilt by the engine itself.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kivra/lexidome.h"
#include "kivra/pattern_tables.h"
#include "kivra/patterns.h"
#include "kivra/score_leave.h"
#include "kivra/topten.h"
#include "kivra_fixture.h"
#include "position_fixture.h"
#include "tools/engine/gamerecord.h"

// Rows of the board, top row first: '.' empty, a lower-case letter a tile,
// an upper-case letter a blank standing for that letter.
using Rows = std::vector<std::string>;

// Rows with the given word across row `row` (1-15) from column `column`.
inline Rows rows_with(Rows rows, int row, int column, const std::string& word) {
    for (size_t i = 0; i < word.size(); ++i) rows[row - 1][column - 1 + i] = word[i];
    return rows;
}

inline std::string sorted_tiles(std::string s) {
    std::sort(s.begin(), s.end(),
              [](char a, char b) { return std::strchr(tiles, a) < std::strchr(tiles, b); });
    return s;
}

class LeaveTest : public KivraTest {
protected:
    void SetUp() override {
        KivraTest::SetUp();
        reset_kivra_engine();
        reset_leave_state();
        reset_pattern_tables();
        reset_candidate_state();
        std::memset(&gLexidome, 0, sizeof gLexidome);
        gLexidome.kivraSpace = arena_;
        gLexidome.kivraSpaceUsed = 0;
        pattern_tables_init(nullptr);
        ASSERT_EQ(make_scoreval(), 1);
    }
    void TearDown() override {
        reset_leave_state();
        reset_pattern_tables();
        reset_candidate_state();
        KivraTest::TearDown();
    }

    // Seat 0 moves with `mover`; seat 1 holds `other`; any further seats hold
    // nothing. The bag is what the tile set leaves over.
    void set_game(const Rows& rows, const std::string& mover, const std::string& other = "",
                  const char* tileSet = kInitialTiles, int numPlayers = 2) {
        int onBoard = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                char c = rows[y][x];
                BoardElement& e = gLexidome.board[x][y];
                e.isStone = c != '.';
                e.wasABlank = c >= 'A' && c <= 'Z';
                e.tile = c == '.' ? '-' : static_cast<char>(e.wasABlank ? c + 32 : c);
                onBoard += c != '.';
            }
        }
        size_t setSize = std::min(std::strlen(tileSet), sizeof gLexidome.initialTiles - 1);
        std::memcpy(gLexidome.initialTiles, tileSet, setSize);
        gLexidome.initialTiles[setSize] = 0;
        gLexidome.numPlayers = numPlayers;
        gLexidome.currentPlayer = 0;
        set_seat(0, mover);
        set_seat(1, other);
        for (int s = 2; s < 4; ++s) set_seat(s, "");
        gLexidome.numTilesLeft = static_cast<int32_t>(std::strlen(tileSet)) - onBoard -
                                 static_cast<int32_t>(mover.size() + other.size());
        copy_position();
    }

    // Values every leave of the mover's rack.
    void evaluate() {
        make_tray(pro_rack);
        c_rack_leaves();
    }

    // The value of keeping `leave` (any order) from the rack last evaluated.
    int16_t leave_value(const std::string& leave) {
        return evaluation[rack_to_mask(rack, sorted_tiles(leave).c_str())];
    }

private:
    static void set_seat(int s, const std::string& t) {
        LexidomePlayer& p = gLexidome.players[s];
        p.numTiles = static_cast<int8_t>(t.size());
        p.level = 16;
        std::memset(p.tiles, kNoTile, 7);
        std::memcpy(p.tiles, t.data(), t.size());
        p.tiles[7] = 0;
    }

    static inline char arena_[KIVRA_ARENA_SIZE];
};

// A placement of `word` at engine line `row`, column `column`.
inline move_struct placement(const char* word, int row, int column) {
    move_struct m{};
    std::strcpy(m.word, word);
    m.row = static_cast<int8_t>(row);
    m.column = static_cast<int8_t>(column);
    return m;
}

// A move of the given total, told apart by its word.
inline move_struct move_worth(int32_t total, const char* word) {
    move_struct m = placement(word, 8, 1);
    m.score = total;
    return m;
}
