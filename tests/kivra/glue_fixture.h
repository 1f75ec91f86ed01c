// Test support for the engine's face toward the game: an engine started the
// way the game starts it (arena, pattern tables, both word graphs read from
// .daw files through the host) over tiny lexicons, and boards that hold
// committed tiles and the tiles of a move in progress.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kivra/kvrglue.h"
#include "kivra/topten.h"
#include "position_fixture.h"

class GlueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("kvrglue_" + std::to_string(std::random_device{}()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        gLexidome.kivraSpace = arena_;
        gLexidome.kivraSpaceUsed = 0;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        EngineTest::TearDown();
    }

    void write_graph(const char* name, std::vector<std::string> words) const {
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        std::vector<uint8_t> bytes = dawg_build(words);
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Starts the engine over the two lists; 1 on success.
    int32_t start(const std::vector<std::string>& full, const std::vector<std::string>& common) {
        write_graph("wordlist.daw", full);
        write_graph("common.daw", common);
        KivraSetDataFolder(dir_.c_str());
        return AllocateKivraSpace();
    }

    std::filesystem::path dir_;
    alignas(8) static inline char arena_[KIVRA_ARENA_SIZE];
};

// A tile of the move in progress on game square (x, y).
inline void lay(int x, int y, char letter, bool blank = false) {
    BoardElement& e = gLexidome.board[x][y];
    e = BoardElement{};
    e.tile = letter;
    e.wasABlank = blank ? 1 : 0;
}

// Rows of the board, top row (y 0) first: '.' empty, a lower-case letter a
// committed tile, an upper-case letter a tile of the move in progress. The
// seat to move (seat 0) holds `rack` in its first slots, the laid tiles
// already taken out of it.
inline void lay_position(const std::vector<std::string>& rows, const std::string& rack) {
    std::vector<std::string> committed = rows;
    for (std::string& row : committed)
        for (char& c : row)
            if (c >= 'A' && c <= 'Z') c = '.';
    set_position(committed, rack);
    gLexidome.players[0].numTiles = static_cast<int8_t>(
        std::count_if(rack.begin(), rack.end(), [](char t) { return t != kNoTile; }));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < 15; ++x) {
            char c = rows[y][x];
            if (c >= 'A' && c <= 'Z') lay(x, y, static_cast<char>(c - 'A' + 'a'));
        }
    gLexidome.numTilesLeft = 50;
}

// Fifteen empty rows with the given rows (y, text) filled in.
inline std::vector<std::string> board_of(std::initializer_list<std::pair<int, const char*>> filled) {
    std::vector<std::string> rows = empty_rows();
    for (const auto& [y, text] : filled) rows[y] = text;
    return rows;
}

// Puts `word` down column x from row y into rows.
inline void down(std::vector<std::string>& rows, int x, int y, const std::string& word) {
    for (size_t i = 0; i < word.size(); ++i) rows[y + i][x] = word[i];
}

// The engine's position as a search or an analysis must leave it: the board
// and its square values, both racks, the pass count, tray, pool and the count
// of unseen tiles.
struct EngineSnapshot {
    char board[32][17];
    int16_t values[32][17];
    std::string pro, opp;
    int16_t passturn;
    std::vector<int8_t> tray, pool;
    int16_t unseen;

    static EngineSnapshot take() {
        EngineSnapshot s;
        std::memcpy(s.board, ::board, sizeof ::board);
        std::memcpy(s.values, square_value, sizeof square_value);
        s.pro = pro_rack;
        s.opp = opp_rack;
        s.passturn = ::passturn;
        s.tray.assign(::tray, ::tray + 128);
        s.pool.assign(::pool, ::pool + 128);
        int8_t unseen[128];
        int8_t keep[128];
        std::memcpy(keep, ::tray, sizeof keep);
        s.unseen = make_unseen(unseen);
        std::memcpy(::tray, keep, sizeof keep);
        return s;
    }
    void expect_same(const EngineSnapshot& o) const {
        EXPECT_EQ(std::memcmp(board, o.board, sizeof board), 0);
        EXPECT_EQ(std::memcmp(values, o.values, sizeof values), 0);
        EXPECT_EQ(pro, o.pro);
        EXPECT_EQ(opp, o.opp);
        EXPECT_EQ(passturn, o.passturn);
        EXPECT_EQ(tray, o.tray);
        EXPECT_EQ(pool, o.pool);
        EXPECT_EQ(unseen, o.unseen);
    }
};
