/*
 * Plays whole games between engine seats, doing the host's part: bag, racks, board and scores.
 * selfplay_start must succeed first, as it gives the engine its memory and word graphs; after
 * that, play runs one game at a time on the shared gLexidome record. Each turn the engine chooses
 * and makes a move, a placement is laid and optionally checked, the rack is refilled and the tiles
 * are counted. A game that ends by itself has its leftover racks settled.
 */
#include "tools/selfplay/selfplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/searcher.h"
#include "kivra/lexidome.h"
#include "tools/engine/gamerecord.h"

namespace {

alignas(8) char gArena[KIVRA_ARENA_SIZE];

// The endgame search's clock when a game asks for a stepping one.
int32_t gClockSeconds;
int32_t gClockStep;
// Time moves only when it is read, so a search limited by this clock does not depend on the speed
// of the machine.
int32_t stepping_clock() { return gClockSeconds += gClockStep; }

// Puts the stepping clock in place for one game and the previous one back.
struct EndgameClock {
    // Initialised before the constructor body runs, so it holds the previous clock and the
    // destructor is harmless when step is 0.
    int32_t (*saved)() = gKivraHost.CalendarSeconds;
    explicit EndgameClock(int step) {
        if (step <= 0) return;
        gClockStep = step;
        gKivraHost.CalendarSeconds = stepping_clock;
    }
    ~EndgameClock() { gKivraHost.CalendarSeconds = saved; }
};

// The bag: tiles still to draw, drawn from the back.
struct Bag {
    std::string tiles;
    std::mt19937 rng;

    // The same rng serves the later reshuffles after exchanges, so the seed governs the whole
    // game's draws and not just the opening order.
    explicit Bag(uint32_t seed) : tiles(kInitialTiles), rng(seed) { shuffle(); }
    void shuffle() { std::shuffle(tiles.begin(), tiles.end(), rng); }
    char draw() {
        char c = tiles.back();
        tiles.pop_back();
        return c;
    }
};

void sync_bag_count(const Bag& bag) { gLexidome.numTilesLeft = static_cast<int32_t>(bag.tiles.size()); }

// Draws only into slots marked kNoTile, leaving kept tiles in place. With two empty slots and one
// tile in the bag, the first is filled and the second stays empty.
void fill_seat(LexidomePlayer& seat, Bag& bag) {
    for (int i = 0; i < 7 && !bag.tiles.empty(); ++i)
        if (seat.tiles[i] == kNoTile) {
            seat.tiles[i] = bag.draw();
            ++seat.numTiles;
        }
    sync_bag_count(bag);
}

// Resets the record field by field rather than as a whole, because it also holds kivraSpace, which
// selfplay_start sets once for all games.
void new_game(const SelfPlayOptions& o, Bag& bag) {
    for (auto& column : gLexidome.board)
        for (BoardElement& e : column) {
            e = BoardElement{};
            e.tile = kNoTile;
        }
    std::strcpy(gLexidome.initialTiles, kInitialTiles);
    gLexidome.numPlayers = o.numPlayers;
    gLexidome.currentPlayer = 0;
    gLexidome.exchangedTiles[0] = 0;
    gLexidome.lastWordPlayed[0] = 0;
    gLexidome.tilesPlayed = 0;
    gLexidome.okWordCount = 0;
    for (int s = 0; s < 4; ++s) {
        LexidomePlayer& seat = gLexidome.players[s];
        seat = LexidomePlayer{};
        seat.level = static_cast<int8_t>(o.levels[s]);
        std::memset(seat.tiles, kNoTile, 7);
        seat.tiles[7] = 0;
    }
    for (int s = 0; s < o.numPlayers; ++s) fill_seat(gLexidome.players[s], bag);
}

int rack_value(const LexidomePlayer& seat) {
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        if (seat.tiles[i] != kNoTile) sum += face_value(seat.tiles[i]);
    return sum;
}

// Tiles on the board, on the racks and in the bag always make the full set.
bool tiles_conserved(const Bag& bag, int numPlayers) {
    // Counts down from the full set: a remainder above 0 is a lost tile, one below 0 a duplicate.
    // A rack whose numTiles disagrees with its slots fails too.
    int counts[128] = {};
    for (const char* p = kInitialTiles; *p; ++p) ++counts[static_cast<int>(*p)];
    for (auto& column : gLexidome.board)
        for (const BoardElement& e : column)
            if (e.tile != kNoTile) --counts[e.wasABlank ? BLANK : e.tile];
    for (int s = 0; s < numPlayers; ++s) {
        int held = 0;
        for (int i = 0; i < 7; ++i)
            if (gLexidome.players[s].tiles[i] != kNoTile) {
                --counts[static_cast<int>(gLexidome.players[s].tiles[i])];
                ++held;
            }
        if (held != gLexidome.players[s].numTiles) return false;
    }
    for (char c : bag.tiles) --counts[static_cast<int>(c)];
    return std::all_of(std::begin(counts), std::end(counts), [](int n) { return n == 0; });
}

void fail(SelfPlayResult& r, const std::string& what) {
    if (r.failures++ == 0) r.firstFailure = what;
}

// Lays the computer's tiles as a move in progress and checks it as a human
// move would be checked; then commits them.
void lay_and_check(const SelfPlayOptions& o, SelfPlayResult& r) {
    // Saved before the check, which puts its own points in currentScore.
    int32_t engineScore = gLexidome.currentScore;
    const move_struct engineMove = bestyet[0];
    for (int i = 0; i < gLexidome.tilesPlayed; ++i) {
        BoardElement& e = gLexidome.board[gLexidome.tilesPlayedX[i]][gLexidome.tilesPlayedY[i]];
        char t = gLexidome.tilesPlayedTile[i];
        bool blank = t >= 'A' && t <= 'Z';
        // Upper case marks a played blank: 'E' (69) is stored as 'e' (101) with wasABlank set.
        e.tile = blank ? static_cast<char>(t + 32) : t;
        e.wasABlank = blank ? 1 : 0;
        e.isStone = 0;
    }
    if (o.verify) {
        int32_t code = isLegalMove(0);
        // One tile touching tiles both ways forms two words; the check reads
        // it down, the engine may have chosen it across.
        bool sameWord = gLexidome.tilesPlayed == 1 ||
                        std::strcmp(gLexidome.lastWordPlayed, engineMove.word) == 0;
        if (code != 0 || gLexidome.currentScore != engineScore || !sameWord) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "turn %d: %s line %d column %d scored %d; the check gave code %d, %d points, "
                          "word %s",
                          r.turns, engineMove.word, engineMove.row, engineMove.column, engineScore, code,
                          gLexidome.currentScore, gLexidome.lastWordPlayed);
            fail(r, text);
        }
        // The caller adds currentScore to the seat's total, so the engine's points count even when
        // the check disagreed.
        gLexidome.currentScore = engineScore;
    }
    for (int i = 0; i < gLexidome.tilesPlayed; ++i)
        gLexidome.board[gLexidome.tilesPlayedX[i]][gLexidome.tilesPlayedY[i]].isStone = 1;
}

// The transcript line of the placement just laid: its first square, direction,
// whole word (blanks on the board in upper case) and score.
std::string placement_line(const move_struct& m, int32_t points) {
    int16_t row, column;
    canonical_square(m.row, m.column, &row, &column);
    bool across = m.row < 16;
    std::string word = m.word;
    for (size_t t = 0; t < word.size(); ++t) {
        // canonical_square counts from 1, the board from 0: for row 8, column 7 across, the third
        // letter (t = 2) is at x = 8, y = 7. The tiles must already be laid, since the blanks are
        // read from the board.
        int x = column - 1 + (across ? static_cast<int>(t) : 0);
        int y = row - 1 + (across ? 0 : static_cast<int>(t));
        if (gLexidome.board[x][y].wasABlank) word[t] = static_cast<char>(word[t] - 32);
    }
    char line[64];
    std::snprintf(line, sizeof line, "%d %d %c %s %d", row, column, across ? 'a' : 'd', word.c_str(),
                  static_cast<int>(points));
    return line;
}

SelfPlayResult play(const SelfPlayOptions& o, std::vector<LexidomeEngineRecord>* keep, int keepCount) {
    SelfPlayResult r;
    EndgameClock clock(o.endgameClockStep);
    Bag bag(o.seed);
    new_game(o, bag);
    int noScoreCycles = 0;
    bool scoredThisCycle = false;
    int seat = 0;
    int wentOut = -1;
    using Clock = std::chrono::steady_clock;

    while (o.maxTurns == 0 || r.turns < o.maxTurns) {
        gLexidome.currentPlayer = seat;
        gLexidome.exchangedTiles[0] = 0;
        gLexidome.tilesPlayed = 0;
        // Copied before the engine moves, so each kept position has its seat still to play.
        if (keep && static_cast<int>(keep->size()) < keepCount) keep->push_back(gLexidome);
        LexidomePlayer& mover = gLexidome.players[seat];
        int level = mover.level;

        // The top level of a two-seat game searches once the bag is empty.
        bool searches = o.numPlayers == 2 && level == 16 && bag.tiles.empty();
        endgame_stats = EndgameStats{};
        auto start = Clock::now();
        // generate_moves leaves its choice in bestyet[0], and make_computer_move then returns 0
        // for a placement. Otherwise exchangedTiles tells an exchange from a pass, which is why it
        // was emptied above.
        generate_moves(0, nullptr);
        if (searches && endgame_stats.iterations > 0) ++r.endgameMoves;
        int32_t kind = make_computer_move();
        r.seconds[level] += std::chrono::duration<double>(Clock::now() - start).count();
        ++r.moves[level];
        ++r.turns;

        std::string said = "seat " + std::to_string(seat) + ": ";
        if (kind == 0) {
            ++r.placements;
            const move_struct chosen = bestyet[0];
            const int32_t points = gLexidome.currentScore;
            lay_and_check(o, r);
            said += placement_line(chosen, points);
            r.scores[seat] += gLexidome.currentScore;
            scoredThisCycle = scoredThisCycle || gLexidome.currentScore > 0;
            fill_seat(mover, bag);
        } else if (gLexidome.exchangedTiles[0]) {
            ++r.exchanges;
            said += std::string("exchange ") + gLexidome.exchangedTiles;
            // The tiles go back into the bag before the new ones are drawn.
            bag.tiles += gLexidome.exchangedTiles;
            bag.shuffle();
            fill_seat(mover, bag);
        } else {
            ++r.passes;
            said += "pass";
        }
        if (o.transcript) *o.transcript += said + "\n";
        gLexidome.exchangedTiles[0] = 0;
        if (!tiles_conserved(bag, o.numPlayers))
            fail(r, "turn " + std::to_string(r.turns) + ": tiles lost or duplicated");

        if (mover.numTiles == 0 && bag.tiles.empty()) {
            wentOut = seat;
            r.finished = true;
            break;
        }
        // Scoreless rounds are counted once the last seat has moved. With two seats, if seat 0
        // scores in round 1 and nobody scores after that, the game ends with round 4, seven
        // scoreless turns later.
        if (seat == o.numPlayers - 1) {
            noScoreCycles = scoredThisCycle ? 0 : noScoreCycles + 1;
            scoredThisCycle = false;
            if (noScoreCycles == 3) {
                r.finished = true;
                break;
            }
        }
        seat = (seat + 1) % o.numPlayers;
    }

    // A game stopped by maxTurns keeps its raw scores. Otherwise each seat loses its rack's value
    // and the seat that went out gains the sum: if seat 0 goes out while seat 1 holds 5 points,
    // they get +5 and -5. After three scoreless rounds wentOut is still -1 and nobody gains.
    if (r.finished) {
        int others = 0;
        for (int s = 0; s < o.numPlayers; ++s) {
            int v = rack_value(gLexidome.players[s]);
            r.scores[s] -= v;
            others += v;
        }
        if (wentOut >= 0) r.scores[wentOut] += others;
    }
    if (o.transcript) {
        *o.transcript += "scores:";
        for (int s = 0; s < o.numPlayers; ++s)
            o.transcript->append(" ").append(std::to_string(r.scores[s]));
        *o.transcript += r.finished ? "\n" : " (stopped)\n";
    }
    return r;
}

}  // namespace

int selfplay_start(const char* dataFolder) {
    gLexidome.kivraSpace = gArena;
    gLexidome.kivraSpaceUsed = 0;
    // The folder must be set before AllocateKivraSpace, which loads the word graphs and returns 0
    // on failure.
    KivraSetDataFolder(dataFolder);
    return AllocateKivraSpace();
}

SelfPlayResult selfplay_game(const SelfPlayOptions& options) { return play(options, nullptr, 0); }

// Returns fewer than count positions when the game ends sooner.
std::vector<LexidomeEngineRecord> selfplay_positions(uint32_t seed, int count) {
    std::vector<LexidomeEngineRecord> kept;
    SelfPlayOptions o;
    o.seed = seed;
    o.verify = false;
    o.maxTurns = count;
    o.endgameClockStep = 4;
    play(o, &kept, count);
    return kept;
}

// Replaces the whole record, kivraSpace pointer included, so the position must come from this same
// run of the program. Only the seat to move gets the new level.
void selfplay_restore(const LexidomeEngineRecord& position, int level) {
    gLexidome = position;
    gLexidome.players[gLexidome.currentPlayer].level = static_cast<int8_t>(level);
}
