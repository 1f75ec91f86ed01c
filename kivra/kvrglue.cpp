// The engine's face toward the game: the lexicon slots and the exchange of
// the full and common word lists, the position rebuild from the game record
// (the host's; each function names it gLexidome, as the engine's checks print
// it), the arena, start-up, the skill levels and the
// computer's move, and the check and scoring of a human's move.
#include "kivra/kvrglue.h"

#include <cctype>
#include <cstring>

#include "kivra/childsets.h"
#include "kivra/dawg.h"
#include "kivra/endgen.h"
#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/kvrhost.h"
#include "kivra/lateanal.h"
#include "kivra/lexidome.h"
#include "kivra/pattern_tables.h"
#include "kivra/score.h"
#include "kivra/score_leave.h"
#include "kivra/searcher.h"
#include "kivra/simulate.h"
#include "kivra/topten.h"
#include "kivra/wordlist.h"

#define KIVRA_MODULE "KVRGLUE"

// AllocateKivraSpace puts the full list in slot 0 and the common one in slot 2. Slot 1 stays empty
// there, as the spare place switch_lexicons needs.
LexiconSlot lexicons[MAX_LEXICONS];

// Fills the first free slot and makes its graph the current one. With no slot free it returns at
// once, leaving dawg, root_node and current_lexicon as they were.
void add_new_dawg(const char* fileName) {
    int16_t k = 0;
    // A slot counts as taken by its root_node, not by its dawg pointer.
    while (k < MAX_LEXICONS && lexicons[k].root_node != 0)
        ++k;
    if (k == MAX_LEXICONS)
        return;
    lexicons[k].dawg = read_dawg(fileName, &lexicons[k].root_node);
    dawg = lexicons[k].dawg;
    root_node = lexicons[k].root_node;
    current_lexicon = k;
}

// Slot 0 and slot 2 change places through slot 1, which is empty before and
// after, so every walk still stops after slot 0.
void switch_lexicons() {
    // The swap is its own inverse: a second call restores the order. The globals dawg, root_node
    // and current_lexicon keep their values throughout.
    lexicons[1] = lexicons[2];
    lexicons[2] = lexicons[0];
    lexicons[0] = lexicons[1];
    lexicons[1].dawg = nullptr;
    lexicons[1].root_node = 0;
    KIVRA_ASSERT(lexicons[1].dawg == 0);
}

void reset_lexicon_state() {
    // The child sets are tables beside the graphs, so they are dropped before the graphs
    // themselves are freed.
    forget_child_sets(nullptr);
    for (int k = 0; k < MAX_LEXICONS; ++k) {
        uint32_t* nodes = lexicons[k].dawg;
        if (!nodes)
            continue;
        // Clearing each slot that shares this array, slot k included, keeps the outer loop from
        // freeing it a second time. The local `nodes` still holds the address for the free below.
        for (int j = k; j < MAX_LEXICONS; ++j)  // the same array may sit in two slots
            if (lexicons[j].dawg == nodes)
                lexicons[j] = LexiconSlot{};
        if (gKivraHost.FreeLxdMem)
            gKivraHost.FreeLxdMem(nodes);
    }
    std::memset(lexicons, 0, sizeof lexicons);
    dawg = nullptr;
    root_node = 0;
    current_lexicon = 0;
    last_blank = 0;
    gSLR_CallbackCount = 0;
    wld_data = nullptr;
    listing_done = 0;
    do_cancel = 0;
    dawg_refusal = DawgRefusal::none;
    std::memset(crc_constants, 0, sizeof crc_constants);
    std::memset(tray, 0, sizeof tray);
    RandomSeed = 0x17345168;
}

// Writes at most seven tiles and a terminator, so dst needs 8 bytes. A player number out of range
// gives an empty rack. A character that is neither a letter nor BLANK is skipped without ending
// the rack; a 0 ends it.
void copy_rack(char* dst, int32_t player) {
    LexidomeEngineRecord& gLexidome = game_record();
    char* p = dst;
    if (player >= 0 && player < LENGTH(gLexidome.players)) {
        const char* s = gLexidome.players[player].tiles;
        for (int i = 0; i < 7 && s[i]; ++i) {
            char c = s[i];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == BLANK)
                *p++ = c;
        }
    }
    *p = 0;
}

// Rebuilds pool, pro_rack and both views of the engine board from the game record, whose board is
// indexed [x][y] from 0. Whatever was in pro_rack is lost, so a caller with its own rack must copy
// it in afterwards.
void copy_position() {
    LexidomeEngineRecord& gLexidome = game_record();
    std::memset(pool, 0, sizeof pool);
    for (int i = 0; i < 100 && gLexidome.initialTiles[i]; ++i)
        if (static_cast<unsigned char>(gLexidome.initialTiles[i]) < 128)
            ++pool[static_cast<int>(gLexidome.initialTiles[i])];

    copy_rack(pro_rack, gLexidome.currentPlayer);
    stm = pro_rack;
    // Laid tiles are appended behind the tiles still in the player's record.
    char* p = pro_rack + std::strlen(pro_rack);

    for (int16_t r = 1; r <= 15; ++r)
        for (int16_t k = 1; k <= 15; ++k) {
            const BoardElement& e = gLexidome.board[k - 1][r - 1];
            // Squares without a committed letter are written too, as 0, which wipes what an
            // earlier position left there.
            char letter = 0;
            int16_t value = 0;
            if (e.tile >= 'a' && e.tile <= 'z') {
                if (e.isStone) {
                    letter = e.tile;
                    // A committed blank keeps its letter for word building but is worth nothing in
                    // later words.
                    value = e.wasABlank ? 0 : valueof[static_cast<int>(e.tile)];
                } else {
                    // A tile of the move in progress goes back to the rack; a
                    // blank comes back as a blank, so hints and the unseen
                    // count see the rack the player really holds.
                    KIVRA_ASSERT(p < pro_rack + LENGTH(pro_rack));
                    *p++ = e.wasABlank ? BLANK : e.tile;
                }
            }
            int16_t oi, oj;
            other_direction(r, k, &oi, &oj);
            board[r][k] = board[oi][oj] = letter;
            square_value[r][k] = square_value[oi][oj] = value;
        }
    // The terminator needs a place as well, so p must still be inside the array after the last
    // tile.
    KIVRA_ASSERT(p < pro_rack + LENGTH(pro_rack));
    *p = 0;
}

// Hands out the arena from front to back; single blocks cannot be given back. A refused request
// returns null and uses no space. The memory is not cleared.
void* GetMem(int32_t size) {
    LexidomeEngineRecord& gLexidome = game_record();
    if (!gLexidome.kivraSpace || size < 0)
        return nullptr;
    // Rounding up to a multiple of 8 keeps later blocks at 8-byte offsets: 13 bytes take (13 + 7)
    // & ~7 = 16. The sum is 64-bit so that a size near the int32_t limit cannot overflow.
    int64_t rounded = (static_cast<int64_t>(size) + 7) & ~int64_t{7};
    // A block that would end exactly at KIVRA_ARENA_SIZE is refused as well.
    if (gLexidome.kivraSpaceUsed < 0 || gLexidome.kivraSpaceUsed + rounded >= KIVRA_ARENA_SIZE)
        return nullptr;
    void* block = gLexidome.kivraSpace + gLexidome.kivraSpaceUsed;
    gLexidome.kivraSpaceUsed += static_cast<int32_t>(rounded);
    return block;
}

namespace {

// Value of the perpendicular run through (line, column), the square itself
// excluded; -1 when the square has no perpendicular neighbour.
int32_t perpendicular_sum(int16_t line, int16_t column) {
    int16_t ol, oc;
    other_direction(line, column, &ol, &oc);
    // A separate -1 is needed because a run made up of blanks sums to 0 and yet forms a word, in
    // which the new tile must score.
    if (!board[ol][oc - 1] && !board[ol][oc + 1])
        return -1;
    int32_t sum = 0;
    // Both walks stop at a 0 square, so a run reaching the edge relies on the border columns of
    // the board being 0.
    for (int j = oc - 1; board[ol][j]; --j)
        sum += square_value[ol][j];
    for (int j = oc + 1; board[ol][j]; ++j)
        sum += square_value[ol][j];
    return sum;
}

}  // namespace

// Scores m against the board and pro_rack that copy_position built, in hundredths of a point
// (callers divide by 100). It also sets tiles_played and the engine squares of the first two
// blanks. An exchange (row 0) or a word outside the line leaves score 0.
void score_players_move(move_struct* m) {
    LexidomeEngineRecord& gLexidome = game_record();
    m->rack_leave = m->position = 0;
    m->out = m->mask = 0;
    m->score = 0;
    kivraX1 = kivraY1 = kivraX2 = kivraY2 = 0;
    tiles_played = 0;
    if (m->row == 0)
        return;
    int16_t line = m->row;
    int len = static_cast<int>(strnlen(m->word, sizeof m->word));
    if (line < 1 || line > 30 || m->column < 1 || len < 1 || m->column + len - 1 > 15)
        return;
    int16_t r, c;
    canonical_square(line, m->column, &r, &c);
    // Blanks are looked up in the game record, so x and y follow the word there while `column`
    // follows it on the engine line.
    int x = c - 1, y = r - 1;
    bool across = line < 16;
    int32_t wm = 1, main = 0, cross = 0;
    int blanks = 0;
    for (int t = 0; t < len; ++t) {
        int16_t column = static_cast<int16_t>(m->column + t);
        // An empty engine square means the tile comes from the rack. Premiums count for these
        // squares alone; a committed tile adds just its plain value to the main word.
        if (!board[line][column]) {
            ++tiles_played;
            wm *= word_multiplier[line][column];
            int32_t value = valueof[static_cast<unsigned char>(m->word[t]) & 127];
            if (gLexidome.board[x][y].wasABlank) {
                value = 0;
                if (blanks == 0) {
                    kivraX1 = line;
                    kivraY1 = column;
                } else if (blanks == 1) {
                    kivraX2 = line;
                    kivraY2 = column;
                }
                ++blanks;
            }
            int32_t lm = square_multiplier[line][column];
            main += lm * value;
            int32_t run = perpendicular_sum(line, column);
            // The perpendicular word takes the premiums of this one square. A 400 tile on a
            // double-word square beside a run of 100 adds (100 + 400) * 2 = 1000.
            if (run >= 0)
                cross += (run + lm * value) * word_multiplier[line][column];
        } else if (square_value[line][column]) {
            main += square_value[line][column];
        }
        if (across)
            ++x;
        else
            ++y;
    }
    // The word premiums under one move may multiply to these values and no others; a product such
    // as 6 or 8 stops the program.
    KIVRA_ASSERT(wm EQ 1 OR wm EQ 2 OR wm EQ 3 OR wm EQ 4 OR wm EQ 9 OR wm EQ 27);
    // wm is complete only after the last tile, so the main word is multiplied here. With main 700,
    // wm 2 and cross 1000 the total is 2400, or 24 points.
    int32_t total = cross + wm * main;
    // pro_rack still contains the laid tiles, so equal counts mean that the move empties the rack.
    // The bonus can sit inside this test because seven tiles laid from a rack of at most seven
    // empty it too.
    if (tiles_played == static_cast<int16_t>(std::strlen(pro_rack))) {
        m->out = 1;
        m->mask = 0;
        if (tiles_played == 7)
            total += bingo_bonus;
    }
    m->score = total;
}

// The lexicon reset comes first and releases the graphs. Afterwards AllocateKivraSpace has to run
// again before moves can be generated.
void reset_kivra_engine() {
    reset_lexicon_state();
    reset_position_state();
    reset_generator_state();
    reset_score_state();
    reset_leave_state();
    reset_pattern_tables();
    reset_candidate_state();
    reset_searcher_state();
    reset_simulation_state();
    reset_endgame_state();
    reset_late_analyzer_state();
    reset_glue_state();
    reset_wordlist_state();
}

// ---- Start-up, skill levels and the computer's move --------------------------

const int32_t gLevelDescriptions[kMaxLevels] = {
    32, 128, 65, 109, 153, 181, 217, 257, 305, 361, 433, 513, 613, 729, 865, 1025, 1027,
};

// Index into accept_vector for the next generated move; ignore_some wraps it to 0 on reaching 256.
uint16_t counter;
uint8_t* accept_vector;

// These tables lie in the arena. They are null until AllocateKivraTables assigns them, and must
// not be freed one by one.
int8_t* seen_rack_array;
threat_struct* threat_array;
int16_t (*on_eval)[kPlanTurns];
int16_t (*on_leave)[kPlanTurns];
int16_t (*on_risk)[kPlanTurns];
int16_t (*off_eval)[kPlanTurns];
int16_t (*off_leave)[kPlanTurns];
int16_t (*off_risk)[kPlanTurns];
uint32_t (*blockage)[17][8];

namespace {

uint8_t accept_array[256];

// The ranking value of a move: ignore_some compares it, and GetBestYet returns it as equity
// without dividing by 100.
int32_t total_of(const move_struct& m) { return m.score + m.rack_leave + m.position; }

template <typename T>
T* take_table(int32_t count) {
    return static_cast<T*>(GetMem(count * static_cast<int32_t>(sizeof(T))));
}

using PlanRow = int16_t[kPlanTurns];

}  // namespace

// Returns 0 at the first table that does not fit; blocks taken before that stay taken. A second
// call would take a fresh set from the arena, not reuse the first.
int32_t AllocateKivraTables() {
    seen_rack_array = take_table<int8_t>(kSeenRackBytes);
    if (!seen_rack_array)
        return 0;
    threat_array = take_table<threat_struct>(kThreatCount);
    if (!threat_array)
        return 0;
    on_eval = take_table<PlanRow>(128);
    on_leave = take_table<PlanRow>(128);
    on_risk = take_table<PlanRow>(128);
    off_eval = take_table<PlanRow>(128);
    off_leave = take_table<PlanRow>(128);
    off_risk = take_table<PlanRow>(128);
    if (!off_risk)  // the arena refuses every request after the first it refuses
        return 0;
    tree = take_table<node_struct>(kTreeNodes);
    if (!tree)
        return 0;
    // Set only once the tree exists, so a failed start does not announce nodes that are not there.
    ActualTreeSize = kTreeNodes;
    using BlockRow = uint32_t[17][8];
    blockage = take_table<BlockRow>(32);
    if (!blockage)
        return 0;
    return 1;
}

// Start-up on a freshly reset engine: scoreval_len must still be 0. Returns 0 as soon as a table
// or a word list is unavailable.
int32_t AllocateKivraSpace() {
    pattern_tables_init(nullptr);
    KIVRA_ASSERT(scoreval_len EQ 0);
    if (!make_scoreval())
        return 0;

    if (!AllocateKivraTables())
        return 0;

    // Words have two letters or more: a one-letter word would be a threat
    // starting on the last column, which the endgame search cannot number.
    lexicons[0].dawg = read_dawg("wordlist.daw", &lexicons[0].root_node);
    // The graph must exist before one_letter_words can walk it. A missing file is an ordinary
    // failure for the caller, while a list with one-letter words stops the program.
    if (!lexicons[0].dawg)
        return 0;
    KIVRA_ASSERT(NOT one_letter_words(lexicons[0].dawg, lexicons[0].root_node));
    lexicons[2].dawg = read_dawg("common.daw", &lexicons[2].root_node);
    if (!lexicons[2].dawg)
        return 0;
    KIVRA_ASSERT(NOT one_letter_words(lexicons[2].dawg, lexicons[2].root_node));
    // The generator's tables beside both graphs.
    return prepare_child_sets();
}

void generate_moves(int32_t isKibitz, char* rack) {
    generate_moves_for_seat(game_record().currentPlayer, isKibitz, rack);
}

// Leaves its candidates in bestyet, best one first, with their number in qmoves. A kibitz runs at
// level 16 whatever the seat's own level is, and leaves lastWordPlayed untouched.
void generate_moves_for_seat(int32_t seat, int32_t isKibitz, char* rack) {
    LexidomeEngineRecord& gLexidome = game_record();
    copy_position();
    // This must follow copy_position, which overwrites pro_rack with the current player's tiles.
    if (rack)
        Strncpy0(pro_rack, rack, LENGTH(pro_rack));
    KIVRA_ASSERT(0 == strchr(pro_rack, kNoTile));

    int32_t level = 16;
    // A seat outside the player table becomes level -1, which the checks below turn into a stop.
    if (!isKibitz)
        level = seat >= 0 && seat < LENGTH(gLexidome.players) ? gLexidome.players[seat].level : -1;
    KIVRA_ASSERT(level >= 0);
    KIVRA_ASSERT(level < kMaxLevels);
    int32_t description = gLevelDescriptions[level];
    bool duel = gLexidome.numPlayers == 2 && level == 16;

    // Levels with bit 0 clear search with the common list, which is moved into slot 0 for the
    // duration of the search.
    bool switched = !(description & 1);
    if (switched) {
        switch_lexicons();
        KIVRA_ASSERT(lexicons[1].dawg == 0);
    }
    // Row 0 marks that no skipped placement has been kept yet.
    bestmove = move_struct{};

    bool searched = false;
    // The bag is empty: the opponent's rack is known exactly, given the seat
    // that moves.
    if (duel && gLexidome.numTilesLeft == 0 && (seat == 0 || seat == 1)) {
        copy_rack(opp_rack, 1 - seat);
        // Without a hook `searched` stays false, and the ordinary search below handles the endgame
        // too.
        if (end_analyzer_hook) {
            end_analyzer_hook(pro_rack, 120);
            searched = true;
        }
    }
    if (!searched) {
        // Move numbers 0, 17, 34, ... modulo 256 may be chosen; 17 and 256 are
        // coprime, so n of them are n distinct numbers spread over the cycle.
        std::memset(accept_array, 0, sizeof accept_array);
        int32_t accepted = description >> 2;
        // With 8 accepted, the numbers are 0, 17, 34 and so on to 119. With 256 accepted, each
        // entry is set exactly once, so the check holds up to the full cycle.
        for (int32_t i = 0, j = 0; i < accepted; ++i) {
            KIVRA_ASSERT(accept_array[j] EQ 0);
            accept_array[j] = 1;
            j += 17;
            if (j >= 256)
                j -= 256;
        }
        accept_vector = accept_array;
        // The filter is assigned on both paths, so one set for an empty board does not stay on for
        // later moves.
        top_filter = iszero(board, sizeof board) ? only_one_spot : nullptr;
        save_moves(pro_rack, ignore_some);
    }

    // Undone before returning; otherwise slot 0 would still hold the common list at the next call.
    if (switched)
        switch_lexicons();

    // The two easiest levels never give up a turn while they skipped a
    // placement: when none of the moves they may choose is one, they play the
    // skipped placement of lowest positive total.
    if (!(description & 1) && bestmove.row != 0) {
        bool placement = false;
        for (int16_t i = 0; i < qmoves; ++i)
            placement = placement || bestyet[i].row != 0;
        if (!placement) {
            bestyet[0] = bestmove;
            // An empty list must grow to one entry, or callers that loop to qmoves would miss the
            // rescued placement.
            if (qmoves == 0)
                qmoves = 1;
        }
    }

    if (!isKibitz && bestyet[0].score >= 1)
        Strncpy0(gLexidome.lastWordPlayed, bestyet[0].word, LENGTH(gLexidome.lastWordPlayed));
}

// Handler for generated moves: those whose number is accepted go on to top_ten. The number
// advances for skipped moves and exchanges as well, so the choice depends on delivery order and
// not on the quality of a move.
void ignore_some(move_struct* m) {
    if (counter >= 256)
        counter = 0;
    uint16_t k = counter++;
    if (accept_vector[k]) {
        top_ten(m);
        return;
    }
    // Keep the weakest skipped placement that still gains something (the
    // first of equals).
    if (m->row != 0 && total_of(*m) > 0 && (bestmove.row == 0 || total_of(bestmove) > total_of(*m)))
        bestmove = *m;
}

namespace {

// Empties the first rack slot holding `tile` (else, when blankToo, the first
// holding a blank); 0 when there is none.
char* take_from_rack(char* slots, char tile, bool blankToo) {
    char* q = nullptr;
    for (int i = 0; i < 7 && !q; ++i)
        if (slots[i] == tile)
            q = &slots[i];
    // Reached with q still null only when no real tile matched, so a blank is spent last.
    for (int i = 0; i < 7 && !q && blankToo; ++i)
        if (slots[i] == BLANK)
            q = &slots[i];
    if (q)
        *q = kNoTile;
    return q;
}

void mark_blank(int16_t line, int16_t column) {
    LexidomeEngineRecord& gLexidome = game_record();
    if (line == 0)
        return;
    int16_t r, c;
    canonical_square(line, column, &r, &c);
    gLexidome.board[c - 1][r - 1].wasABlank = 1;
}

}  // namespace

// Turns bestyet[0] into the record's list of tiles to place (returns 0) or to exchange (returns 1;
// an empty list is a pass). Expects pro_rack and the board as the generation left them. The
// mover's rack shrinks here, but the tiles are not put on the board.
int32_t make_computer_move() {
    LexidomeEngineRecord& gLexidome = game_record();
    move_struct& m = bestyet[0];
    char scratch[17];
    int32_t points = score(&m, pro_rack, scratch);
    gLexidome.currentScore = points / 100;
    gLexidome.tilesPlayed = 0;
    LexidomePlayer& mover = gLexidome.players[gLexidome.currentPlayer];

    if (m.row != 0) {
        // The blanks must be marked before the loop, which reads wasABlank to choose the case of
        // the listed letter.
        mark_blank(kivraX1, kivraY1);
        mark_blank(kivraX2, kivraY2);
        int len = static_cast<int>(strnlen(m.word, sizeof m.word));
        for (int t = 0; t < len; ++t) {
            auto column = static_cast<int16_t>(m.column + t);
            // A square already filled belongs to the word but costs no tile.
            if (board[m.row][column])
                continue;
            int16_t r, c;
            canonical_square(m.row, column, &r, &c);
            --r;
            --c;
            KIVRA_ASSERT(r >= 0);
            KIVRA_ASSERT(r < kBoardSize);
            KIVRA_ASSERT(c >= 0);
            KIVRA_ASSERT(c < kBoardSize);
            char letter = m.word[t];
            int32_t n = gLexidome.tilesPlayed;
            KIVRA_ASSERT(n < LENGTH(gLexidome.tilesPlayedX));
            gLexidome.tilesPlayedX[n] = c;
            gLexidome.tilesPlayedY[n] = r;
            // A blank is listed in upper case: 'e' (101) becomes 'E' (69).
            gLexidome.tilesPlayedTile[n] = gLexidome.board[c][r].wasABlank
                                               ? static_cast<char>(letter - 32)
                                               : letter;
            gLexidome.tilesPlayed = n + 1;
            --mover.numTiles;
            // A real tile goes first even if this square holds the blank. For two e's from one
            // real e and a blank, the order does not matter: both slots end up empty.
            char* q = take_from_rack(mover.tiles, letter, true);
            KIVRA_ASSERT(q);
        }
        return 0;
    }

    Strncpy0(gLexidome.exchangedTiles, m.word, LENGTH(gLexidome.exchangedTiles));
    for (const char* p = gLexidome.exchangedTiles; *p; ++p) {
        // An exchanged blank is named by BLANK itself, so a missing letter must not be replaced by
        // one.
        char* q = take_from_rack(mover.tiles, *p, false);
        KIVRA_ASSERT(q);
        --mover.numTiles;
    }
    return 1;
}

// The arrays need room for qmoves entries. For an exchange the score is -1 and the three position
// entries are left unwritten. Runs a new generation, so earlier contents of bestyet are lost.
int32_t GetBestYet(char words[][24], int32_t* scores, int32_t* equity, int32_t* boardX,
                   int32_t* boardY, int32_t* moveIsAcross) {
    generate_moves(1, nullptr);
    for (int16_t i = 0; i < qmoves; ++i) {
        const move_struct& m = bestyet[i];
        Strncpy0(words[i], m.word, 24);
        equity[i] = total_of(m);
        if (m.row == 0) {
            scores[i] = -1;
            continue;
        }
        scores[i] = m.score / 100;
        int16_t r, c;
        canonical_square(m.row, m.column, &r, &c);
        boardX[i] = c - 1;
        boardY[i] = r - 1;
        moveIsAcross[i] = m.row < 16 ? 1 : 0;
    }
    return qmoves;
}

// ---- Legality and scoring of a player's move ---------------------------------

namespace {

// The C library's test, safe for any char.
inline int islower(char c) { return std::islower(static_cast<unsigned char>(c)); }

inline bool on_board(int32_t x, int32_t y) {
    return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

// A committed tile at game square (x, y); squares off the board hold none.
// Judged in game coordinates, so a square beyond row or column 15 never
// reads the other view of the engine board.
inline bool committed(int32_t x, int32_t y) { return on_board(x, y) && board[y + 1][x + 1] != 0; }

// Any tile, laid or committed, in the game record.
inline bool occupied(int32_t x, int32_t y) {
    return on_board(x, y) && game_record().board[x][y].tile != kNoTile;
}

inline bool holds_stone(int32_t x, int32_t y) {
    return occupied(x, y) && game_record().board[x][y].isStone;
}

// Appends word to list (size bytes), preceded by "," unless it is the first;
// a word that does not fit whole is left out. 1 when it was written.
int32_t append_word(char* list, int32_t size, int32_t* length, const char* word) {
    int32_t n = *length;
    auto w = static_cast<int32_t>(std::strlen(word));
    int32_t comma = n > 0 ? 1 : 0;
    // Counts the comma and the terminator: after 3 characters, a word of 4 needs 3 + 1 + 4 + 1 = 9
    // bytes. On refusal list and length stay unchanged, so a shorter word may still fit later.
    if (n + comma + w + 1 > size)
        return 0;
    if (comma)
        list[n++] = ',';
    std::memcpy(list + n, word, static_cast<size_t>(w) + 1);
    *length = n + w;
    return 1;
}

}  // namespace

// Builds the player's move in bestyet[0], replacing the computer's best candidate there. The first
// test that fails decides the code returned, so their order matters. currentScore stays 0 unless a
// placement passes them all.
int32_t isLegalMove(int32_t notAccidentalHit) {
    LexidomeEngineRecord& gLexidome = game_record();
    gLexidome.currentScore = gLexidome.rawScore = 0;
    copy_position();
    make_tray(pro_rack);
    move_struct& m = bestyet[0];
    m = move_struct{};

    // The laid tiles' extent, in engine rows and columns (1-15).
    int32_t lowRow = 17, highRow = 0, lowColumn = 17, highColumn = 0;
    bool laid = false;
    for (int32_t row = 1; row <= 15; ++row)
        for (int32_t column = 1; column <= 15; ++column) {
            const BoardElement& e = gLexidome.board[column - 1][row - 1];
            if (e.tile == kNoTile || e.isStone)
                continue;
            lowRow = row < lowRow ? row : lowRow;
            highRow = row > highRow ? row : highRow;
            lowColumn = column < lowColumn ? column : lowColumn;
            highColumn = column > highColumn ? column : highColumn;
            laid = true;
            char c = e.tile;
            KIVRA_ASSERT(islower(c));
            // A laid blank carries the letter it stands for, so a letter with no real tile left is
            // charged to a blank.
            if (tray[static_cast<int>(c)] > 0)
                --tray[static_cast<int>(c)];
            else if (tray[BLANK] > 0)
                --tray[BLANK];
            else
                return kTileNotOnRack;
        }
    // The loop used up the counts, so the tray is made afresh from the whole rack.
    make_tray(pro_rack);

    if (!laid) {
        KIVRA_ASSERT(gLexidome.exchangedTiles[0] EQ '\0' OR gLexidome.numTilesLeft >= 7);
        // A bare pass is turned down only while a move exists and notAccidentalHit is 0. Otherwise
        // it is legal, with row 0 and an empty word.
        if (notAccidentalHit == 0 && gLexidome.exchangedTiles[0] == 0 &&
            are_there_any_moves(pro_rack))
            return kMustPlaceTiles;
        Strncpy0(m.word, gLexidome.exchangedTiles, LENGTH(m.word));
        return kLegalMove;
    }

    KIVRA_ASSERT(gLexidome.exchangedTiles[0] EQ 0);
    if (lowRow != highRow && lowColumn != highColumn)
        return kNotInLine;

    // Game coordinates from here on: dx, dy the step along the line.
    int32_t dy = lowRow != highRow ? 1 : 0;
    int32_t dx = lowColumn != highColumn ? 1 : 0;
    int32_t x0 = lowColumn - 1, y0 = lowRow - 1, x1 = highColumn - 1, y1 = highRow - 1;
    // The first word has to cover the centre, so an empty centre square means an empty board.
    bool boardEmpty = !board[8][8];
    if (dx == 0 && dy == 0) {
        if (boardEmpty) {
            gLexidome.numPhony = 1;
            gLexidome.phonyWords[0] = gLexidome.board[x0][y0].tile;
            gLexidome.phonyWords[1] = 0;
            return kSingleFirstTile;
        }
        // One tile has no direction of its own. Taken across, a tile with neighbours only above or
        // below would also score as a one-letter main word.
        if (committed(x0, y0 - 1) || committed(x0, y0 + 1))
            dy = 1;
        else
            dx = 1;
    }

    // The main word: back from the first laid tile over every tile, then
    // forward to the first empty square.
    int32_t x = x0, y = y0;
    // The first laid tile need not begin the word: committed tiles before it belong to it.
    while (occupied(x - dx, y - dy)) {
        x -= dx;
        y -= dy;
    }
    if (dx) {
        m.row = static_cast<int8_t>(y + 1);
        m.column = static_cast<int8_t>(x + 1);
    } else {
        m.row = static_cast<int8_t>(15 + x + 1);
        m.column = static_cast<int8_t>(y + 1);
    }
    for (int32_t n = 0; occupied(x, y) && n < 15; ++n, x += dx, y += dy)
        m.word[n] = gLexidome.board[x][y].tile;
    // Scoring comes before the legality tests, so rawScore is available even for a move that is
    // then refused.
    score_players_move(&m);
    gLexidome.rawScore = m.score / 100;

    bool contact = committed(x0 - dx, y0 - dy);
    bool throughCentre = false;
    // Walks from the first to the last laid tile. An empty square between them is a gap; a
    // committed tile on or beside the line is contact. Swapping dx and dy gives the sideways step:
    // across, it reaches (x, y - 1) and (x, y + 1).
    for (x = x0, y = y0;; x += dx, y += dy) {
        if (x == 7 && y == 7)
            throughCentre = true;
        if (!occupied(x, y))
            return kWordHasGap;
        if (committed(x, y) || committed(x - dy, y - dx) || committed(x + dy, y + dx))
            contact = true;
        if (x == x1 && y == y1)
            break;
    }
    // Together with the square before the first tile, this catches a word that merely extends a
    // committed one at its end.
    if (committed(x1 + dx, y1 + dy))
        contact = true;

    if (!boardEmpty && !contact)
        return kNoContact;
    if (boardEmpty && !throughCentre)
        return kMissesCentre;
    if (CheckAllWords() > 0)
        return kPhonyWords;

    gLexidome.currentScore = gLexidome.rawScore = m.score / 100;
    Strncpy0(gLexidome.lastWordPlayed, m.word, LENGTH(gLexidome.lastWordPlayed));
    return kLegalMove;
}

// Checks the whole board, committed words included. The result may exceed the number of words
// listed, since a word that does not fit is still counted.
int32_t CheckAllWords() {
    LexidomeEngineRecord& gLexidome = game_record();
    gLexidome.numPhony = 0;
    gLexidome.phonyWords[0] = 0;
    CheckWords(1, 0);
    CheckWords(0, 1);
    return gLexidome.numPhony;
}

// Every invalid word is counted; the list keeps the words that fit whole.
void CheckWords(int32_t dx, int32_t dy) {
    LexidomeEngineRecord& gLexidome = game_record();
    // The second pass continues the list of the first, so its length is read back here.
    auto length = static_cast<int32_t>(strnlen(gLexidome.phonyWords, sizeof gLexidome.phonyWords));
    // A word has at least two tiles, so its first one cannot be on the last square of the line.
    for (int32_t x = 0; x <= 14 - dx; ++x)
        for (int32_t y = 0; y <= 14 - dy; ++y) {
            // A word starts where a tile follows and none comes before, so each run is taken once
            // and single tiles are passed over.
            if (!occupied(x, y) || !occupied(x + dx, y + dy) || occupied(x - dx, y - dy))
                continue;
            char word[16];
            int32_t n = 0;
            for (int32_t ik = x, jk = y; occupied(ik, jk) && n < 15; ik += dx, jk += dy) {
                KIVRA_ASSERT(islower(gLexidome.board[ik][jk].tile));
                word[n++] = gLexidome.board[ik][jk].tile;
            }
            word[n] = 0;
            if (lookup_word(word) || override(word))
                continue;
            // Upper-cased only after both lookups, which take the lower-case letters of the board.
            StrUpper(word, word);
            append_word(gLexidome.phonyWords, LENGTH(gLexidome.phonyWords), &length, word);
            ++gLexidome.numPhony;
        }
}

// Lists the words of committed tiles, without the move in progress and without a dictionary check.
// Unlike numPhony, numGoodWords counts just the words that fit in the list.
void GenerateAllGoodWords() {
    LexidomeEngineRecord& gLexidome = game_record();
    gLexidome.numGoodWords = 0;
    gLexidome.goodWordLen = 0;
    gLexidome.goodWords[0] = 0;
    GenerateGoodWords(1, 0);
    GenerateGoodWords(0, 1);
}

void GenerateGoodWords(int32_t dx, int32_t dy) {
    LexidomeEngineRecord& gLexidome = game_record();
    for (int32_t x = 0; x <= 14 - dx; ++x)
        for (int32_t y = 0; y <= 14 - dy; ++y) {
            if (!holds_stone(x, y) || !holds_stone(x + dx, y + dy) || holds_stone(x - dx, y - dy))
                continue;
            char word[16];
            int32_t n = 0;
            for (int32_t ik = x, jk = y; holds_stone(ik, jk) && n < 15; ik += dx, jk += dy)
                word[n++] = gLexidome.board[ik][jk].tile;
            word[n] = 0;
            if (append_word(gLexidome.goodWords, LENGTH(gLexidome.goodWords),
                            &gLexidome.goodWordLen, word))
                ++gLexidome.numGoodWords;
        }
}

int16_t override(const char* word) {
    LexidomeEngineRecord& gLexidome = game_record();
    int32_t count = gLexidome.okWordCount;
    // The count comes from the game record; clamping it keeps the loop inside okWordBuffer.
    count = count < 0                                ? 0
            : count > LENGTH(gLexidome.okWordBuffer) ? LENGTH(gLexidome.okWordBuffer)
                                                     : count;
    for (int32_t i = 0; i < count; ++i)
        if (std::strncmp(word, gLexidome.okWordBuffer[i], sizeof gLexidome.okWordBuffer[i]) == 0)
            return 1;
    return 0;
}

// A full list gives up its oldest word.
void newoverride(const char* word) {
    LexidomeEngineRecord& gLexidome = game_record();
    int32_t count = gLexidome.okWordCount;
    count = count < 0                                ? 0
            : count > LENGTH(gLexidome.okWordBuffer) ? LENGTH(gLexidome.okWordBuffer)
                                                     : count;
    if (count == LENGTH(gLexidome.okWordBuffer)) {
        // Moves the remaining words down one place, which frees the last entry for the new one.
        std::memmove(gLexidome.okWordBuffer[0], gLexidome.okWordBuffer[1],
                     sizeof gLexidome.okWordBuffer - sizeof gLexidome.okWordBuffer[0]);
        --count;
    }
    int32_t i = count;
    char lower[16];
    Strncpy0(lower, word, LENGTH(lower));
    // Stored in lower case because CheckWords asks override with lower-case letters, while the
    // phony list is in upper case. A word already present is added again.
    StrLower(gLexidome.okWordBuffer[i], lower);
    gLexidome.okWordCount = count + 1;
    KIVRA_ASSERT(i EQ gLexidome.okWordCount - 1);
}

// Accepts the words of the last phony list, split at commas: "QZX,ZQ" gives two overrides. Words
// that were counted but did not fit in the list are not accepted.
void override_phony() {
    LexidomeEngineRecord& gLexidome = game_record();
    const char* p = gLexidome.phonyWords;
    const char* end = p + strnlen(p, sizeof gLexidome.phonyWords);
    while (p < end) {
        const char* comma = static_cast<const char*>(
            std::memchr(p, ',', static_cast<size_t>(end - p)));
        const char* stop = comma ? comma : end;
        char word[16];
        int32_t n = 0;
        for (const char* q = p; q < stop && n < 15 && std::isalpha(static_cast<unsigned char>(*q));
             ++q)
            word[n++] = *q;
        word[n] = 0;
        if (n > 0)
            newoverride(word);
        // After the last word stop equals end, so p passes end and the loop finishes.
        p = stop + 1;
    }
}

// Drops the pointers to the arena tables without touching kivraSpaceUsed, so the space they
// occupied is not returned here.
void reset_glue_state() {
    counter = 0;
    accept_vector = nullptr;
    std::memset(accept_array, 0, sizeof accept_array);
    seen_rack_array = nullptr;
    threat_array = nullptr;
    on_eval = on_leave = on_risk = off_eval = off_leave = off_risk = nullptr;
    blockage = nullptr;
}
