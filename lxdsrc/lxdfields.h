// The field lists of the three persistent records: every field once, in file
// order, with its offset in the record's packed little-endian image and, for
// the options, its default. Writing an image, reading one, giving the options
// their defaults and checking that the fields lie back to back all walk these
// lists (lxdimage.cpp, lxdopts.cpp).
//
// A walk calls f(offset, field) or f(offset, field, default) for each field;
// offsets are relative to the record's own image. A nested record is walked
// with its offsets moved (Shifted).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "lxdsrc/lxdimage.h"
#include "lxdsrc/lxdopts.h"

// Defaults that are not a plain value.
struct LxdFillDefault {  // every element of an array field the same value
    int8_t value;
};
struct LxdTileOrderDefault {};  // the letters in the player's order (gTileOrder)

// A walk whose offsets are moved by base.
template <class F>
struct LxdShifted {
    F& f;
    int32_t base;
    template <class T, class... D>
    constexpr void operator()(int32_t offset, T& field, const D&... def) const {
        f(base + offset, field, def...);
    }
};

template <class F>
constexpr LxdShifted<F> Shifted(F& f, int32_t base) {
    return LxdShifted<F>{f, base};
}

// One seat of the new-game set-up: 199 bytes. Its defaults are the set-up's
// own (DefaultGameInfo).
template <class Info, class F>
constexpr void LxdPlayerInfoFields(Info& p, F&& f) {
    f(0, p.playerType);
    f(1, p.playerLocation);
    f(2, p.playerLevel);
    f(3, p.champLevel);
    f(4, p.name);
    f(69, p.phone);
    f(134, p.ipAddress);
}

// The options, "lxdopt.dat": 1628 bytes. The fields without a default here
// (defineWord and the new-game set-up) keep what they hold when the defaults
// are given.
template <class Options, class F>
constexpr void LxdGameOptionsFields(Options& o, F&& f) {
    f(0, o.rackOrder, 0);
    f(1, o.userTileOrder, LxdTileOrderDefault{});
    f(29, o.whichBackground, 0);
    f(30, o.flashToGold, 1);
    f(31, o.tileNovas, 1);
    f(32, o.perimTileAni, 1);
    f(33, o.bingoAni, 1);
    f(34, o.tileCrumble, 1);
    f(35, o.showLastScoreInBox, LxdFillDefault{1});
    f(39, o.showCurrentScore, 1);
    f(40, o.autoPickTiles, 0);
    f(41, o.orderRackTiles, 0);
    f(42, o.showKivraMessages, 1);
    f(43, o.showKivrasTiles, 0);
    f(44, o.kivraSpeed, 1);
    f(45, o.noPenaltyChallenge, 1);
    f(46, o.gameTimerInactive, 1);
    f(47, o.multiDefinitions, 0);
    f(48, o.multiWordLister, 0);
    f(49, o.multiHint, 0);
    f(50, o.multiTimePenalty, 0);
    f(51, o.multiPhonyPenalty, 1);
    f(52, o.playTunes, 1);
    f(53, o.whichTune, 0);
    f(54, o.showOriginal, 1);
    f(55, o.tunesToPlay, LxdFillDefault{1});
    f(75, o.soundOff, 0);
    f(76, o.soundThunder, 1);
    f(77, o.soundBingo, 1);
    f(78, o.soundBlowAway, 1);
    f(79, o.soundNovas, 1);
    f(80, o.soundTileOnBoard, 1);
    f(81, o.soundTileOnRack, 1);
    f(82, o.soundButton, 1);
    f(83, o.soundNetTurnNotification, 1);
    f(84, o.soundChatBells, 1);
    f(85, o.studyGuideList, 0);
    f(86, o.studyGuideListOrder, 0);
    f(87, o.simulationUseDeepAnal, 1);
    f(88, o.simulationLookAhead, 2);
    f(89, o.wordListerMode, 0);
    f(90, o.wordListerYourRack, "abcdefghijklmnopqrstuvwxyz");
    f(191, o.wordListerOnBoard, "");
    f(292, o.wordListerPrefix, "");
    f(307, o.wordListerSuffix, "");
    f(322, o.wordListerMin, "2");
    f(325, o.wordListerMax, "15");
    f(328, o.defineWord);
    f(343, o.joinOption, 0);
    f(344, o.joinName, "Remote");
    f(361, o.joinIPAddress, "127.0.0.0");
    f(426, o.networkOptions.broadcastSocketNum, 16382);
    f(428, o.networkOptions.linkSocketNum, 16383);
    f(430, o.internetOptions.portNum, 3000);
    f(432, o.modemOptions.directConnect, 0);
    f(434, o.modemOptions.port, 0);
    f(436, o.modemOptions.baud, 3);
    f(438, o.modemOptions.stopBits, 0);
    f(440, o.modemOptions.parity, 0);
    f(442, o.modemOptions.dataBits, 1);
    f(444, o.modemOptions.initString, "KDR8 Z0");
    f(573, o.modemOptions.preDial, "ATDT");
    f(702, o.modemOptions.postDial, "");
    f(831, o.gameInfo.numPlayers);
    for (int32_t s = 0; s < 4; ++s)
        LxdPlayerInfoFields(o.gameInfo.players[s], Shifted(f, 832 + kLxdPlayerInfoImageSize * s));
}

// One seat of a saved game: 58 bytes.
template <class Player, class F>
constexpr void LxdPlayerFields(Player& p, F&& f) {
    f(0, p.isComputer);
    f(1, p.location);
    f(2, p.numTiles);
    f(3, p.level);
    f(4, p.updateTime);
    f(5, p.score);
    f(9, p.lastScore);
    f(13, p.adjustment);
    f(17, p.totalTime);
    f(21, p.lastTime);
    f(25, p.lastPlayTime);
    f(29, p.boxAnchor);
    f(33, p.tiles);
    f(41, p.name);
}

// One board square: 29 bytes.
template <class Square, class F>
constexpr void LxdSquareFields(Square& e, F&& f) {
    f(0, e.wasABlank);
    f(4, e.isStone);
    f(8, e.rackPos);
    f(12, e.tilesPlayedIndex);
    f(16, e.type);
    f(20, e.tileRect);
    f(28, e.tile);
}

// One saved game: 6864 bytes; the board by column, then row.
template <class Game, class F>
constexpr void LxdSavedGameFields(Game& g, F&& f) {
    f(0, g.thisSlotUsed);
    f(1, g.numPlayers);
    f(2, g.currentPlayer);
    f(3, g.scoreMadeThisTurn);
    f(4, g.turnsWithNoScore);
    f(5, g.numTilesLeft);
    for (int32_t s = 0; s < 4; ++s)
        LxdPlayerFields(g.players[s], Shifted(f, kLxdGamePlayersOffset + kLxdPlayerImageSize * s));
    for (int32_t x = 0; x < 15; ++x)
        for (int32_t y = 0; y < 15; ++y)
            LxdSquareFields(g.board[x][y], Shifted(f, LxdSquareOffset(x, y)));
    f(kLxdGameTilesOffset, g.tiles);
}

// The saved games, "lxdsave.dat": 68,970 bytes, the ten games, then the ten
// slot names.
template <class Block, class F>
constexpr void LxdSavedGameBlockFields(Block& b, F&& f) {
    for (int32_t i = 0; i < 10; ++i)
        LxdSavedGameFields(b.games[i], Shifted(f, kLxdSavedGameImageSize * i));
    for (int32_t i = 0; i < 10; ++i) f(kLxdSlotNamesOffset + kLxdSlotNameSize * i, b.saveLoadText[i]);
}

// The high scores, "lxdhisc.dat": 570 bytes, the tables of two, three and
// four seats, each ten entries of 19 bytes.
template <class Scores, class F>
constexpr void LxdHiScoresFields(Scores& s, F&& f) {
    int32_t offset = 0;
    for (auto* table : {&s.players2, &s.players3, &s.players4})
        for (auto& entry : *table) {
            f(offset, entry.score);
            f(offset + 2, entry.name);
            offset += kLxdHiScoreImageSize;
        }
}
