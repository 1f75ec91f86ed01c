// Test support for the position, generator and scorer tests: a fresh engine,
// positions written as 15 board strings, and the moves a generation delivers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "kivra/score.h"
#include "kivra/score_leave.h"
#include "kivra_fixture.h"
#include "tools/engine/gamerecord.h"
#include "move_digest.h"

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
// a-z a committed tile, A-Z a committed blank standing for that letter; seat 0 holds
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
    std::strcpy(gLexidome.initialTiles, kInitialTiles);
    gLexidome.numPlayers = 2;
    gLexidome.currentPlayer = 0;
    std::memset(gLexidome.players[0].tiles, kNoTile, 7);
    gLexidome.players[0].tiles[7] = 0;
    std::memcpy(gLexidome.players[0].tiles, rack.data(), rack.size());
    gLexidome.players[0].numTiles = static_cast<int8_t>(rack.size());
}

inline std::vector<std::string> empty_rows() {
    return std::vector<std::string>(15, std::string(15, '.'));
}

inline std::vector<move_struct>* gDelivered;
// When set, every move kept is also added to it.
inline MoveDigest* gDeliveredDigest;
inline void keep_move(move_struct* m) {
    gDelivered->push_back(*m);
    if (gDeliveredDigest) gDeliveredDigest->add(*m);
}

// Every move genmoves delivers for the position in the game record. With
// withMasks the leave masks of the rack are made first, so that the moves
// carry their masks.
inline std::vector<move_struct> generate(const std::vector<std::string>& rows, const std::string& rack,
                                         bool withMasks = false) {
    set_position(rows, rack);
    copy_position();
    make_tray(pro_rack);
    if (withMasks) c_masks();
    std::vector<move_struct> moves;
    gDelivered = &moves;
    genmoves(keep_move);
    return moves;
}

inline Placement placement_of(const move_struct& m) {
    return Placement{m.row, m.column, m.word, m.score};
}

// Moves that lay a tile next to, or make a word through, a tile of m.
inline bool touches(const move_struct& reply, const std::set<std::pair<int, int>>& placed) {
    int len = static_cast<int>(std::strlen(reply.word));
    for (int t = 0; t < len; ++t) {
        int16_t r, c;
        canonical_square(reply.row, static_cast<int16_t>(reply.column + t), &r, &c);
        if (placed.count({r, c})) return true;
        if (board[reply.row][reply.column + t]) continue;
        for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            if (placed.count({r + dr, c + dc})) return true;
    }
    return false;
}

// incremental_genmoves(m) against the full generator once m is played: it
// delivers only legal replies, and every reply that touches a tile of m.
// The engine position must be set up with the mover's rack in pro_rack.
inline void expect_incremental_replies(const move_struct& m, const char* replyRack,
                                       const std::string& where) {
    char rack[8];
    std::strcpy(rack, pro_rack);
    char reply_rack[8];
    std::strcpy(reply_rack, replyRack);

    char r2[8];
    std::strcpy(r2, rack);
    make_tray(r2);
    move_struct mm = m;
    make_move(&mm, r2);
    std::set<std::pair<int, int>> placed;
    for (int t = 1; columns_modified[t] != -1; ++t) {
        int16_t r, c;
        canonical_square(m.row, columns_modified[t], &r, &c);
        placed.insert({r, c});
    }
    make_tray(reply_rack);
    std::vector<move_struct> full;
    gDelivered = &full;
    genmoves(keep_move);
    std::set<Placement> all, near;
    for (const move_struct& f : full) {
        all.insert(placement_of(f));
        if (touches(f, placed)) near.insert(placement_of(f));
    }
    unmake_move(r2);

    std::vector<move_struct> incremental;
    gDelivered = &incremental;
    char r3[8];
    std::strcpy(r3, rack);
    move_struct mi = m;
    incremental_genmoves(&mi, r3, keep_move, reply_rack);
    EXPECT_STREQ(r3, rack) << where;
    std::set<Placement> got;
    for (const move_struct& f : incremental) got.insert(placement_of(f));
    for (const Placement& p : got)
        EXPECT_TRUE(all.count(p)) << where << " " << placement_of(m) << " gave " << p;
    for (const Placement& p : near)
        EXPECT_TRUE(got.count(p)) << where << " " << placement_of(m) << " missed " << p;
}

// Every engine test of this kind starts from a fresh engine and game record.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }
    static void fresh() {
        reset_kivra_engine();
        KivraUseDefaultHost();
        gLexidome = LexidomeEngineRecord{};
    }
};
