// Test support for the endgame search: an engine with its work tables carved
// out of an arena, a clock that moves one second at every reading (so a
// search stops after as many iterations as its limit in seconds), endgame
// positions laid into the game record, and a plain minimax over the
// reference generator's moves with the engine's end-of-game model.
#pragma once

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kivra/endgen.h"
#include "kivra/kvrglue.h"
#include "kivra/searcher.h"
#include "position_fixture.h"
#include "reference_fixture.h"

inline int32_t gTicks;
inline int32_t ticking_clock() { return ++gTicks; }

class EndgameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLexidome.kivraSpace = arena_;
        ASSERT_EQ(AllocateKivraTables(), 1);
        gTicks = 1000;
        gKivraHost.CalendarSeconds = ticking_clock;
    }

    // The position in the game record and the engine: seat 0 (rows, mover)
    // is to move, seat 1 holds the opponent's rack, the bag is empty.
    static void set_endgame(const std::vector<std::string>& rows, const std::string& mover,
                            const std::string& opponent) {
        set_position(rows, mover);
        LexidomePlayer& seat = gLexidome.players[1];
        std::memset(seat.tiles, kNoTile, 7);
        seat.tiles[7] = 0;
        std::memcpy(seat.tiles, opponent.data(), opponent.size());
        seat.numTiles = static_cast<int8_t>(opponent.size());
        gLexidome.numTilesLeft = 0;
        copy_position();
        copy_rack(opp_rack, 1);
        passturn = 0;
    }

    alignas(8) static inline char arena_[KIVRA_ARENA_SIZE];
};

// ---- A plain minimax -----------------------------------------------------------

inline int tile_points(char c) { return c >= 'a' && c <= 'z' ? kPoints[c - 'a'] : 0; }

inline int rack_points(const std::string& rack) {
    int sum = 0;
    for (char c : rack) sum += tile_points(c);
    return sum;
}

// One placement as the engine would make it: a real tile wherever the rack
// has one, a blank for the rest, put on the squares of its letter where it
// weighs least (the first of equals).
struct Played {
    Board board;
    std::string leave;
    int score = 0;
};

inline Played play_move(const Board& b, int line, int column, const std::string& word,
                        const std::string& rack) {
    bool down = line > 15;
    int fixed = down ? line - 16 : line - 1;
    auto rc = [&](int t, int* r, int* c) {
        *r = down ? column - 1 + t : fixed;
        *c = down ? fixed : column - 1 + t;
    };
    auto tile = [&](const Board& bb, int r, int c) {
        return r >= 0 && r < 15 && c >= 0 && c < 15 ? bb.t[r][c] : 0;
    };
    std::vector<int> fresh;  // positions in the word of the new tiles
    int wm = 1;
    for (int t = 0; t < static_cast<int>(word.size()); ++t) {
        int r, c;
        rc(t, &r, &c);
        if (!b.t[r][c]) {
            fresh.push_back(t);
            wm *= word_mult(r, c);
        }
    }
    auto crosses = [&](int r, int c) {
        return down ? (tile(b, r, c - 1) || tile(b, r, c + 1))
                    : (tile(b, r - 1, c) || tile(b, r + 1, c));
    };
    std::string left = rack;
    std::map<char, std::vector<int>> byLetter;
    for (int t : fresh) byLetter[word[t]].push_back(t);
    Played p;
    p.board = b;
    for (auto& [letter, where] : byLetter) {
        int real = static_cast<int>(std::count(left.begin(), left.end(), letter));
        int blanks = std::max(0, static_cast<int>(where.size()) - real);
        std::vector<std::pair<int, int>> weights;  // weight, position in the word
        for (int t : where) {
            int r, c;
            rc(t, &r, &c);
            weights.push_back({letter_mult(r, c) * (wm + (crosses(r, c) ? word_mult(r, c) : 0)), t});
        }
        std::stable_sort(weights.begin(), weights.end(),
                         [](auto& x, auto& y) { return x.first < y.first; });
        for (int k = 0; k < static_cast<int>(weights.size()); ++k) {
            int t = weights[k].second, r, c;
            rc(t, &r, &c);
            bool blank = k < blanks;
            p.board.t[r][c] = letter;
            p.board.blank[r][c] = blank;
            left.erase(left.find(blank ? '?' : letter), 1);
        }
    }
    // The score, from the rules on the board after the move.
    auto value = [&](int r, int c) { return p.board.blank[r][c] ? 0 : tile_points(p.board.t[r][c]); };
    int main = 0, cross = 0;
    for (int t = 0; t < static_cast<int>(word.size()); ++t) {
        int r, c;
        rc(t, &r, &c);
        bool isNew = !b.t[r][c];
        main += value(r, c) * (isNew ? letter_mult(r, c) : 1);
        if (!isNew || !crosses(r, c)) continue;
        int dr = down ? 0 : 1, dc = down ? 1 : 0, sum = value(r, c) * letter_mult(r, c);
        for (int rr = r - dr, cc = c - dc; tile(b, rr, cc); rr -= dr, cc -= dc) sum += value(rr, cc);
        for (int rr = r + dr, cc = c + dc; tile(b, rr, cc); rr += dr, cc += dc) sum += value(rr, cc);
        cross += sum * word_mult(r, c);
    }
    p.score = main * wm + cross + (fresh.size() == 7 ? 50 : 0);
    p.leave = left;
    return p;
}

// The best final spread for the side to move, in points, when both play
// perfectly: going out earns twice the other rack, and a pass answering a
// pass ends the game with each rack counted against its holder.
class Minimax {
public:
    explicit Minimax(const WordList& words) : words_(words) {}

    int value(const Board& b, std::string me, std::string him, bool afterPass) {
        std::sort(me.begin(), me.end());
        std::sort(him.begin(), him.end());
        std::string key = key_of(b) + "|" + me + "|" + him + (afterPass ? "|p" : "|");
        auto it = memo_.find(key);
        if (it != memo_.end()) return it->second;
        int best = pass_value(b, me, him, afterPass);
        for (auto& [move, points] : moves_of(b, me)) {
            auto [line, column, word] = move;
            best = std::max(best, move_value(b, line, column, word, me, him, points));
        }
        memo_[key] = best;
        return best;
    }

    int pass_value(const Board& b, const std::string& me, const std::string& him, bool afterPass) {
        return afterPass ? rack_points(him) - rack_points(me) : -value(b, him, me, true);
    }

    // The value of a placement (line as the engine numbers lines); -100000
    // when it is not a legal move of the rack.
    int move_value(const Board& b, int line, int column, const std::string& word, const std::string& me,
                   const std::string& him, int points = -1) {
        if (points < 0) {
            const auto& moves = moves_of(b, me);
            auto it = moves.find({line, column, word});
            if (it == moves.end()) return -100000;
            points = it->second;
        }
        Played p = play_move(b, line, column, word, me);
        EXPECT_EQ(p.score, points) << word;
        if (p.leave.empty()) return p.score + 2 * rack_points(him);
        return p.score - value(p.board, him, p.leave, false);
    }

private:
    using Moves = std::map<std::tuple<int, int, std::string>, int>;

    // The reference generator's moves, once per board and rack.
    const Moves& moves_of(const Board& b, const std::string& rack) {
        std::string key = key_of(b) + "|" + rack;
        auto it = moves_.find(key);
        if (it == moves_.end()) it = moves_.emplace(key, Reference(b, words_, rack).run()).first;
        return it->second;
    }

    static std::string key_of(const Board& b) {
        std::string s;
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 15; ++c)
                s += b.t[r][c] ? (b.blank[r][c] ? static_cast<char>(b.t[r][c] - 32) : b.t[r][c]) : '.';
        return s;
    }

    const WordList& words_;
    std::map<std::string, int> memo_;
    std::map<std::string, Moves> moves_;
};

// A board from a seeded game of random legal moves (the engine's generator
// lays it: only the minimax must not depend on the engine), and two small
// racks from the tiles not on it.
struct TinyEndgame {
    Board board;
    std::string mover, opponent;
};

inline TinyEndgame tiny_endgame(uint32_t seed, int turns, int maxRack) {
    std::mt19937 rng(seed);
    std::string bag = kInitialTiles;
    std::shuffle(bag.begin(), bag.end(), rng);
    TinyEndgame e;
    std::string rack;
    for (int turn = 0; turn < turns; ++turn) {
        while (rack.size() < 7 && !bag.empty()) {
            rack += bag.back();
            bag.pop_back();
        }
        std::vector<move_struct> moves = generate(e.board.rows(), rack);
        if (moves.empty()) {
            bag += rack;
            rack.clear();
            std::shuffle(bag.begin(), bag.end(), rng);
            continue;
        }
        const move_struct& m = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
        Played p = play_move(e.board, m.row, m.column, m.word, rack);
        e.board = p.board;
        rack = p.leave;
    }
    bag += rack;
    std::shuffle(bag.begin(), bag.end(), rng);
    std::uniform_int_distribution<int> size(1, maxRack);
    e.mover = bag.substr(0, static_cast<size_t>(size(rng)));
    bag.erase(0, e.mover.size());
    e.opponent = bag.substr(0, static_cast<size_t>(size(rng)));
    return e;
}
