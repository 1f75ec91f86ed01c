/*
 * Records the course of a game in gGameHistory, a fixed array filled from the front.
 * InitGameHistory empties it and takes the players' names, so these must be set before it runs.
 * UpdateGameHistory then copies the current turn out of gLexidome and bestyet[0], and has to be
 * called while both still describe that turn and before its points are added to the score. A call
 * with a full array, or with an invalid action or seat, changes nothing.
 */
#include "lxdsrc/lxdhist.h"

#include <cstring>

#include "kivra/lexidome.h"
#include "lxdsrc/public.h"

GameHistory gGameHistory;

void InitGameHistory() {
    gGameHistory.numPlayers = static_cast<int8_t>(gLexidome.numPlayers);
    // Resetting the count is enough, since UpdateGameHistory zeroes each record before filling it.
    gGameHistory.numTurns = 0;
    for (int32_t i = 0; i < 4; ++i) {
        std::memcpy(gGameHistory.names[i], gLexidome.players[i].name, sizeof(gGameHistory.names[i]));
        gGameHistory.names[i][16] = 0;
    }
}

namespace {

// Copies a NUL-terminated text into a field, cut to fit.
template <size_t N>
void CopyText(char (&field)[N], const char* text, size_t maxLength) {
    // maxLength is the size of the source array, so a text without a terminator is not read past
    // its end; the result is then cut to N - 1 characters.
    size_t n = 0;
    while (n < maxLength && text[n] != 0) ++n;
    if (n > N - 1) n = N - 1;
    std::memcpy(field, text, n);
    field[n] = 0;
}

}  // namespace

void UpdateGameHistory(int32_t action) {
    int32_t index = gGameHistory.numTurns;
    if (index < 0 || index >= kGameHistoryTurns) return;

    // Game over adds one record per seat. With three players and numTurns at 41, records 41 to 43
    // are written and numTurns becomes 44.
    if (action == 4) {
        for (int32_t seat = 0; seat < gLexidome.numPlayers && seat < 4 && index < kGameHistoryTurns;
             ++seat, ++index) {
            GameHistory_OneTurn& t = gGameHistory.turns[index];
            std::memset(&t, 0, sizeof(t));
            t.action = 4;
            t.lastScore = static_cast<int16_t>(seat);
            t.totalScore = static_cast<int16_t>(gLexidome.players[seat].score +
                                                gLexidome.players[seat].adjustment);
        }
        gGameHistory.numTurns = index;
        return;
    }

    int32_t cur = gLexidome.currentPlayer;
    if (cur < 0 || cur > 3 || action < 0 || action > 3) return;
    const LexidomePlayer& seat = gLexidome.players[cur];
    GameHistory_OneTurn& t = gGameHistory.turns[index];
    std::memset(&t, 0, sizeof(t));
    t.action = static_cast<int8_t>(action);

    // The rack as it was: the letters still on it, then the tiles laid or
    // exchanged. Seven tiles at most, whatever the record says.
    int32_t rackLength = 0;
    for (int32_t slot = 0; slot < 7; ++slot)
        if (seat.tiles[slot] != '-' && seat.tiles[slot] != 0) t.rack[rackLength++] = seat.tiles[slot];

    const int32_t total = seat.score + seat.adjustment;
    switch (action) {
        case 1: t.totalScore = static_cast<int16_t>(total); break;
        case 2: {
            t.totalScore = static_cast<int16_t>(total);
            CopyText(t.theWord, gLexidome.exchangedTiles, sizeof(gLexidome.exchangedTiles));
            int32_t n = static_cast<int32_t>(std::strlen(t.theWord));
            t.tilesPlayed = static_cast<int8_t>(n);
            for (int32_t i = 0; i < n && rackLength < 7; ++i) t.rack[rackLength++] = t.theWord[i];
            break;
        }
        default: {  // 0 a word, 3 a phony word
            if (action == 0) {
                t.lastScore = static_cast<int16_t>(gLexidome.currentScore);
                // The move's points are not in the seat's score yet: 120 before a move of 24 is
                // recorded as 144.
                t.totalScore = static_cast<int16_t>(total + gLexidome.currentScore);
                CopyText(t.theWord, bestyet[0].word, sizeof(bestyet[0].word));
            } else {
                t.totalScore = static_cast<int16_t>(total);
                CopyText(t.theWord, gLexidome.phonyWords, sizeof(gLexidome.phonyWords));
            }
            int16_t row = 0, column = 0;
            canonical_square(bestyet[0].row, bestyet[0].column, &row, &column);
            // canonical_square counts rows and columns from 1, the record from 0.
            t.startX = static_cast<int8_t>(column - 1);
            t.startY = static_cast<int8_t>(row - 1);
            int32_t laid = gLexidome.tilesPlayed;
            if (laid < 0) laid = 0;
            if (laid > 7) laid = 7;
            t.tilesPlayed = static_cast<int8_t>(laid);
            for (int32_t i = 0; i < laid; ++i) {
                char letter = gLexidome.tilesPlayedTile[i];
                // The rack shows a blank as '?', while played keeps the letter it stands for: a
                // laid 'E' is stored as '?' in rack and 'E' in played.
                if (rackLength < 7)
                    t.rack[rackLength++] = (letter >= 'A' && letter <= 'Z') ? '?' : letter;
                t.played[i] = letter;
                t.playedX[i] = static_cast<int8_t>(gLexidome.tilesPlayedX[i]);
                t.playedY[i] = static_cast<int8_t>(gLexidome.tilesPlayedY[i]);
            }
            break;
        }
    }
    t.lastTime = seat.lastPlayTime;
    t.totalTime = seat.totalTime;
    gGameHistory.numTurns = index + 1;
}
