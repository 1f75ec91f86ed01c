// The engine's position model: coordinates, the rebuild from the game record,
// make and unmake, refills, the phase tests and the arena.
#include <algorithm>

#include "position_fixture.h"

namespace {

class Position : public EngineTest {};

TEST_F(Position, SquaresMapBetweenTheTwoViews) {
    struct Case {
        int16_t i, j, r, c;
    } cases[] = {{8, 8, 8, 8}, {23, 4, 4, 8}, {1, 15, 1, 15}, {30, 1, 1, 15}, {16, 15, 15, 1}};
    for (const Case& k : cases) {
        int16_t r, c;
        canonical_square(k.i, k.j, &r, &c);
        EXPECT_EQ(r, k.r) << k.i << "," << k.j;
        EXPECT_EQ(c, k.c) << k.i << "," << k.j;
    }
    for (int16_t i = 1; i <= 30; ++i)
        for (int16_t j = 1; j <= 15; ++j) {
            int16_t oi, oj, back_i, back_j;
            other_direction(i, j, &oi, &oj);
            other_direction(oi, oj, &back_i, &back_j);
            ASSERT_EQ(back_i, i);
            ASSERT_EQ(back_j, j);
            // Without this, a map that merely returned its input would pass the round trip above.
            ASSERT_NE(oi < 16, i < 16);
        }
}

TEST_F(Position, RebuildTakesLaidTilesBackIntoTheRack) {
    std::vector<std::string> rows = empty_rows();
    rows[7] = ".....cAt.......";  // committed, the a a blank
    set_position(rows, "rs-e");
    // Two tiles of the move in progress: an x and a blank shown as o.
    gLexidome.board[8][8] = BoardElement{};
    // The game record is indexed column first from 0, so [8][8] is square (9, 9) and [9][8] is row
    // 9, column 10. Neither tile sets isStone, which is what marks a tile as committed.
    gLexidome.board[8][8].tile = 'x';
    gLexidome.board[9][8] = BoardElement{};
    gLexidome.board[9][8].wasABlank = 1;
    gLexidome.board[9][8].tile = 'o';
    copy_position();
    // The gap in the rack is dropped, and the laid tiles follow the rack's own. The o comes back
    // as '?' because wasABlank outranks the letter shown.
    EXPECT_STREQ(pro_rack, "rsex?");
    EXPECT_EQ(stm, pro_rack);
    EXPECT_EQ(board[9][9], 0);
    EXPECT_EQ(board[9][10], 0);
    struct Square {
        int16_t r, c;
        char letter;
        int16_t value;
    } squares[] = {{8, 6, 'c', 300}, {8, 7, 'a', 0}, {8, 8, 't', 100}};
    for (const Square& s : squares) {
        int16_t oi, oj;
        other_direction(s.r, s.c, &oi, &oj);
        EXPECT_EQ(board[s.r][s.c], s.letter);
        EXPECT_EQ(board[oi][oj], s.letter);
        EXPECT_EQ(square_value[s.r][s.c], s.value);
        EXPECT_EQ(square_value[oi][oj], s.value);
    }
    // pool counts the full set whatever has been played: 12 e's although one is on the rack, and
    // both blanks.
    EXPECT_EQ(pool[static_cast<int>('e')], 12);
    EXPECT_EQ(pool[BLANK], 2);

    // The committed blank counts against '?', not 'a'; the rack's tiles too.
    make_tray(pro_rack);
    int8_t unseen[128];
    EXPECT_EQ(make_unseen(unseen), 100 - 3 - 5);
    EXPECT_EQ(unseen[BLANK], 0);
    EXPECT_EQ(unseen[static_cast<int>('a')], 9);
    EXPECT_EQ(unseen[static_cast<int>('x')], 0);
    EXPECT_EQ(unseen[static_cast<int>('c')], 1);
}

TEST_F(Position, TilesOffBoardLeaveOutBoardRacksAndAnExchange) {
    set_position(empty_rows(), "");
    std::strcpy(gLexidome.initialTiles, "aabbc??");
    copy_position();
    std::strcpy(pro_rack, "a");
    std::strcpy(opp_rack, "?");
    board[8][8] = board[23][8] = 'b';
    square_value[8][8] = square_value[23][8] = 300;
    // The value left at 0 is what tells this tile from a real b, so it uses up a '?'.
    board[9][9] = board[24][9] = 'b';  // a blank shown as b
    board[0][1] = 'c';
    char out[128];
    EXPECT_EQ(tiles_off_board(out), 2u);
    EXPECT_STREQ(out, "ab");
}

TEST_F(Position, MakeAndUnmakeRestoreEverything) {
    std::vector<std::string> rows = empty_rows();
    rows[7] = ".....cat.......";
    set_position(rows, "?sexa");
    copy_position();
    char rack[8];
    std::strcpy(rack, pro_rack);
    make_tray(rack);
    char board_before[32][17];
    int16_t values_before[32][17];
    std::memcpy(board_before, board, sizeof board);
    std::memcpy(values_before, square_value, sizeof square_value);

    // "cats" with the s and "sax" down from it, the x played as a blank...
    move_struct m{};
    std::strcpy(m.word, "sexes");
    m.row = 15 + 9;  // down column 9
    m.column = 8;
    // ... would need two s's: score refuses it, and nothing changes.
    EXPECT_EQ(score(&m, rack, nullptr), UNPLAYABLE_SCORE);

    std::strcpy(m.word, "cats");
    m.row = 8;
    m.column = 6;
    passturn = 3;
    make_move(&m, rack);
    EXPECT_EQ(passturn, 0);
    // The remaining tiles come back sorted, so the undo has to bring back the old order as well as
    // the s.
    EXPECT_STREQ(rack, "?aex");
    EXPECT_EQ(board[8][9], 's');
    EXPECT_EQ(board[24][8], 's');
    EXPECT_EQ(square_value[24][8], 100);
    unmake_move(rack);
    EXPECT_EQ(passturn, 3);  // kept in the undo record
    EXPECT_STREQ(rack, "?sexa");
    EXPECT_EQ(std::memcmp(board, board_before, sizeof board), 0);
    EXPECT_EQ(std::memcmp(square_value, values_before, sizeof square_value), 0);

    // A blank lies where the scorer put it, with value 0 in both views.
    make_tray(rack);
    std::strcpy(m.word, "tax");
    m.row = 15 + 8;
    m.column = 8;
    std::strcpy(rack, "?a");
    make_tray(rack);
    make_move(&m, rack);
    EXPECT_EQ(board[23][10], 'x');
    EXPECT_EQ(square_value[23][10], 0);
    EXPECT_EQ(square_value[10][8], 0);
    EXPECT_EQ(square_value[23][9], 100);
    EXPECT_STREQ(rack, "");
    unmake_move(rack);
    EXPECT_STREQ(rack, "?a");
    EXPECT_EQ(std::memcmp(board, board_before, sizeof board), 0);
}

TEST_F(Position, PassesAndExchangesCountAndUndo) {
    set_position(empty_rows(), "abcdeff");
    copy_position();
    char rack[8];
    std::strcpy(rack, pro_rack);

    move_struct pass{};
    make_tray(rack);
    make_move(&pass, rack);
    EXPECT_EQ(passturn, 1);
    EXPECT_STREQ(rack, "abcdeff");
    EXPECT_TRUE(iszero(board, sizeof board));

    // A placement nested inside the pass, each undone with its own record.
    int8_t outer[MOVE_CONTEXT_SIZE];
    // The next make_move writes its own undo record, so the pass's must be saved first and put
    // back only once the inner move is undone. passturn runs 1, 0, 1, 0.
    save_move_context(outer);
    board[8][8] = board[23][8] = 'x';
    move_struct play{};
    std::strcpy(play.word, "ax");
    play.row = 8;
    play.column = 7;
    make_tray(rack);
    make_move(&play, rack);
    EXPECT_EQ(passturn, 0);
    unmake_move(rack);
    restore_move_context(outer);
    board[8][8] = board[23][8] = 0;
    unmake_move(rack);
    EXPECT_EQ(passturn, 0);
    EXPECT_STREQ(rack, "abcdeff");

    // An exchange sits in line 0 until the refill.
    move_struct exchange{};
    std::strcpy(exchange.word, "ff");
    make_tray(rack);
    make_move(&exchange, rack);
    EXPECT_STREQ(rack, "abcde");
    EXPECT_EQ(board[0][1], 'f');
    EXPECT_EQ(passturn, 1);
    unmake_move(rack);
    EXPECT_STREQ(rack, "abcdeff");
    EXPECT_TRUE(iszero(board[0], sizeof board[0]));
    EXPECT_EQ(passturn, 0);

    // A refill of a full rack draws nothing but still empties line 0.
    make_tray(rack);
    make_move(&exchange, rack);
    std::strcpy(rack, "abcdefg");
    fill_rack(rack);
    EXPECT_STREQ(rack, "abcdefg");
    EXPECT_TRUE(iszero(board[0], sizeof board[0]));
}

TEST_F(Position, RefillsDrawOnlyTilesStillToBeDrawn) {
    set_position(empty_rows(), "aa");
    std::strcpy(gLexidome.initialTiles, "aaqz?");
    copy_position();
    std::strcpy(opp_rack, "z");
    char rack[8] = "aa";
    // Five tiles less aa and z leave q and ?, so the rack stops at four instead of seven. The draw
    // order is not fixed, hence the sort.
    fill_rack(rack);
    std::string drawn = rack;
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, "?aaq");  // the z is on the other rack
}

TEST_F(Position, PhaseTestsCountTheBoard) {
    set_position(empty_rows(), "abc");
    copy_position();
    std::strcpy(opp_rack, "de");
    auto fill = [](int n) {
        std::memset(board, 0, sizeof board);
        for (int i = 0; i < n; ++i) board[1 + i / 15][1 + i % 15] = 'e';
    };
    // Each limit is tried from both sides: exchanging ends at 80 tiles, and the endgame starts at
    // 86, when 14 of the 100 tiles are left, two full racks. Two passes end the game once
    // exchanging is over, six before that. Both racks hold tiles, so passes alone decide.
    struct Case {
        int tiles;
        int16_t passes;
        int16_t exchange, endgame, over;
    } cases[] = {
        {79, 2, 1, 0, 0}, {80, 2, 0, 0, 1}, {80, 1, 0, 0, 0}, {85, 0, 0, 0, 0},
        {86, 0, 0, 1, 0}, {10, 5, 1, 0, 0}, {10, 6, 1, 0, 1},
    };
    for (const Case& c : cases) {
        fill(c.tiles);
        passturn = c.passes;
        EXPECT_EQ(tile_count(), c.tiles);
        EXPECT_EQ(can_exchange(), c.exchange) << c.tiles;
        EXPECT_EQ(isendgame(), c.endgame) << c.tiles;
        EXPECT_EQ(game_over(), c.over) << c.tiles << " tiles, " << c.passes << " passes";
    }
    // Ten tiles and no passes remain from the last case, so the empty rack alone ends the game.
    passturn = 0;
    opp_rack[0] = 0;
    EXPECT_EQ(game_over(), 1);
}

// square_value counts in hundredths (an a is 100 there), so the two scales must not be mixed.
TEST_F(Position, FaceValuesAreWholePoints) {
    struct Case {
        char ch;
        int16_t points;
    } cases[] = {{'q', 10}, {'z', 10}, {'a', 1}, {'k', 5}, {'?', 0}};
    for (const Case& c : cases) EXPECT_EQ(face_value(c.ch), c.points) << c.ch;
}

TEST_F(Position, ArenaRefusesWhatWouldReachItsEnd) {
    EXPECT_EQ(GetMem(16), nullptr);  // no arena set up yet
    // Static storage keeps the pointer in gLexidome valid until TearDown clears it.
    alignas(8) static char arena[KIVRA_ARENA_SIZE];
    gLexidome.kivraSpace = arena;
    gLexidome.kivraSpaceUsed = 0;
    EXPECT_EQ(GetMem(KIVRA_ARENA_SIZE), nullptr);
    EXPECT_EQ(gLexidome.kivraSpaceUsed, 0);
    char* a = static_cast<char*>(GetMem(5));
    char* b = static_cast<char*>(GetMem(1));
    EXPECT_EQ(a, arena);
    EXPECT_EQ(b, arena + 8);  // blocks keep 8-byte alignment
    // The blocks of 5 and 1 take 8 bytes each, 16 in all. This request would bring the total to
    // exactly the arena size, which is already refused; 8 bytes less fits. A refusal leaves
    // kivraSpaceUsed unchanged.
    EXPECT_EQ(GetMem(KIVRA_ARENA_SIZE - 16), nullptr);
    EXPECT_NE(GetMem(KIVRA_ARENA_SIZE - 24), nullptr);
    EXPECT_EQ(gLexidome.kivraSpaceUsed, KIVRA_ARENA_SIZE - 8);
    EXPECT_EQ(GetMem(1), nullptr);
    EXPECT_EQ(GetMem(-1), nullptr);
    EXPECT_EQ(gLexidome.kivraSpaceUsed, KIVRA_ARENA_SIZE - 8);
}

}  // namespace
