// What the two network fuzz targets do with a payload: read it with the
// reader of its message and, when the reader takes it, write it back and
// read that again, which must give the same message.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lxdsrc/lxdwire.h"

// Uses abort instead of assert because callers put the write and the second read inside the
// condition; with NDEBUG an assert would drop those calls together with the check.
inline void FuzzRequire(bool ok) {
    if (!ok) std::abort();
}

// withName is false for a game update, whose comparison leaves out isComputer and name, and true
// for the players' list. tiles and name are compared as strings, so both must be terminated.
inline bool SameSeat(const LexidomePlayer& a, const LexidomePlayer& b, bool withName) {
    return a.numTiles == b.numTiles && a.level == b.level && a.score == b.score &&
           a.lastScore == b.lastScore && a.adjustment == b.adjustment && a.totalTime == b.totalTime &&
           std::strcmp(a.tiles, b.tiles) == 0 &&
           (!withName || (a.isComputer == b.isComputer && std::strcmp(a.name, b.name) == 0));
}

// payload is a body without its tag, while the writers put the tag in front, so each second read
// starts at body + kLxdTagLength. A payload the reader refuses just ends its case; once it is
// accepted, a value out of range, a failed write or a refused second read aborts. seats bounds the
// seat numbers and must not exceed 4, the size of the arrays in the players' case.
inline void FuzzPayload(int32_t type, const char* payload, int32_t seats = 4) {
    char body[kLxdMaxBody + 1];
    switch (type) {
        case kMessageError: {
            int32_t code = 0;
            LxdWire_ReadError(payload, &code);
            break;
        }
        case kMessageStartGame: {
            LxdWireStart a{}, b{};
            if (!LxdWire_ReadStart(payload, &a)) break;
            // A start for 2 players may name seat 0 or 1; seat 2 is a finding even though a
            // 4-player start may carry it.
            FuzzRequire(a.numPlayers >= 1 && a.numPlayers <= 4 && a.seat >= 0 && a.seat < a.numPlayers);
            FuzzRequire(LxdWire_WriteStart(body, a) > 0 && LxdWire_ReadStart(body + kLxdTagLength, &b));
            FuzzRequire(a.numPlayers == b.numPlayers && a.seat == b.seat &&
                        std::strcmp(a.flags, b.flags) == 0);
            break;
        }
        case kMessageStartGameAck: {
            int32_t seat = -1, again = -1;
            // Room for the longest name, 16 characters, and its terminator.
            char name[17], back[17];
            if (!LxdWire_ReadStartAck(payload, &seat, name)) break;
            FuzzRequire(seat >= 0 && seat <= 3 && std::strlen(name) <= 16);
            FuzzRequire(LxdWire_WriteStartAck(body, seat, name) > 0 &&
                        LxdWire_ReadStartAck(body + kLxdTagLength, &again, back));
            FuzzRequire(again == seat && std::strcmp(name, back) == 0);
            break;
        }
        case kMessageGameState: {
            LxdWireState a{}, b{};
            int32_t tooShort = 0;
            if (!LxdWire_ReadState(payload, &a, &tooShort)) break;
            // The bag string must be 100 long whatever tilesLeft says: the seed body below pairs
            // 86 tiles left with a bag of 100 letters.
            FuzzRequire(a.tilesLeft >= 0 && a.tilesLeft <= 100 && std::strlen(a.bag) == 100);
            FuzzRequire(LxdWire_WriteState(body, a) > 0 &&
                        LxdWire_ReadState(body + kLxdTagLength, &b, &tooShort));
            // The board is compared as 225 raw bytes, 15 x 15, so it needs no terminator; the bag
            // is compared as a string.
            FuzzRequire(std::memcmp(a.board, b.board, 225) == 0 && std::strcmp(a.bag, b.bag) == 0 &&
                        a.tilesLeft == b.tilesLeft);
            break;
        }
        case kMessageGameUpdate: {
            LxdWireUpdate a{}, b{};
            if (!LxdWire_ReadUpdate(payload, &a, seats)) break;
            FuzzRequire(a.seat >= 0 && a.seat < seats && a.nextSeat >= 0 && a.nextSeat < seats);
            // A turn lays at most a full rack of seven, and the turn is carried twice, so both
            // copies must agree in an accepted update.
            FuzzRequire(a.numLaid >= 0 && a.numLaid <= 7 && a.turn == a.recordTurn);
            for (int32_t i = 0; i < a.numLaid; ++i)
                FuzzRequire(a.laidX[i] >= 0 && a.laidX[i] <= 14 && a.laidY[i] >= 0 && a.laidY[i] <= 14 &&
                            a.laidLetter[i] != '?');
            FuzzRequire(LxdWire_WriteUpdate(body, a) > 0 &&
                        LxdWire_ReadUpdate(body + kLxdTagLength, &b, seats));
            // All seven letter slots are compared, including those past numLaid. a and b start
            // zeroed, so slots the reader leaves alone still match.
            FuzzRequire(a.turn == b.turn && a.seat == b.seat && SameSeat(a.player, b.player, false) &&
                        a.numLaid == b.numLaid && std::memcmp(a.laidLetter, b.laidLetter, 7) == 0 &&
                        a.action == b.action && std::strcmp(a.recordRack, b.recordRack) == 0 &&
                        std::strcmp(a.word, b.word) == 0 && std::strcmp(a.bag, b.bag) == 0 &&
                        a.tilesLeft == b.tilesLeft && a.nextSeat == b.nextSeat &&
                        a.gameOver == b.gameOver);
            break;
        }
        case kMessagePlayersInfo: {
            LexidomePlayer a[4] = {}, b[4] = {};
            if (!LxdWire_ReadPlayers(payload, a, seats)) break;
            FuzzRequire(LxdWire_WritePlayers(body, a, seats) > 0 &&
                        LxdWire_ReadPlayers(body + kLxdTagLength, b, seats));
            for (int32_t i = 0; i < seats; ++i) FuzzRequire(SameSeat(a[i], b[i], true));
            break;
        }
        case kMessageChat: {
            int32_t seat = 0, again = 0;
            char text[64], back[64];
            if (!LxdWire_ReadChat(payload, &seat, text, seats)) break;
            // Seat -1 is allowed here, unlike in a game update. The reader has to refuse an empty
            // text and fit the rest into 63 characters and a terminator.
            FuzzRequire(seat >= -1 && seat < seats && std::strlen(text) <= 63 && text[0] != '\0');
            FuzzRequire(LxdWire_WriteChat(body, seat, text) > 0 &&
                        LxdWire_ReadChat(body + kLxdTagLength, &again, back, seats));
            FuzzRequire(again == seat);
            break;
        }
        case kMessageEndGame: {
            int32_t seat = 0, out = 0;
            if (LxdWire_ReadEndGame(payload, &seat, &out, seats))
                FuzzRequire(seat >= -1 && seat < seats);
            break;
        }
        case kMessageEndConnection: {
            int32_t seat = 0;
            if (LxdWire_ReadEndConnection(payload, &seat, seats))
                FuzzRequire(seat >= -1 && seat < seats);
            break;
        }
        default: break;
    }
}

// Bodies of every message, as a peer of ours writes them: the fuzzers'
// starting corpus.
inline std::string FuzzSeedBody(int32_t which) {
    // Zeroed so that the returned string is well formed even past what a writer fills in. Unlike
    // the payload above, a seed body still carries its tag.
    char body[kLxdMaxBody + 1] = {};
    LexidomePlayer seats[2] = {};
    for (LexidomePlayer& p : seats) {
        // Eight bytes are seven slots and the terminator. The '-' is an empty slot, which is why
        // numTiles is 6 and not 7; the '?' counts as a tile.
        std::memcpy(p.tiles, "aei?-st", 8);
        p.numTiles = 6;
        p.level = 16;
        p.score = 37;
        p.totalTime = 61000;
        std::strcpy(p.name, "Ann Lee");
    }
    switch (which) {
        case 0: LxdWire_WriteError(body, 11); break;
        case 1: LxdWire_WriteStart(body, LxdWireStart{2, 1, "fffft"}); break;
        case 2: LxdWire_WriteStartAck(body, 1, "Bob"); break;
        case 3: {
            LxdWireState s{};
            std::memset(s.board, '-', 225);
            // Index 112 is 7 * 15 + 7, the centre square.
            s.board[112] = 'Q';
            std::memset(s.bag, 'e', 100);
            s.tilesLeft = 86;
            LxdWire_WriteState(body, s);
            break;
        }
        case 4: {
            LxdWireUpdate u{};
            // Both copies of the turn are set together, since FuzzPayload requires them to be
            // equal.
            u.turn = u.recordTurn = 3;
            u.seat = 1;
            u.player = seats[1];
            u.numLaid = 2;
            u.laidX[0] = 7, u.laidY[0] = 7, u.laidLetter[0] = 'h';
            u.laidX[1] = 7, u.laidY[1] = 8, u.laidLetter[1] = 'I';
            u.startX = u.startY = 7;
            u.recordLastScore = 5;
            // The seat's score of 37 plus the 5 points of this turn.
            u.recordTotalScore = 42;
            std::strcpy(u.recordRack, "aei?hst");
            std::strcpy(u.word, "hI");
            std::memset(u.bag, 'r', 100);
            u.tilesLeft = 80;
            u.nextSeat = 0;
            LxdWire_WriteUpdate(body, u);
            break;
        }
        case 5: LxdWire_WritePlayers(body, seats, 2); break;
        case 6: LxdWire_WriteChat(body, 1, "good luck"); break;
        case 7: LxdWire_WriteEndGame(body, 1, 1); break;
        case 8: LxdWire_WriteEndConnection(body, 0); break;
        default: std::snprintf(body, sizeof body, "%s", gLxdLinkComStr[kMessageOK]); break;
    }
    return body;
}
// Cases 0 to 8 and the default, which serves number 9. A new case needs this count raised, or a
// loop up to it misses the new body.
inline constexpr int32_t kFuzzSeedBodies = 10;
