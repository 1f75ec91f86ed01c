// The network game's ten messages: what each sender builds from the game
// record and what each handler checks and changes. A handler answers 0 when
// it accepted its message; "refused" below means it answers with error 6
// first, unless it says otherwise.
#include <cstdio>
#include <cstring>

#include "core/coreprot.h"
#include "lxdsrc/lxdcomdlg.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/lxdnet.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdwire.h"
#include "lxdsrc/public.h"

namespace {

// After a game update that ended the game, the players' information follows
// at once; its sender gives up after its twenty sends, so this wait does too.
constexpr uint32_t kLastMessageWaitMs = kLxdResendMs * kLxdMaxSends;

LexidomeGlobals& G() { return gLexidome; }

// The number of players held within 0 to 4, so that loops over seats stay inside the four-seat
// arrays whatever the record says.
int32_t Seats() {
    const int32_t n = G().numPlayers;
    return n < 0 ? 0 : (n > 4 ? 4 : n);
}

// A length of 0 from a writer means there is no body to send, and is reported as too long without
// touching the link. Any awaited type other than kMessageNone makes the sending wait for that
// answer.
int32_t Send(LxdComLink* comLink, const char* body, int32_t length, int32_t awaitType) {
    if (length == 0) return kLxdComTooLong;
    return LxdCom_SendMessage(comLink, body, awaitType != kMessageNone ? 1 : 0, awaitType);
}

// Returns the refusal whatever became of the error message, so a handler can end with it directly.
int32_t Refuse(LxdComLink* comLink) {
    LLOut_SendError(comLink, kLxdComRefused);
    return kLxdComRefused;
}

// Accepts null and unbound channels, so callers need no test of their own.
bool LinkOpen(const LxdComLink* comLink) {
    return comLink != nullptr && comLink->link != nullptr && comLink->link->inUse != 0;
}

char Flag(int8_t option) { return option != 0 ? 't' : 'f'; }

// One character per square: 'e' for a plain tile, 'E' for a blank played as e, '-' for an empty
// square. SetSquare is the reverse, and the two must change together.
char BoardChar(const BoardElement& square) {
    if (square.tile < 'a' || square.tile > 'z') return '-';
    return square.wasABlank != 0 ? static_cast<char>(square.tile - 'a' + 'A') : square.tile;
}

// Writes all three fields on every path, so nothing of the square's former content remains.
// Anything that is not a letter empties the square.
void SetSquare(BoardElement& square, char c) {
    if (c >= 'A' && c <= 'Z') {
        square.tile = static_cast<char>(c - 'A' + 'a');
        square.wasABlank = 1;
        square.isStone = 1;
    } else if (c >= 'a' && c <= 'z') {
        square.tile = c;
        square.wasABlank = 0;
        square.isStone = 1;
    } else {
        square.tile = '-';
        square.wasABlank = 0;
        square.isStone = 0;
    }
}

// Replaces the bag with the sender's, in the sender's order, so that both computers draw the same
// tiles next. tilesLeft must lie within 0 to 100 or the pointer leaves the array.
void TakeBag(const char* bag, int32_t tilesLeft) {
    LexidomeGlobals& g = G();
    std::memcpy(g.tiles, bag, 100);
    g.tiles[100] = '\0';
    g.numTilesLeft = tilesLeft;
    // Tiles are taken from the front: with 86 left the pointer stands at index 14, and with 0 left
    // at the terminator.
    g.tilesPtr = g.tiles + 100 - tilesLeft;
    CorrectSpinTiles();
}

// The scoreless cycles as the mover's own computer counted them: every
// computer keeps the count, so whichever plays the turn that ends the game
// sees it.
void CountScorelessCycle(int32_t mover, int32_t points) {
    // A cycle is judged only when the last seat moves without points. With three players, if seat
    // 0 scores 12 and the others nothing, seat 2 finds the flag set, adds nothing and clears it;
    // had nobody scored, the count would rise by one.
    LexidomeGlobals& g = G();
    if (points > 0) {
        g.turnsWithNoScore = 0;
        g.scoreMadeThisTurn = 1;
    } else if (mover == g.numPlayers - 1) {
        if (g.scoreMadeThisTurn == 0) g.turnsWithNoScore += 1;
        g.scoreMadeThisTurn = 0;
    }
}

// The end of a game and of a connection are passed on by the host to every
// other remote seat.
template <class Sender>
void PassOn(LxdComLink* from, int32_t seat, Sender send) {
    LexidomeGlobals& g = G();
    // A joined computer stops here; only the host relays.
    if (g.isHost == 0) return;
    for (int32_t s = 0; s < Seats(); ++s) {
        LxdComLink* other = &g.comLinks[s];
        // Leaves out the seat that is going, the channel the news came on, seats that are not
        // remote and links already closed.
        if (!LxdRemoteSeat(s) || s == seat || other == from || !LinkOpen(other)) continue;
        send(other);
    }
}

}  // namespace

// Gives null for a seat outside 0 to 3. The channels are bound on first use, so a caller need not
// have set them up.
LxdComLink* LxdSeatChannel(int32_t seat) {
    if (seat < 0 || seat > 3) return nullptr;
    LxdComLink* c = &G().comLinks[seat];
    if (c->link == nullptr) LxdCom_BindChannels();
    return c;
}

// ---- Senders

int32_t LLOut_SendOK(LxdComLink* comLink) {
    // The answer is the bare tag with no fields, and it is not itself answered.
    return Send(comLink, gLxdLinkComStr[kMessageOK], kLxdTagLength, kMessageNone);
}

int32_t LLOut_SendError(LxdComLink* comLink, int32_t errorCode) {
    char body[kLxdMaxBody + 1];
    return Send(comLink, body, LxdWire_WriteError(body, errorCode), kMessageNone);
}

// Sends this computer's game options along with the seat given to the other side. The five flags
// travel by position, in the same order as the options array in LLIn_StartGame.
int32_t LLOut_SendStartGame(LxdComLink* comLink, int32_t numPlayers, int32_t player) {
    const GameOptions& o = gGameOptions;
    LxdWireStart start{numPlayers,
                       player,
                       {Flag(o.multiDefinitions), Flag(o.multiWordLister), Flag(o.multiHint),
                        Flag(o.multiTimePenalty), Flag(o.multiPhonyPenalty), '\0'}};
    char body[kLxdMaxBody + 1];
    return Send(comLink, body, LxdWire_WriteStart(body, start), kMessageStartGameAck);
}

int32_t LLOut_SendStartGameAck(LxdComLink* comLink, int32_t player) {
    char name[kLxdNameMax + 1];
    std::snprintf(name, sizeof name, "%.16s", gGameOptions.joinName);
    // A name that is empty or only spaces is replaced, so that the seat can be told apart on other
    // screens.
    bool blank = true;
    for (const char* c = name; *c != '\0'; ++c)
        if (*c != ' ') blank = false;
    // Seats count from 0 but are shown from 1, so seat 0 becomes "Player 1". The remainder keeps
    // the number to one digit.
    if (blank) std::snprintf(name, sizeof name, "%s %d", "Player", static_cast<int>((player + 1) % 10));
    char body[kLxdMaxBody + 1];
    return Send(comLink, body, LxdWire_WriteStartAck(body, player, name), kMessageNone);
}

int32_t LLOut_SendGameState(LxdComLink* comLink) {
    const LexidomeGlobals& g = G();
    LxdWireState state;
    // The square at x, y goes to x * 15 + y, so x 2, y 3 is character 33. LLIn_GameState unpacks
    // with the same formula.
    for (int32_t x = 0; x < 15; ++x)
        for (int32_t y = 0; y < 15; ++y) state.board[x * 15 + y] = BoardChar(g.board[x][y]);
    // All 100 places are sent, drawn tiles included; tilesLeft tells the receiver where the
    // undrawn ones begin.
    std::memcpy(state.bag, g.tiles, 100);
    state.bag[100] = '\0';
    state.tilesLeft = g.numTilesLeft;
    char body[kLxdMaxBody + 1];
    return Send(comLink, body, LxdWire_WriteState(body, state), kMessageOK);
}

int32_t LLOut_SendGameUpdate(LxdComLink* comLink, int32_t player) {
    const LexidomeGlobals& g = G();
    // The update describes the newest turn in the history, so the turn must be recorded before
    // this is called. With an empty history nothing is sent.
    const int32_t t = gGameHistory.numTurns - 1;
    if (player < 0 || player > 3 || t < 0 || t >= kGameHistoryTurns) return kLxdComRefused;
    const GameHistory_OneTurn& record = gGameHistory.turns[t];
    LxdWireUpdate u{};
    u.turn = t;
    u.seat = player;
    u.player = g.players[player];
    // The arrays for laid tiles hold seven entries, so the count is limited before they are
    // filled.
    u.numLaid = g.tilesPlayedThisTurn < 0 ? 0 : (g.tilesPlayedThisTurn > 7 ? 7 : g.tilesPlayedThisTurn);
    for (int32_t i = 0; i < u.numLaid; ++i) {
        const int32_t x = g.lastTilesPlayedX[i], y = g.lastTilesPlayedY[i];
        u.laidX[i] = x;
        u.laidY[i] = y;
        // The letter is read back from the board, so the tiles must already be there. A position
        // off the board sends '-' instead of reading outside the array.
        u.laidLetter[i] = x >= 0 && x < 15 && y >= 0 && y < 15 ? BoardChar(g.board[x][y]) : '-';
    }
    u.recordTurn = t;
    u.action = record.action;
    u.startX = record.startX;
    u.startY = record.startY;
    u.recordLastScore = record.lastScore;
    u.recordTotalScore = record.totalScore;
    std::snprintf(u.recordRack, sizeof u.recordRack, "%s", record.rack);
    std::snprintf(u.word, sizeof u.word, "%s", record.theWord);
    std::memcpy(u.bag, g.tiles, 100);
    u.bag[100] = '\0';
    u.tilesLeft = g.numTilesLeft;
    // currentPlayer is sent as the seat to move next; if it is no valid seat, the mover's own
    // number goes out instead.
    u.nextSeat = g.currentPlayer >= 0 && g.currentPlayer < Seats() ? g.currentPlayer : player;
    // Mode 0 is what tells the receiver that this turn ended the game, and makes it wait for the
    // players' information.
    u.gameOver = g.gameMode == 0 ? 1 : 0;
    char body[kLxdMaxBody + 1];
    return Send(comLink, body, LxdWire_WriteUpdate(body, u), kMessageOK);
}

int32_t LLOut_SendPlayersInfo(LxdComLink* comLink) {
    char body[kLxdMaxBody + 1];
    return Send(comLink, body, LxdWire_WritePlayers(body, G().players, Seats()), kMessageOK);
}

// useOutText chooses between the text typed here and the one last received, which allows a
// received text to be sent on. It is cut to kLxdChatMax characters, and no answer is awaited.
int32_t LLOut_SendChatMessage(LxdComLink* comLink, int32_t player, int32_t useOutText) {
    const LxdChatBox& chat = G().chatBox;
    char text[kLxdChatMax + 1];
    std::snprintf(text, sizeof text, "%s", useOutText != 0 ? chat.outGoing : chat.inComming);
    char body[kLxdMaxBody + 1];
    // A text holding a marker is refused here (LxdCom_SendMessage).
    return Send(comLink, body, LxdWire_WriteChat(body, player, text), kMessageNone);
}

int32_t LLOut_SendEndGame(LxdComLink* comLink, int32_t player) {
    char body[kLxdMaxBody + 1];
    const int32_t result = Send(
        comLink, body, LxdWire_WriteEndGame(body, player, G().remotePlayerWantsOut), kMessageOK);
    // Recorded after the sending and whatever its result, so the game ends here even if the other
    // side never answers.
    G().remotePlayerBailed = player;
    return result;
}

int32_t LLOut_SendEndConnection(LxdComLink* comLink, int32_t player) {
    char body[kLxdMaxBody + 1];
    const int32_t result = Send(comLink, body, LxdWire_WriteEndConnection(body, player), kMessageOK);
    G().remotePlayerBailed = player;
    // Ending the connection always means wanting out, whereas LLOut_SendEndGame sends the flag as
    // it stands.
    G().remotePlayerWantsOut = 1;
    return result;
}

// ---- Handlers

int32_t LLIn_OK(LxdComLink*, char*) { return kLxdComOk; }

// Hands the other side's code to the caller and sends nothing back, so two computers cannot answer
// each other's errors endlessly.
int32_t LLIn_Error(LxdComLink*, char* payload) {
    int32_t code = 0;
    return LxdWire_ReadError(payload, &code) ? code : kLxdComRefused;
}

// Takes the seat and the options from the host. The message is read completely into start before
// the channels are changed, so moving the input buffer cannot disturb the values used below.
int32_t LLIn_StartGame(LxdComLink* comLink, char* payload) {
    LexidomeGlobals& g = G();
    LxdWireStart start;
    if (!LxdWire_ReadStart(payload, &start)) return Refuse(comLink);
    g.numPlayers = start.numPlayers;
    g.remotePlayer = start.seat;
    LxdComLink* own = LxdSeatChannel(start.seat);
    if (comLink != own) {
        // The seat's own channel takes over the link and what was received;
        // the channel the start came on no longer owns the link.
        g.playerLinks[start.seat] = *comLink->link;
        own->link = &g.playerLinks[start.seat];
        own->number = start.seat;
        // Bytes that have already arrived move with the link; otherwise a message following close
        // behind the start would be lost.
        own->inputLen = comLink->inputLen;
        std::memcpy(own->inputBuffer, comLink->inputBuffer, sizeof own->inputBuffer);
        // Cleared only after the link was copied, so the copy remains marked as in use.
        comLink->link->inUse = 0;
        LxdCom_InitLink(comLink);
    }
    g.players[start.seat].location = 0;
    GameOptions& o = gGameOptions;
    // The order must match the flags built in LLOut_SendStartGame, or options would be swapped
    // without any error.
    int8_t* options[5] = {&o.multiDefinitions, &o.multiWordLister, &o.multiHint, &o.multiTimePenalty,
                          &o.multiPhonyPenalty};
    for (int32_t i = 0; i < 5; ++i) *options[i] = start.flags[i] == 't' ? 1 : 0;
    // Answers on the seat's own channel, because the one the start came on may just have been
    // reset.
    return LLOut_SendStartGameAck(own, start.seat);
}

// Stores the name the joined player gave. A bad acknowledgement is refused only to the caller; no
// error goes back.
int32_t LLIn_StartGameAck(LxdComLink* comLink, char* payload) {
    int32_t seat = -1;
    char name[kLxdNameMax + 1];
    // Only the seat this channel serves may name itself.
    if (!LxdWire_ReadStartAck(payload, &seat, name) || seat != comLink->number || seat >= Seats())
        return kLxdComRefused;
    std::memcpy(G().players[seat].name, name, sizeof name);
    return kLxdComOk;
}

// The whole message is checked before the first square is written, so a refused one leaves board
// and bag as they were. One that is too short is dropped without an error being sent.
int32_t LLIn_GameState(LxdComLink* comLink, char* payload) {
    LexidomeGlobals& g = G();
    LxdWireState state;
    int32_t tooShort = 0;
    if (!LxdWire_ReadState(payload, &state, &tooShort))
        return tooShort != 0 ? kLxdComRefused : Refuse(comLink);
    for (int32_t x = 0; x < 15; ++x)
        for (int32_t y = 0; y < 15; ++y) SetSquare(g.board[x][y], state.board[x * 15 + y]);
    TakeBag(state.bag, state.tilesLeft);
    return LLOut_SendOK(comLink);
}

// Reads into a copy of the players, so a message that fails halfway changes nothing in the game.
int32_t LLIn_PlayersInfo(LxdComLink* comLink, char* payload) {
    LexidomeGlobals& g = G();
    LexidomePlayer seats[4];
    std::memcpy(seats, g.players, sizeof seats);
    if (!LxdWire_ReadPlayers(payload, seats, Seats())) return Refuse(comLink);
    for (int32_t s = 0; s < Seats(); ++s) {
        LexidomePlayer& p = g.players[s];
        // Fields are copied one by one because the rest, such as location, belongs to this
        // computer and differs between the players' machines.
        p.isComputer = seats[s].isComputer;
        p.numTiles = seats[s].numTiles;
        p.level = seats[s].level;
        p.score = seats[s].score;
        p.lastScore = seats[s].lastScore;
        p.adjustment = seats[s].adjustment;
        p.totalTime = seats[s].totalTime;
        std::memcpy(p.tiles, seats[s].tiles, sizeof p.tiles);
        std::memcpy(p.name, seats[s].name, sizeof p.name);
    }
    return LLOut_SendOK(comLink);
}

// The text is kept even if the interface sprites are not loaded; only the text box is then not set
// up. Neither acceptance nor refusal is answered.
int32_t LLIn_ChatMessage(LxdComLink*, char* payload) {
    LexidomeGlobals& g = G();
    int32_t seat = -1;
    char text[kLxdChatMax + 1];
    if (!LxdWire_ReadChat(payload, &seat, text, Seats())) return kLxdComRefused;
    LxdChatBox& chat = g.chatBox;
    std::memcpy(chat.inComming, text, sizeof chat.inComming);
    if (g.iFaceSprites != nullptr && g.numIFaceSprites > 20) {
        CoreSprite* back = g.iFaceSprites[20];
        TBox_Init(&chat.inText, chat.inComming, &chat.inRect, kLxdChatMax, 0, 3, g.text3Entry12, back,
                  back->x(), back->y());
    }
    chat.whoSentLastMessage = seat;
    return kLxdComOk;
}

int32_t LLIn_EndGame(LxdComLink* comLink, char* payload) {
    LexidomeGlobals& g = G();
    int32_t seat = -1, wantsOut = 0;
    if (!LxdWire_ReadEndGame(payload, &seat, &wantsOut, Seats())) return Refuse(comLink);
    // Answered before the news is passed on, because each of those sends waits for an answer of
    // its own and would keep this sender waiting.
    LLOut_SendOK(comLink);
    g.remotePlayerBailed = seat;
    // Has to be set before PassOn, since LLOut_SendEndGame takes the flag from the game record.
    g.remotePlayerWantsOut = wantsOut;
    PassOn(comLink, seat, [seat](LxdComLink* other) { LLOut_SendEndGame(other, seat); });
    // Mode 5 is kept; every other mode becomes 0, the value that marks a finished game.
    if (g.gameMode != 5) g.gameMode = 0;
    return kLxdComOk;
}

// Works like LLIn_EndGame, but the message carries no wants-out flag: losing the connection always
// sets it.
int32_t LLIn_EndConnection(LxdComLink* comLink, char* payload) {
    LexidomeGlobals& g = G();
    int32_t seat = -1;
    if (!LxdWire_ReadEndConnection(payload, &seat, Seats())) return Refuse(comLink);
    LLOut_SendOK(comLink);
    g.remotePlayerBailed = seat;
    g.remotePlayerWantsOut = 1;
    PassOn(comLink, seat, [seat](LxdComLink* other) { LLOut_SendEndConnection(other, seat); });
    if (g.gameMode != 5) g.gameMode = 0;
    return kLxdComOk;
}

// Applies another seat's finished turn: player, board, history, bag, seat to move and scoreless
// count. All checks come before the first change, so a refused update leaves the game untouched.
// The turn number is read on its own first, so a repeat is recognized before the rest is examined.
int32_t LLIn_GameUpdate(LxdComLink* comLink, char* payload) {
    LexidomeGlobals& g = G();
    int32_t t = 0;
    if (!LxdWire_ReadUpdateTurn(payload, &t)) return Refuse(comLink);
    // A turn already taken: its sender missed the answer and sends it again.
    if (gGameHistory.numTurns >= t + 1) return kLxdComRefused;
    LxdWireUpdate u;
    if (!LxdWire_ReadUpdate(payload, &u, Seats())) return Refuse(comLink);
    // No turn may be left out; and the turn is that of the seat to move,
    // which the host hears only on that seat's own channel and a joined
    // computer only for the other seats.
    const bool fromItsSeat = g.isHost != 0 ? u.seat == comLink->number : u.seat != comLink->number;
    // With five turns recorded only turn 5 is accepted here; turn 4 was caught above as a repeat,
    // and 6 would leave a gap.
    if (t != gGameHistory.numTurns || u.seat != g.currentPlayer || !fromItsSeat) return Refuse(comLink);

    // Only what a turn can change is copied; the name and the kind of player come with
    // LLIn_PlayersInfo.
    LexidomePlayer& p = g.players[u.seat];
    p.numTiles = u.player.numTiles;
    p.level = u.player.level;
    p.score = u.player.score;
    p.lastScore = u.player.lastScore;
    p.adjustment = u.player.adjustment;
    p.lastPlayTime = u.player.lastPlayTime;
    p.totalTime = u.player.totalTime;
    std::memcpy(p.tiles, u.player.tiles, sizeof p.tiles);

    GameHistory_OneTurn& record = gGameHistory.turns[t];
    // Clears the entry so that places beyond the tiles laid this time hold zeros.
    std::memset(&record, 0, sizeof record);
    // Both the current and the last set of laid tiles are filled, as the record keeps the two
    // separately.
    g.tilesPlayedThisTurn = g.lastTilesPlayed = u.numLaid;
    for (int32_t i = 0; i < u.numLaid; ++i) {
        const int32_t x = u.laidX[i], y = u.laidY[i];
        g.tilesPlayedX[i] = g.lastTilesPlayedX[i] = x;
        g.tilesPlayedY[i] = g.lastTilesPlayedY[i] = y;
        record.playedX[i] = static_cast<int8_t>(x);
        record.playedY[i] = static_cast<int8_t>(y);
        // The record keeps a blank in upper case, as the mover's own record does.
        record.played[i] = u.laidLetter[i];
        // Turns an upper-case letter into a lower-case tile with the blank mark, unlike the
        // history entry just above.
        SetSquare(g.board[x][y], u.laidLetter[i]);
    }
    record.tilesPlayed = static_cast<int8_t>(u.numLaid);
    gGameHistory.numTurns = t + 1;
    record.action = static_cast<int8_t>(u.action);
    record.startX = static_cast<int8_t>(u.startX);
    record.startY = static_cast<int8_t>(u.startY);
    record.lastScore = static_cast<int16_t>(u.recordLastScore);
    record.totalScore = static_cast<int16_t>(u.recordTotalScore);
    record.lastTime = p.lastPlayTime;
    record.totalTime = p.totalTime;
    std::memcpy(record.rack, u.recordRack, sizeof record.rack);
    std::memcpy(record.theWord, u.word, sizeof record.theWord);
    // Only action 0 replaces the last word played; other actions leave the earlier word in place.
    if (u.action == 0) std::snprintf(g.lastWordPlayed, sizeof g.lastWordPlayed, "%.15s", u.word);
    // For action 2 the count is the length of the word field instead of the tiles laid, so three
    // letters give 3, with 7 as the limit.
    if (u.action == 2)
        record.tilesPlayed = static_cast<int8_t>(std::strlen(u.word) > 7 ? 7 : std::strlen(u.word));

    TakeBag(u.bag, u.tilesLeft);
    // Sets nextPlayer and leaves currentPlayer alone, so the change of turn itself is not made
    // here.
    g.nextPlayer = u.nextSeat;
    CountScorelessCycle(u.seat, p.lastScore);

    // Sent once the turn is fully applied, so an OK tells the sender that the board and history
    // have it.
    const int32_t answered = LLOut_SendOK(comLink);
    if (u.gameOver == 0) return answered;
    // From here on only a turn that ended the game is handled; a failed answer no longer stops it,
    // and the wait still takes place.
    g.showWinnerDialog = 1;
    if (g.gameMode != 5) g.gameMode = 0;
    // The final scores come next, in the players' information; the window
    // keeps going while they are awaited, and after the sender's own limit
    // the game ends with the scores it has.
    const uint32_t start = GetLxdTime();
    // The unsigned difference stays right even if the clock wraps round during the wait.
    while (GetLxdTime() - start < kLastMessageWaitMs) {
        DoEventLoop();
        int32_t type = kMessageNone;
        const int32_t result = LxdCom_CheckMessage(comLink, &type);
        // A link error ends the wait at once and is passed to the caller; running out of time
        // counts as success.
        if (result != kLxdComOk) return result;
        // Any message ends the wait, not just the players' information.
        if (type != kMessageNone) return kLxdComOk;
    }
    return kLxdComOk;
}

// ---- The turn, the lost seat and the redraw

void LxdNet_SeatLost(int32_t seat) {
    LexidomeGlobals& g = G();
    // Set on every computer; a joined one has nothing more to do, while the host also records the
    // seat and tells the others.
    g.remotePlayerWantsOut = 1;
    if (g.isHost == 0) return;
    g.remotePlayerBailed = seat;
    // There is no channel the news came on, hence the null; the lost seat is left out by its
    // number.
    PassOn(nullptr, seat, [seat](LxdComLink* other) { LLOut_SendEndConnection(other, seat); });
}

// A joined computer depends on one link only, its own seat's to the host. The host needs every
// remote seat's link open, so a single closed one gives false, and a game without remote seats
// gives true.
bool LxdNetLinksOpen() {
    const LexidomeGlobals& g = G();
    if (g.isHost == 0) return LinkOpen(LxdSeatChannel(g.remotePlayer));
    for (int32_t s = 0; s < Seats(); ++s)
        if (LxdRemoteSeat(s) && !LinkOpen(&G().comLinks[s])) return false;
    return true;
}

// ---- The messages by seat, as the game's seam of the network game holds them

int32_t LxdSeat_CheckMessage(int32_t seat, int32_t* type) {
    *type = kMessageNone;
    // Like the senders below, looks up the seat's channel and reports kLxdComNotOpen for a seat
    // number outside 0 to 3.
    LxdComLink* c = LxdSeatChannel(seat);
    return c != nullptr ? LxdCom_CheckMessage(c, type) : kLxdComNotOpen;
}

// seat chooses the channel and toSeat is the number told to the other side, which then plays as
// that seat.
int32_t LxdSeat_SendStartGame(int32_t seat, int32_t numSeats, int32_t toSeat) {
    LxdComLink* c = LxdSeatChannel(seat);
    return c != nullptr ? LLOut_SendStartGame(c, numSeats, toSeat) : kLxdComNotOpen;
}

int32_t LxdSeat_SendGameState(int32_t seat) {
    LxdComLink* c = LxdSeatChannel(seat);
    return c != nullptr ? LLOut_SendGameState(c) : kLxdComNotOpen;
}

// seat is the one being told and player the one who moved, so the host can report one turn to
// several seats.
int32_t LxdSeat_SendGameUpdate(int32_t seat, int32_t player) {
    LxdComLink* c = LxdSeatChannel(seat);
    return c != nullptr ? LLOut_SendGameUpdate(c, player) : kLxdComNotOpen;
}

int32_t LxdSeat_SendPlayersInfo(int32_t seat) {
    LxdComLink* c = LxdSeatChannel(seat);
    return c != nullptr ? LLOut_SendPlayersInfo(c) : kLxdComNotOpen;
}

int32_t LxdSeat_SendChatMessage(int32_t seat, int32_t player, int32_t useOutText) {
    LxdComLink* c = LxdSeatChannel(seat);
    return c != nullptr ? LLOut_SendChatMessage(c, player, useOutText) : kLxdComNotOpen;
}

// A negative seat stands for this computer's own channel, the one a joined player has to the host.
// The result is dropped, so the caller cannot learn whether the message arrived.
void LxdSeat_SendEndGame(int32_t seat, int32_t player, int32_t) {
    // The wants-out flag travels as the game record holds it.
    LxdComLink* c = LxdSeatChannel(seat >= 0 ? seat : G().remotePlayer);
    if (c != nullptr) LLOut_SendEndGame(c, player);
}

int32_t LxdSeat_SendEndConnection(int32_t seat, int32_t player) {
    LxdComLink* c = LxdSeatChannel(seat);
    return c != nullptr ? LLOut_SendEndConnection(c, player) : kLxdComNotOpen;
}
