// Test support for the position, generator and scorer tests: a fresh engine,
// positions written as 15 board strings, and the moves a generation delivers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "kivra/score.h"
#include "kivra_fixture.h"
#include "lxdsrc/public.h"

// The full tile set, alphabetical with the two blanks last.
inline const char* standard_tiles() {
    return "aaaaaaaaabbccddddeeeeeeeeeeeeffggghhiiiiiiiiijkllllmmnnnnnnooooooooppqrrrrrr"
           "ssssttttttuuuuvvwwxyyz??";
}

// One delivered placement as the generator describes it.
struct Placement {
    int line;
    int column;
    std::string word;
    int32_t score;
    bool operator<(const Placement& o) const {
        return std::tie(line, column, word, score) < std::tie(o.line, o.column, o.word, o.score);
    }
    bool operator==(const Placement& o) const {
        return std::tie(line, column, word, score) == std::tie(o.line, o.column, o.word, o.score);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << "(" << p.line << "," << p.column << "," << p.word << "," << p.score << ")";
}

// Lays a position into the game record: rows are board rows 1-15, '.' empty,
// a-z a committed tile, A-Z a committed blank, and digits-free; seat 0 holds
// the rack and is to move.
inline void set_position(const std::vector<std::string>& rows, const std::string& rack) {
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            BoardElement& e = gLexidome.board[x][y];
            e = BoardElement{};
            char c = y < static_cast<int>(rows.size()) ? rows[y][x] : '.';
            e.tile = kNoTile;
            if (c >= 'a' && c <= 'z') {
                e.tile = c;
                e.isStone = 1;
            } else if (c >= 'A' && c <= 'Z') {
                e.tile = static_cast<char>(c - 'A' + 'a');
                e.isStone = 1;
                e.wasABlank = 1;
            }
        }
    std::strcpy(gLexidome.initialTiles, standard_tiles());
    gLexidome.numPlayers = 2;
    gLexidome.currentPlayer = 0;
    std::memset(gLexidome.players[0].tiles, kNoTile, 7);
    gLexidome.players[0].tiles[7] = 0;
    std::memcpy(gLexidome.players[0].tiles, rack.data(), rack.size());
    gLexidome.players[0].numTiles = static_cast<int8_t>(rack.size());
}

inline std::vector<std::string> empty_rows() { return std::vector<std::string>(15, std::string(15, '.')); }

inline std::vector<move_struct>* gDelivered;
inline void keep_move(move_struct* m) { gDelivered->push_back(*m); }

// Every move genmoves delivers for the position in the game record.
inline std::vector<move_struct> generate(const std::vector<std::string>& rows, const std::string& rack) {
    set_position(rows, rack);
    copy_position();
    make_tray(pro_rack);
    std::vector<move_struct> moves;
    gDelivered = &moves;
    genmoves(keep_move);
    return moves;
}

inline Placement placement_of(const move_struct& m) {
    return Placement{m.row, m.column, m.word, m.score};
}

// Every engine test of this kind starts from a fresh engine and game record.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }
    static void fresh() {
        reset_kivra_engine();
        KivraUseDefaultHost();
        gLexidome = LexidomeGlobals{};
    }
};
