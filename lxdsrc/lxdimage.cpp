#include "lxdsrc/lxdimage.h"

#include <cstring>

namespace {

void Put8(uint8_t* image, int32_t offset, int32_t value) {
    image[offset] = static_cast<uint8_t>(value);
}

void Put16(uint8_t* image, int32_t offset, uint32_t value) {
    image[offset] = static_cast<uint8_t>(value);
    image[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* image, int32_t offset, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) image[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

int8_t Get8(const uint8_t* image, int32_t offset) {
    return static_cast<int8_t>(image[offset]);
}

uint16_t Get16(const uint8_t* image, int32_t offset) {
    return static_cast<uint16_t>(image[offset] | (image[offset + 1] << 8));
}

uint32_t Get32(const uint8_t* image, int32_t offset) {
    uint32_t value = 0;
    for (int32_t i = 3; i >= 0; --i) value = (value << 8) | image[offset + i];
    return value;
}

// Text and byte arrays keep their exact bytes, terminator or not.
template <typename T, size_t N>
void PutBytes(uint8_t* image, int32_t offset, const T (&field)[N]) {
    static_assert(sizeof(T) == 1);
    std::memcpy(image + offset, field, N);
}

template <typename T, size_t N>
void GetBytes(const uint8_t* image, int32_t offset, T (&field)[N]) {
    static_assert(sizeof(T) == 1);
    std::memcpy(field, image + offset, N);
}

void PutRect(uint8_t* image, int32_t offset, const Rect& r) {
    Put16(image, offset, static_cast<uint16_t>(r.left));
    Put16(image, offset + 2, static_cast<uint16_t>(r.top));
    Put16(image, offset + 4, static_cast<uint16_t>(r.right));
    Put16(image, offset + 6, static_cast<uint16_t>(r.bottom));
}

void GetRect(const uint8_t* image, int32_t offset, Rect* r) {
    r->left = static_cast<int16_t>(Get16(image, offset));
    r->top = static_cast<int16_t>(Get16(image, offset + 2));
    r->right = static_cast<int16_t>(Get16(image, offset + 4));
    r->bottom = static_cast<int16_t>(Get16(image, offset + 6));
}

// Options: file offsets of every field.
namespace opt {
constexpr int32_t rackOrder = 0, userTileOrder = 1, whichBackground = 29, flashToGold = 30,
                  tileNovas = 31, perimTileAni = 32, bingoAni = 33, tileCrumble = 34,
                  showLastScoreInBox = 35, showCurrentScore = 39, autoPickTiles = 40,
                  orderRackTiles = 41, showKivraMessages = 42, showKivrasTiles = 43,
                  kivraSpeed = 44, noPenaltyChallenge = 45, gameTimerInactive = 46,
                  multiDefinitions = 47, multiWordLister = 48, multiHint = 49,
                  multiTimePenalty = 50, multiPhonyPenalty = 51, playTunes = 52, whichTune = 53,
                  showOriginal = 54, tunesToPlay = 55, soundOff = 75, soundThunder = 76,
                  soundBingo = 77, soundBlowAway = 78, soundNovas = 79, soundTileOnBoard = 80,
                  soundTileOnRack = 81, soundButton = 82, soundNetTurnNotification = 83,
                  soundChatBells = 84, studyGuideList = 85, studyGuideListOrder = 86,
                  simulationUseDeepAnal = 87, simulationLookAhead = 88, wordListerMode = 89,
                  wordListerYourRack = 90, wordListerOnBoard = 191, wordListerPrefix = 292,
                  wordListerSuffix = 307, wordListerMin = 322, wordListerMax = 325,
                  defineWord = 328, joinOption = 343, joinName = 344, joinIPAddress = 361,
                  broadcastSocketNum = 426, linkSocketNum = 428, portNum = 430,
                  directConnect = 432, port = 434, baud = 436, stopBits = 438, parity = 440,
                  dataBits = 442, initString = 444, preDial = 573, postDial = 702,
                  numPlayers = 831, players = 832;
}  // namespace opt

// Each array field ends where the next field starts.
static_assert(opt::userTileOrder + sizeof(GameOptions::userTileOrder) == opt::whichBackground);
static_assert(opt::showLastScoreInBox + sizeof(GameOptions::showLastScoreInBox) == opt::showCurrentScore);
static_assert(opt::tunesToPlay + sizeof(GameOptions::tunesToPlay) == opt::soundOff);
static_assert(opt::wordListerYourRack + sizeof(GameOptions::wordListerYourRack) == opt::wordListerOnBoard);
static_assert(opt::wordListerOnBoard + sizeof(GameOptions::wordListerOnBoard) == opt::wordListerPrefix);
static_assert(opt::wordListerPrefix + sizeof(GameOptions::wordListerPrefix) == opt::wordListerSuffix);
static_assert(opt::wordListerSuffix + sizeof(GameOptions::wordListerSuffix) == opt::wordListerMin);
static_assert(opt::wordListerMin + sizeof(GameOptions::wordListerMin) == opt::wordListerMax);
static_assert(opt::wordListerMax + sizeof(GameOptions::wordListerMax) == opt::defineWord);
static_assert(opt::defineWord + sizeof(GameOptions::defineWord) == opt::joinOption);
static_assert(opt::joinName + sizeof(GameOptions::joinName) == opt::joinIPAddress);
static_assert(opt::joinIPAddress + sizeof(GameOptions::joinIPAddress) == opt::broadcastSocketNum);
static_assert(opt::initString + sizeof(LxdModemOptions::initString) == opt::preDial);
static_assert(opt::preDial + sizeof(LxdModemOptions::preDial) == opt::postDial);
static_assert(opt::postDial + sizeof(LxdModemOptions::postDial) == opt::numPlayers);
static_assert(opt::players + 4 * kLxdPlayerInfoImageSize == kLxdOptionsImageSize);

// One seat of the new-game set-up, offsets within its image.
namespace info {
constexpr int32_t playerType = 0, playerLocation = 1, playerLevel = 2, champLevel = 3, name = 4,
                  phone = 69, ipAddress = 134;
}
static_assert(info::name + sizeof(LexidomePlayerInfo::name) == info::phone);
static_assert(info::phone + sizeof(LexidomePlayerInfo::phone) == info::ipAddress);
static_assert(info::ipAddress + sizeof(LexidomePlayerInfo::ipAddress) == kLxdPlayerInfoImageSize);

// One seat of a saved game.
namespace seat {
constexpr int32_t isComputer = 0, location = 1, numTiles = 2, level = 3, updateTime = 4,
                  score = 5, lastScore = 9, adjustment = 13, totalTime = 17, lastTime = 21,
                  lastPlayTime = 25, boxAnchor = 29, tiles = 33, name = 41;
}
static_assert(seat::tiles + sizeof(LexidomePlayer::tiles) == seat::name);
static_assert(seat::name + sizeof(LexidomePlayer::name) == kLxdPlayerImageSize);

// One board square.
namespace square {
constexpr int32_t wasABlank = 0, isStone = 4, rackPos = 8, tilesPlayedIndex = 12, type = 16,
                  tileRect = 20, tile = 28;
}
static_assert(square::tile + 1 == kLxdSquareImageSize);

static_assert(kLxdGamePlayersOffset + 4 * kLxdPlayerImageSize == kLxdGameBoardOffset);
static_assert(LxdSquareOffset(15, 0) == kLxdGameTilesOffset);
static_assert(kLxdGameTilesOffset + sizeof(SavedGame::tiles) == kLxdSavedGameImageSize);
static_assert(10 * kLxdSavedGameImageSize == kLxdSlotNamesOffset);
static_assert(kLxdSlotNamesOffset + 10 * kLxdSlotNameSize == kLxdSavedGamesImageSize);
static_assert(sizeof(SavedGameBlock::saveLoadText[0]) == kLxdSlotNameSize);
static_assert(2 + sizeof(LxdHiScore::name) == kLxdHiScoreImageSize);
static_assert(3 * 10 * kLxdHiScoreImageSize == kLxdHiScoresImageSize);

void PackPlayerInfo(const LexidomePlayerInfo& p, uint8_t* image) {
    Put8(image, info::playerType, p.playerType);
    Put8(image, info::playerLocation, p.playerLocation);
    Put8(image, info::playerLevel, p.playerLevel);
    Put8(image, info::champLevel, p.champLevel);
    PutBytes(image, info::name, p.name);
    PutBytes(image, info::phone, p.phone);
    PutBytes(image, info::ipAddress, p.ipAddress);
}

void UnpackPlayerInfo(const uint8_t* image, LexidomePlayerInfo* p) {
    p->playerType = Get8(image, info::playerType);
    p->playerLocation = Get8(image, info::playerLocation);
    p->playerLevel = Get8(image, info::playerLevel);
    p->champLevel = Get8(image, info::champLevel);
    GetBytes(image, info::name, p->name);
    GetBytes(image, info::phone, p->phone);
    GetBytes(image, info::ipAddress, p->ipAddress);
}

void PackHiScoreTable(const LxdHiScore (&table)[10], uint8_t* image) {
    for (int32_t i = 0; i < 10; ++i) {
        uint8_t* entry = image + i * kLxdHiScoreImageSize;
        Put16(entry, 0, static_cast<uint16_t>(table[i].score));
        PutBytes(entry, 2, table[i].name);
    }
}

void UnpackHiScoreTable(const uint8_t* image, LxdHiScore (&table)[10]) {
    for (int32_t i = 0; i < 10; ++i) {
        const uint8_t* entry = image + i * kLxdHiScoreImageSize;
        table[i].score = static_cast<int16_t>(Get16(entry, 0));
        GetBytes(entry, 2, table[i].name);
    }
}

}  // namespace

void PackGameOptions(const GameOptions& o, uint8_t* image) {
    Put8(image, opt::rackOrder, o.rackOrder);
    PutBytes(image, opt::userTileOrder, o.userTileOrder);
    Put8(image, opt::whichBackground, o.whichBackground);
    Put8(image, opt::flashToGold, o.flashToGold);
    Put8(image, opt::tileNovas, o.tileNovas);
    Put8(image, opt::perimTileAni, o.perimTileAni);
    Put8(image, opt::bingoAni, o.bingoAni);
    Put8(image, opt::tileCrumble, o.tileCrumble);
    PutBytes(image, opt::showLastScoreInBox, o.showLastScoreInBox);
    Put8(image, opt::showCurrentScore, o.showCurrentScore);
    Put8(image, opt::autoPickTiles, o.autoPickTiles);
    Put8(image, opt::orderRackTiles, o.orderRackTiles);
    Put8(image, opt::showKivraMessages, o.showKivraMessages);
    Put8(image, opt::showKivrasTiles, o.showKivrasTiles);
    Put8(image, opt::kivraSpeed, o.kivraSpeed);
    Put8(image, opt::noPenaltyChallenge, o.noPenaltyChallenge);
    Put8(image, opt::gameTimerInactive, o.gameTimerInactive);
    Put8(image, opt::multiDefinitions, o.multiDefinitions);
    Put8(image, opt::multiWordLister, o.multiWordLister);
    Put8(image, opt::multiHint, o.multiHint);
    Put8(image, opt::multiTimePenalty, o.multiTimePenalty);
    Put8(image, opt::multiPhonyPenalty, o.multiPhonyPenalty);
    Put8(image, opt::playTunes, o.playTunes);
    Put8(image, opt::whichTune, o.whichTune);
    Put8(image, opt::showOriginal, o.showOriginal);
    PutBytes(image, opt::tunesToPlay, o.tunesToPlay);
    Put8(image, opt::soundOff, o.soundOff);
    Put8(image, opt::soundThunder, o.soundThunder);
    Put8(image, opt::soundBingo, o.soundBingo);
    Put8(image, opt::soundBlowAway, o.soundBlowAway);
    Put8(image, opt::soundNovas, o.soundNovas);
    Put8(image, opt::soundTileOnBoard, o.soundTileOnBoard);
    Put8(image, opt::soundTileOnRack, o.soundTileOnRack);
    Put8(image, opt::soundButton, o.soundButton);
    Put8(image, opt::soundNetTurnNotification, o.soundNetTurnNotification);
    Put8(image, opt::soundChatBells, o.soundChatBells);
    Put8(image, opt::studyGuideList, o.studyGuideList);
    Put8(image, opt::studyGuideListOrder, o.studyGuideListOrder);
    Put8(image, opt::simulationUseDeepAnal, o.simulationUseDeepAnal);
    Put8(image, opt::simulationLookAhead, o.simulationLookAhead);
    Put8(image, opt::wordListerMode, o.wordListerMode);
    PutBytes(image, opt::wordListerYourRack, o.wordListerYourRack);
    PutBytes(image, opt::wordListerOnBoard, o.wordListerOnBoard);
    PutBytes(image, opt::wordListerPrefix, o.wordListerPrefix);
    PutBytes(image, opt::wordListerSuffix, o.wordListerSuffix);
    PutBytes(image, opt::wordListerMin, o.wordListerMin);
    PutBytes(image, opt::wordListerMax, o.wordListerMax);
    PutBytes(image, opt::defineWord, o.defineWord);
    Put8(image, opt::joinOption, o.joinOption);
    PutBytes(image, opt::joinName, o.joinName);
    PutBytes(image, opt::joinIPAddress, o.joinIPAddress);
    Put16(image, opt::broadcastSocketNum, o.networkOptions.broadcastSocketNum);
    Put16(image, opt::linkSocketNum, o.networkOptions.linkSocketNum);
    Put16(image, opt::portNum, o.internetOptions.portNum);
    const LxdModemOptions& m = o.modemOptions;
    Put16(image, opt::directConnect, m.directConnect);
    Put16(image, opt::port, m.port);
    Put16(image, opt::baud, m.baud);
    Put16(image, opt::stopBits, m.stopBits);
    Put16(image, opt::parity, m.parity);
    Put16(image, opt::dataBits, m.dataBits);
    PutBytes(image, opt::initString, m.initString);
    PutBytes(image, opt::preDial, m.preDial);
    PutBytes(image, opt::postDial, m.postDial);
    Put8(image, opt::numPlayers, o.gameInfo.numPlayers);
    for (int32_t s = 0; s < 4; ++s)
        PackPlayerInfo(o.gameInfo.players[s], image + opt::players + s * kLxdPlayerInfoImageSize);
}

void UnpackGameOptions(const uint8_t* image, GameOptions* o) {
    o->rackOrder = Get8(image, opt::rackOrder);
    GetBytes(image, opt::userTileOrder, o->userTileOrder);
    o->whichBackground = Get8(image, opt::whichBackground);
    o->flashToGold = Get8(image, opt::flashToGold);
    o->tileNovas = Get8(image, opt::tileNovas);
    o->perimTileAni = Get8(image, opt::perimTileAni);
    o->bingoAni = Get8(image, opt::bingoAni);
    o->tileCrumble = Get8(image, opt::tileCrumble);
    GetBytes(image, opt::showLastScoreInBox, o->showLastScoreInBox);
    o->showCurrentScore = Get8(image, opt::showCurrentScore);
    o->autoPickTiles = Get8(image, opt::autoPickTiles);
    o->orderRackTiles = Get8(image, opt::orderRackTiles);
    o->showKivraMessages = Get8(image, opt::showKivraMessages);
    o->showKivrasTiles = Get8(image, opt::showKivrasTiles);
    o->kivraSpeed = Get8(image, opt::kivraSpeed);
    o->noPenaltyChallenge = Get8(image, opt::noPenaltyChallenge);
    o->gameTimerInactive = Get8(image, opt::gameTimerInactive);
    o->multiDefinitions = Get8(image, opt::multiDefinitions);
    o->multiWordLister = Get8(image, opt::multiWordLister);
    o->multiHint = Get8(image, opt::multiHint);
    o->multiTimePenalty = Get8(image, opt::multiTimePenalty);
    o->multiPhonyPenalty = Get8(image, opt::multiPhonyPenalty);
    o->playTunes = Get8(image, opt::playTunes);
    o->whichTune = Get8(image, opt::whichTune);
    o->showOriginal = Get8(image, opt::showOriginal);
    GetBytes(image, opt::tunesToPlay, o->tunesToPlay);
    o->soundOff = Get8(image, opt::soundOff);
    o->soundThunder = Get8(image, opt::soundThunder);
    o->soundBingo = Get8(image, opt::soundBingo);
    o->soundBlowAway = Get8(image, opt::soundBlowAway);
    o->soundNovas = Get8(image, opt::soundNovas);
    o->soundTileOnBoard = Get8(image, opt::soundTileOnBoard);
    o->soundTileOnRack = Get8(image, opt::soundTileOnRack);
    o->soundButton = Get8(image, opt::soundButton);
    o->soundNetTurnNotification = Get8(image, opt::soundNetTurnNotification);
    o->soundChatBells = Get8(image, opt::soundChatBells);
    o->studyGuideList = Get8(image, opt::studyGuideList);
    o->studyGuideListOrder = Get8(image, opt::studyGuideListOrder);
    o->simulationUseDeepAnal = Get8(image, opt::simulationUseDeepAnal);
    o->simulationLookAhead = Get8(image, opt::simulationLookAhead);
    o->wordListerMode = Get8(image, opt::wordListerMode);
    GetBytes(image, opt::wordListerYourRack, o->wordListerYourRack);
    GetBytes(image, opt::wordListerOnBoard, o->wordListerOnBoard);
    GetBytes(image, opt::wordListerPrefix, o->wordListerPrefix);
    GetBytes(image, opt::wordListerSuffix, o->wordListerSuffix);
    GetBytes(image, opt::wordListerMin, o->wordListerMin);
    GetBytes(image, opt::wordListerMax, o->wordListerMax);
    GetBytes(image, opt::defineWord, o->defineWord);
    o->joinOption = Get8(image, opt::joinOption);
    GetBytes(image, opt::joinName, o->joinName);
    GetBytes(image, opt::joinIPAddress, o->joinIPAddress);
    o->networkOptions.broadcastSocketNum = Get16(image, opt::broadcastSocketNum);
    o->networkOptions.linkSocketNum = Get16(image, opt::linkSocketNum);
    o->internetOptions.portNum = Get16(image, opt::portNum);
    LxdModemOptions& m = o->modemOptions;
    m.directConnect = Get16(image, opt::directConnect);
    m.port = Get16(image, opt::port);
    m.baud = Get16(image, opt::baud);
    m.stopBits = Get16(image, opt::stopBits);
    m.parity = Get16(image, opt::parity);
    m.dataBits = Get16(image, opt::dataBits);
    GetBytes(image, opt::initString, m.initString);
    GetBytes(image, opt::preDial, m.preDial);
    GetBytes(image, opt::postDial, m.postDial);
    o->gameInfo.numPlayers = Get8(image, opt::numPlayers);
    for (int32_t s = 0; s < 4; ++s)
        UnpackPlayerInfo(image + opt::players + s * kLxdPlayerInfoImageSize, &o->gameInfo.players[s]);
}

void PackLexidomePlayer(const LexidomePlayer& p, uint8_t* image) {
    Put8(image, seat::isComputer, p.isComputer);
    Put8(image, seat::location, p.location);
    Put8(image, seat::numTiles, p.numTiles);
    Put8(image, seat::level, p.level);
    Put8(image, seat::updateTime, p.updateTime);
    Put32(image, seat::score, static_cast<uint32_t>(p.score));
    Put32(image, seat::lastScore, static_cast<uint32_t>(p.lastScore));
    Put32(image, seat::adjustment, static_cast<uint32_t>(p.adjustment));
    Put32(image, seat::totalTime, p.totalTime);
    Put32(image, seat::lastTime, p.lastTime);
    Put32(image, seat::lastPlayTime, p.lastPlayTime);
    Put16(image, seat::boxAnchor, static_cast<uint16_t>(p.boxAnchor.x));
    Put16(image, seat::boxAnchor + 2, static_cast<uint16_t>(p.boxAnchor.y));
    PutBytes(image, seat::tiles, p.tiles);
    PutBytes(image, seat::name, p.name);
}

void UnpackLexidomePlayer(const uint8_t* image, LexidomePlayer* p) {
    p->isComputer = Get8(image, seat::isComputer);
    p->location = Get8(image, seat::location);
    p->numTiles = Get8(image, seat::numTiles);
    p->level = Get8(image, seat::level);
    p->updateTime = Get8(image, seat::updateTime);
    p->score = static_cast<int32_t>(Get32(image, seat::score));
    p->lastScore = static_cast<int32_t>(Get32(image, seat::lastScore));
    p->adjustment = static_cast<int32_t>(Get32(image, seat::adjustment));
    p->totalTime = Get32(image, seat::totalTime);
    p->lastTime = Get32(image, seat::lastTime);
    p->lastPlayTime = Get32(image, seat::lastPlayTime);
    p->boxAnchor.x = static_cast<int16_t>(Get16(image, seat::boxAnchor));
    p->boxAnchor.y = static_cast<int16_t>(Get16(image, seat::boxAnchor + 2));
    GetBytes(image, seat::tiles, p->tiles);
    GetBytes(image, seat::name, p->name);
}

void PackBoardElement(const BoardElement& e, uint8_t* image) {
    Put32(image, square::wasABlank, static_cast<uint32_t>(e.wasABlank));
    Put32(image, square::isStone, static_cast<uint32_t>(e.isStone));
    Put32(image, square::rackPos, static_cast<uint32_t>(e.rackPos));
    Put32(image, square::tilesPlayedIndex, static_cast<uint32_t>(e.tilesPlayedIndex));
    Put32(image, square::type, static_cast<uint32_t>(e.type));
    PutRect(image, square::tileRect, e.tileRect);
    Put8(image, square::tile, e.tile);
}

void UnpackBoardElement(const uint8_t* image, BoardElement* e) {
    e->wasABlank = static_cast<int32_t>(Get32(image, square::wasABlank));
    e->isStone = static_cast<int32_t>(Get32(image, square::isStone));
    e->rackPos = static_cast<int32_t>(Get32(image, square::rackPos));
    e->tilesPlayedIndex = static_cast<int32_t>(Get32(image, square::tilesPlayedIndex));
    e->type = static_cast<int32_t>(Get32(image, square::type));
    GetRect(image, square::tileRect, &e->tileRect);
    e->tile = Get8(image, square::tile);
}

void PackSavedGame(const SavedGame& g, uint8_t* image) {
    Put8(image, 0, g.thisSlotUsed);
    Put8(image, 1, g.numPlayers);
    Put8(image, 2, g.currentPlayer);
    Put8(image, 3, g.scoreMadeThisTurn);
    Put8(image, 4, g.turnsWithNoScore);
    Put8(image, 5, g.numTilesLeft);
    for (int32_t s = 0; s < 4; ++s)
        PackLexidomePlayer(g.players[s], image + kLxdGamePlayersOffset + s * kLxdPlayerImageSize);
    for (int32_t x = 0; x < 15; ++x)
        for (int32_t y = 0; y < 15; ++y) PackBoardElement(g.board[x][y], image + LxdSquareOffset(x, y));
    PutBytes(image, kLxdGameTilesOffset, g.tiles);
}

void UnpackSavedGame(const uint8_t* image, SavedGame* g) {
    g->thisSlotUsed = Get8(image, 0);
    g->numPlayers = Get8(image, 1);
    g->currentPlayer = Get8(image, 2);
    g->scoreMadeThisTurn = Get8(image, 3);
    g->turnsWithNoScore = Get8(image, 4);
    g->numTilesLeft = Get8(image, 5);
    for (int32_t s = 0; s < 4; ++s)
        UnpackLexidomePlayer(image + kLxdGamePlayersOffset + s * kLxdPlayerImageSize, &g->players[s]);
    for (int32_t x = 0; x < 15; ++x)
        for (int32_t y = 0; y < 15; ++y) UnpackBoardElement(image + LxdSquareOffset(x, y), &g->board[x][y]);
    GetBytes(image, kLxdGameTilesOffset, g->tiles);
}

void PackSavedGameBlock(const SavedGameBlock& b, uint8_t* image) {
    for (int32_t i = 0; i < 10; ++i) PackSavedGame(b.games[i], image + i * kLxdSavedGameImageSize);
    for (int32_t i = 0; i < 10; ++i)
        PutBytes(image, kLxdSlotNamesOffset + i * kLxdSlotNameSize, b.saveLoadText[i]);
}

void UnpackSavedGameBlock(const uint8_t* image, SavedGameBlock* b) {
    for (int32_t i = 0; i < 10; ++i) UnpackSavedGame(image + i * kLxdSavedGameImageSize, &b->games[i]);
    for (int32_t i = 0; i < 10; ++i)
        GetBytes(image, kLxdSlotNamesOffset + i * kLxdSlotNameSize, b->saveLoadText[i]);
}

void PackLxdHiScores(const LxdHiScores& s, uint8_t* image) {
    PackHiScoreTable(s.players2, image);
    PackHiScoreTable(s.players3, image + 10 * kLxdHiScoreImageSize);
    PackHiScoreTable(s.players4, image + 20 * kLxdHiScoreImageSize);
}

void UnpackLxdHiScores(const uint8_t* image, LxdHiScores* s) {
    UnpackHiScoreTable(image, s->players2);
    UnpackHiScoreTable(image + 10 * kLxdHiScoreImageSize, s->players3);
    UnpackHiScoreTable(image + 20 * kLxdHiScoreImageSize, s->players4);
}
