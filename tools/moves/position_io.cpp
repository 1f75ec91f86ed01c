/*
 * Turns a position read from standard input into the game record and offers helpers for working
 * with it. ReadPosition rebuilds gLexidome from nothing, checks each line as it arrives and ends
 * the program through FailInput at the first bad one. CountUnseenTiles works from that record's
 * board, so the position must be in place first. MoveWordWithBlanks reads the engine's own board,
 * square_value and pro_rack instead, which must hold the same position before a move is printed.
 */
#include "position_io.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "kivra/score.h"
#include "tools/engine/gamerecord.h"

namespace {

// Drops a trailing '\r', so input with CRLF line ends still passes the length tests.
bool read_line(std::string* s) {
    if (!std::getline(std::cin, *s)) return false;
    if (!s->empty() && s->back() == '\r') s->pop_back();
    return true;
}

}  // namespace

void CountUnseenTiles(const std::string& rack, int counts[128]) {
    std::fill(counts, counts + 128, 0);
    for (const char* p = kInitialTiles; *p; ++p) ++counts[static_cast<unsigned char>(*p)];
    // A blank on the board comes off the '?' count, not off the letter it stands for: one 'E' on
    // the board takes '?' from 2 to 1 and leaves 'e' alone.
    for (const auto& column : gLexidome.board)
        for (const BoardElement& e : column)
            if (e.tile != kNoTile) --counts[e.wasABlank ? BLANK : static_cast<unsigned char>(e.tile)];
    for (char c : rack) --counts[static_cast<unsigned char>(c)];
}

void FailInput(const char* program, int line, const std::string& what) {
    std::fprintf(stderr, "%s: line %d: %s\n", program, line, what.c_str());
    std::exit(2);
}

std::string ReadPosition(const char* program) {
    gLexidome = LexidomeEngineRecord{};
    std::strcpy(gLexidome.initialTiles, kInitialTiles);
    gLexidome.numPlayers = 1;
    gLexidome.currentPlayer = 0;
    std::string s;
    for (int y = 0; y < 15; ++y) {
        if (!read_line(&s)) FailInput(program, y + 1, "missing board row (15 rows, then the rack)");
        if (s.size() != 15) FailInput(program, y + 1, "a board row holds exactly 15 characters");
        for (int x = 0; x < 15; ++x) {
            char c = s[x];
            // The record's board is indexed column first: character x of line y + 1 lands in
            // board[x][y].
            BoardElement& e = gLexidome.board[x][y];
            if (c == '.') {
                e.tile = kNoTile;
            } else if (c >= 'a' && c <= 'z') {
                e.tile = c;
                e.isStone = 1;
            } else if (c >= 'A' && c <= 'Z') {
                e.tile = static_cast<char>(c - 'A' + 'a');
                e.isStone = 1;
                e.wasABlank = 1;
            } else {
                FailInput(program, y + 1, "a square is '.', a-z or A-Z");
            }
        }
    }
    // Every game covers the centre first; a board that does not can hold lines
    // no game reaches.
    bool any = false;
    for (auto& column : gLexidome.board)
        for (BoardElement& e : column) any = any || e.tile != kNoTile;
    if (any && gLexidome.board[7][7].tile == kNoTile)
        FailInput(program, 8, "tiles on the board but none on the centre square");
    // An empty rack line is accepted and gives a seat without tiles; only the end of input counts
    // as missing.
    if (!read_line(&s)) FailInput(program, 16, "missing rack");
    if (s.size() > 7) FailInput(program, 16, "a rack holds at most 7 tiles");
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || c == BLANK)) FailInput(program, 16, "a rack tile is a-z or '?'");
    if (std::count(s.begin(), s.end(), BLANK) > 2) FailInput(program, 16, "the tile set has two blanks");
    std::memset(gLexidome.players[0].tiles, kNoTile, 7);
    std::memcpy(gLexidome.players[0].tiles, s.data(), s.size());
    gLexidome.players[0].numTiles = static_cast<int8_t>(s.size());
    std::string rack = s;
    for (int line = 17; read_line(&s); ++line)
        if (!s.empty()) FailInput(program, line, "nothing may follow the rack");
    return rack;
}

std::string MoveWordWithBlanks(const move_struct& m) {
    move_struct copy = m;
    char leave[8];
    score(&copy, pro_rack, leave);  // where the scorer puts the blanks
    std::string word = m.word;
    for (size_t t = 0; t < word.size(); ++t) {
        int column = m.column + static_cast<int>(t);
        // On a square already covered, a value of 0 marks a blank. A new square holds one when its
        // column matches a place the score call above recorded, and a zero kivraX1 or kivraX2
        // means that place is unused.
        bool blank = board[m.row][column]
                         ? square_value[m.row][column] == 0
                         : (kivraX1 && kivraY1 == column) || (kivraX2 && kivraY2 == column);
        if (blank) word[t] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[t])));
    }
    return word;
}
