/*
 * Holds the tables of function pointers that the game's modules call through, and fills them with
 * the game's own functions. Small adapters stand in where a function's parameters differ from
 * those of the table's member. Sound and online play start as null, and the sound wrappers here do
 * nothing while their pointer is null. LxdCheckHooks tests the other tables together with the word
 * engine's host, and LxdResetHooks puts the starting values back. A new table therefore needs an
 * entry in both functions.
 */
#include "lxdsrc/lxdhooks.h"

#include "core/corevars.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdeffect.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhost.h"
#include "lxdsrc/lxdhuman.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdnet.h"
#include "lxdsrc/lxdspin.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdzbuf.h"

LxdSoundServices gLxdSound = {};
int32_t (*gLxdPlayOnlineNow)() = nullptr;


// This wrapper and the three after it each test their own member at every call, so a service may
// fill in only some of them and may be installed at any time.
void LxdSound(int32_t soundID) {
    if (gLxdSound.PlayLxdSound) gLxdSound.PlayLxdSound(soundID);
}

void LxdStopSound() {
    if (gLxdSound.StopLxdSound) gLxdSound.StopLxdSound();
}

void LxdPlayTune() {
    if (gLxdSound.PlayLxdTune) gLxdSound.PlayLxdTune();
}

void LxdStopTune() {
    if (gLxdSound.StopLxdTune) gLxdSound.StopLxdTune();
}

void LxdMessage(const char* text) { gLxdGameHooks.DrawLxdMessage(text, 1); }

int32_t LxdTrackButton(int32_t out, int32_t in, Rect* r) {
    CoreSprite** s = gLexidome.iFaceSprites;
    // Both images must exist, so the larger index is compared with the count: out 12 and in 13
    // need at least 14 images.
    if (!s || gLexidome.numIFaceSprites <= (out > in ? out : in)) return 1;
    return gLxdGameHooks.HandleButton(s[out], s[in], r);
}

namespace {

// The calls whose shape differs from the function they stand for.
void ClockBox(int32_t seat, int32_t show) { DrawPlayerBox(seat, show, seat != gLexidome.currentPlayer); }
void PlayButtons(int32_t show) { DrawPlayAndShuffle(show, 1); }
void GameArea() { RedrawLexidomeBoard(1); }
void SpinTiles() { DrawSpinTiles(1); }
// DoHumanPlayer gets the address of this by-value copy, so the pointer must not be kept after the
// call, and changes made through it do not reach the caller.
void Human(Ppoint pt) { DoHumanPlayer(&pt); }
int32_t Button(CoreSprite* out, CoreSprite* in, Rect* r) { return HandleButton(out, in, r); }
// The rectangle lands at the same place on the screen as it has in the work port.
void ShowOnScreen(const Rect* r) { BlitToDisplay(&work, r, r->left, r->top); }
void RackAndButtons(int32_t show) {
    DrawPlayerRack(gLexidome.currentPlayer, show);
    DrawPlayAndShuffle(show, 1);
}

// Filled by position, so the order must be that of the members in LxdGameHooks. The compiler
// rejects an entry of the wrong type, but neighbours of the same shape, such as DrawRackNova and
// SpinTiles, could be swapped unnoticed. An entry missing at the end becomes null, which
// LxdCheckHooks reports.
constexpr LxdGameHooks kGameHooks = {
    CheckLxdMenuKey,
    DrawLxdMessage,
    ClockBox,
    DrawPlayerRack,
    PlayButtons,
    GameArea,
    UpdateCurrentScore,
    MakeLxdScreenShot,
    DrawRackNova,
    SpinTiles,
    TBox_ActiveCheck,
    TBox_KeyCheck,
    DoComputerPlayer,
    Human,
    GetShowingPlayer,
    Button,
    ActivateChatOutText,
    ChatOutTextActive,
    ShowLastTilesPlayed,
};

constexpr LxdUiHooks kUiHooks = {
    FontHeight,           FontStringNWidth, DrawFontStringN, DoLxdIdleStuff,
    RefreshLexidomeBoard, HandleNewGame,    LGL_Playing,
};

constexpr LxdPlayHooks kPlayHooks = {DoGeneralDialog, DoTileMorph, DoBingo, DoCrumble};

constexpr LxdBagHooks kBagHooks = {ClearSpinTile, AwakenSpinTile, RemoveBoardTile, ShowOnScreen,
                                   RackAndButtons};

// Also filled by position: LxdSeat_SendGameState and LxdSeat_SendPlayersInfo fill members of the
// same type, so the compiler would not notice if they changed places.
constexpr LxdNetGameServices kNetGame = {
    LxdSeat_CheckMessage,   LxdSeat_SendStartGame,     LxdSeat_SendGameState,
    LxdSeat_SendGameUpdate, LxdSeat_SendPlayersInfo,   LxdSeat_SendChatMessage,
    LxdSeat_SendEndGame,    LxdSeat_SendEndConnection, HandleJoinedGame,
};

}  // namespace

// The live tables are writable copies of the constants, so replacing a member leaves the starting
// values intact for LxdResetHooks.
LxdGameHooks gLxdGameHooks = kGameHooks;
LxdUiHooks gLxdUi = kUiHooks;
LxdPlayHooks gLxdPlayHooks = kPlayHooks;
LxdBagHooks gLxdBagHooks = kBagHooks;
LxdNetGameServices gLxdNetGame = kNetGame;
void (*gLxdErrorNonFatal)(int32_t result, int32_t errorType, int32_t error) = LxdError_NonFatal;
// Filled by a call, so it may still be all null while static objects in other files are being
// constructed; the tables above are initialized from constants and are ready before that.
LxdOpeningServices gLxdOpening = LxdRealOpening();

// Leaves gKivraHost, kivraStopBox and GetCoreRandomHook alone; a test that replaces those has to
// restore them itself.
void LxdResetHooks() {
    gLxdSound = {};
    gLxdPlayOnlineNow = nullptr;
    gLxdNetGame = kNetGame;
    gLxdGameHooks = kGameHooks;
    gLxdUi = kUiHooks;
    gLxdPlayHooks = kPlayHooks;
    gLxdBagHooks = kBagHooks;
    gLxdErrorNonFatal = LxdError_NonFatal;
    gLxdOpening = LxdRealOpening();
}

namespace {

// One row of the check: the name for the fatal box, and whether the pointer was set when the row
// was built.
struct Required {
    const char* name;
    bool set;
};

}  // namespace

// Tests the pointers as they stand at the moment of the call, so the engine's host table must be
// filled beforehand. gLxdSound and gLxdPlayOnlineNow are not in the list because null is allowed
// there.
void LxdCheckHooks() {
    const LxdGameHooks& g = gLxdGameHooks;
    const LxdUiHooks& u = gLxdUi;
    const LxdBagHooks& b = gLxdBagHooks;
    const LxdOpeningServices& o = gLxdOpening;
    const KivraHost& k = gKivraHost;
    const Required required[] = {
        {"CheckLxdMenuKey", g.CheckLxdMenuKey != nullptr},
        {"DrawLxdMessage", g.DrawLxdMessage != nullptr},
        {"DrawPlayerBox", g.DrawPlayerBox != nullptr},
        {"DrawPlayerRack", g.DrawPlayerRack != nullptr},
        {"DrawPlayButtons", g.DrawPlayButtons != nullptr},
        {"RedrawGameArea", g.RedrawGameArea != nullptr},
        {"UpdateCurrentScore", g.UpdateCurrentScore != nullptr},
        {"MakeLxdScreenShot", g.MakeLxdScreenShot != nullptr},
        {"DrawRackNova", g.DrawRackNova != nullptr},
        {"DrawSpinTiles", g.DrawSpinTiles != nullptr},
        {"TBox_ActiveCheck", g.TBox_ActiveCheck != nullptr},
        {"TBox_KeyCheck", g.TBox_KeyCheck != nullptr},
        {"DoComputerPlayer", g.DoComputerPlayer != nullptr},
        {"DoHumanPlayer", g.DoHumanPlayer != nullptr},
        {"GetShowingPlayer", g.GetShowingPlayer != nullptr},
        {"HandleButton", g.HandleButton != nullptr},
        {"ActivateChatOutText", g.ActivateChatOutText != nullptr},
        {"ChatOutTextActive", g.ChatOutTextActive != nullptr},
        {"ShowLastTilesPlayed", g.ShowLastTilesPlayed != nullptr},
        {"FontHeight", u.FontHeight != nullptr},
        {"FontStringNWidth", u.FontStringNWidth != nullptr},
        {"DrawFontStringN", u.DrawFontStringN != nullptr},
        {"DoLxdIdleStuff", u.DoLxdIdleStuff != nullptr},
        {"RefreshLexidomeBoard", u.RefreshLexidomeBoard != nullptr},
        {"HandleNewGame", u.HandleNewGame != nullptr},
        {"LGL_Playing", u.LGL_Playing != nullptr},
        {"DoGeneralDialog", gLxdPlayHooks.DoGeneralDialog != nullptr},
        {"DoTileMorph", gLxdPlayHooks.DoTileMorph != nullptr},
        {"DoBingo", gLxdPlayHooks.DoBingo != nullptr},
        {"DoCrumble", gLxdPlayHooks.DoCrumble != nullptr},
        {"ClearSpinTile", b.ClearSpinTile != nullptr},
        {"AwakenSpinTile", b.AwakenSpinTile != nullptr},
        {"RemoveBoardTile", b.RemoveBoardTile != nullptr},
        {"ShowRect", b.ShowRect != nullptr},
        {"DrawRackAndButtons", b.DrawRackAndButtons != nullptr},
        {"LxdCom_CheckMessage", gLxdNetGame.LxdCom_CheckMessage != nullptr},
        {"LLOut_SendStartGame", gLxdNetGame.LLOut_SendStartGame != nullptr},
        {"LLOut_SendGameState", gLxdNetGame.LLOut_SendGameState != nullptr},
        {"LLOut_SendGameUpdate", gLxdNetGame.LLOut_SendGameUpdate != nullptr},
        {"LLOut_SendPlayersInfo", gLxdNetGame.LLOut_SendPlayersInfo != nullptr},
        {"LLOut_SendChatMessage", gLxdNetGame.LLOut_SendChatMessage != nullptr},
        {"LLOut_SendEndGame", gLxdNetGame.LLOut_SendEndGame != nullptr},
        {"LLOut_SendEndConnection", gLxdNetGame.LLOut_SendEndConnection != nullptr},
        {"HandleJoinedGame", gLxdNetGame.HandleJoinedGame != nullptr},
        {"LxdError_NonFatal", gLxdErrorNonFatal != nullptr},
        {"LoadPicture", o.LoadPicture != nullptr},
        {"PlayFlic", o.PlayFlic != nullptr},
        {"ShowPicture", o.ShowPicture != nullptr},
        {"FadeOut", o.FadeOut != nullptr},
        {"FadeIn", o.FadeIn != nullptr},
        {"PlaySound", o.PlaySound != nullptr},
        {"Wait", o.Wait != nullptr},
        {"Note", o.Note != nullptr},
        {"OpenLxdFile", k.OpenLxdFile != nullptr},
        {"GetCoreFileSize", k.GetCoreFileSize != nullptr},
        {"ReadFromCoreFile", k.ReadFromCoreFile != nullptr},
        {"CloseCoreFile", k.CloseCoreFile != nullptr},
        {"GetLxdMem", k.GetLxdMem != nullptr},
        {"FreeLxdMem", k.FreeLxdMem != nullptr},
        {"SetCoreFilePosition", k.SetCoreFilePosition != nullptr},
        {"WriteToCoreFile", k.WriteToCoreFile != nullptr},
        {"CalendarSeconds", k.CalendarSeconds != nullptr},
        {"the engine's game record", k.record != nullptr},
        {"kivraStopBox", kivraStopBox != nullptr},
        {"GetCoreRandomHook", GetCoreRandomHook != nullptr},
    };
    // Rows are tested in list order, so the box names the first missing entry.
    for (const Required& r : required)
        if (!r.set) DoFatalErrDialog("A Part Of Lexidome Is Missing", r.name, "", "");
}
