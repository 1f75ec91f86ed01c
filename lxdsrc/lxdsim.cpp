/*
 * Simulates a seven-tile rack in a dialog, and lets the player set up a board position and a rack
 * by hand. DoSimulation reduces the board to its stones, insists on a full rack and opens the
 * dialog, which copies the engine's candidates from bestyet into gSimulationOptions and draws them
 * from there. While SimulateMoves runs, the dialog's own loop stands still and SD_DrawCallback
 * does the input and drawing, reaching the dialog through gDataPtr. The board editor and the rack
 * chooser have loops of their own; there tileDist counts the tiles still free, and each tile laid
 * or lifted must change it by one.
 */
#include "lxdsrc/lxdsim.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/simulate.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdhuman.h"
#include "lxdsrc/lxdkeyspr.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

// Lets SD_DrawCallback, which takes no argument, find the open dialog. It points at a local of
// DoSimulateDialog, so it must be null again before that function returns.
SD_Data* gDataPtr = nullptr;

namespace {

// The seat whose rack the open dialog simulates; -1 for none.
int32_t gSimulationSeat = -1;

CoreSprite* Spr(const SD_Data* d, int32_t i) { return d->sprites[i]; }

// Draws a sprite at the position it carries; a null entry in the sprite table is passed over.
void DrawOwn(CoreSprite* s) {
    if (s != nullptr) SpriteDrawXY(&work, s, s->x(), s->y());
}

void Text(const char* text, const CoreSprite* place, int32_t dx, int32_t dy) {
    LxdDrawFontStringN(gLexidome.text1Entry12, text, static_cast<int32_t>(std::strlen(text)),
                       place->x() + dx, place->y() + dy);
}

bool Inside(const Rect& r, const Ppoint& pt) { return PointInRect(&pt, &r) != 0; }

int32_t Track(SD_Data* d, int32_t up, int32_t down, const Rect& r) {
    return HandleButton(Spr(d, up), Spr(d, down), &r);
}

// The candidates of bestyet, each with nothing summed yet, as the engine's
// simulation starts from them.
void FillSimulationOptions() {
    // SD_Draw takes its rows from here and not from bestyet, so this has to be filled before the
    // first drawing.
    SimulateOptionStruct& o = gSimulationOptions;
    for (int16_t i = 0; i < qmoves && i < MAX_SIMULATION_MOVES; ++i)
        o.moves[i] = SimulationMove{bestyet[i], 0, 0};
    o.UserCancel = 0;
    o.PlyToSimulate = 1;
    o.UseDeepAnalyzers = 0;
    o.qsearch_moves = qmoves;
}

// Generates the moves again, so that each run starts from fresh candidates with no iterations
// counted. isSimulating is changed before each SD_Draw, because it decides which buttons are
// covered.
void RunSimulation(SD_Data* d, char* rack) {
    generate_moves_for_seat(gSimulationSeat, 1, rack);
    d->isSimulating = 1;
    FillSimulationOptions();
    SD_Draw(d);
    gSimulationOptions.UserCancel = 0;
    // The host has one callback slot. The old value is put back after the run, or the engine would
    // go on calling into a dialog that may be closed.
    void (*previous)() = gKivraHost.SD_DrawCallback;
    gKivraHost.SD_DrawCallback = SD_DrawCallback;
    SimulateMoves();
    gKivraHost.SD_DrawCallback = previous;
    d->isSimulating = 0;
    SD_Draw(d);
}

}  // namespace

// Rounds hundredths to tenths, halves away from zero: 1234 gives "12.3" and -1235 gives "-12.4". A
// value such as -4 rounds to no tenths and loses its sign, giving "0.0". The 64-bit magnitude
// keeps the lowest int32_t from overflowing when negated.
void SD_ValueText(int32_t hundredths, char text[16]) {
    const int64_t magnitude = hundredths < 0 ? -int64_t{hundredths} : hundredths;
    const long tenths = static_cast<long>((magnitude + 5) / 10);
    std::snprintf(text, 16, "%s%ld.%ld", hundredths < 0 && tenths != 0 ? "-" : "", tenths / 10,
                  tenths % 10);
}

// Moves the selection up within the three rows first and scrolls the list only once it is on the
// top row. From activeBox 2 and scrollIndent 4, two calls reach row 0 and a third makes the indent
// 3. Returns 1 when something moved.
int32_t SD_ScrollUp(SD_Data* d) {
    if (d->numWords <= 0 || (d->scrollIndent <= 0 && d->activeBox < 1)) return 0;
    if (d->activeBox >= 1)
        --d->activeBox;
    else
        --d->scrollIndent;
    SD_Draw(d);
    return 1;
}

// The mirror of SD_ScrollUp: the list scrolls only with the selection on the bottom row. With 10
// candidates the indent ends at 7, where the rows show 7, 8 and 9.
int32_t SD_ScrollDown(SD_Data* d) {
    if (d->numWords <= 0 || (d->numWords - 3 <= d->scrollIndent && d->activeBox >= 2)) return 0;
    if (d->activeBox < 2) {
        // The selection goes only onto a row that holds a candidate.
        if (d->scrollIndent + d->activeBox + 1 >= d->numWords) return 0;
        ++d->activeBox;
    } else {
        ++d->scrollIndent;
    }
    SD_Draw(d);
    return 1;
}

// Expects the moves to be generated already, as numWords and the first selection come from qmoves.
// With no candidates activeBox is -1, which makes SD_Draw leave out the selection mark.
void SD_Init(SD_Data* d) {
    d->frameRect = LxdSpriteRect(Spr(d, kSD_Frame));
    d->okRect = LxdSpriteRect(Spr(d, kSD_OkUp));
    d->cancelRect = LxdSpriteRect(Spr(d, kSD_CancelUp));
    d->simulateRect = LxdSpriteRect(Spr(d, kSD_SimulateUp));
    d->optionsRect = LxdSpriteRect(Spr(d, kSD_Options));
    d->scrollUpRect = LxdSpriteRect(Spr(d, kSD_ScrollUpUp));
    d->scrollDownRect = LxdSpriteRect(Spr(d, kSD_ScrollDownUp));
    for (int32_t r = 0; r < 3; ++r) d->radioRects[r] = LxdSpriteRect(Spr(d, kSD_RowSelector + r));
    d->numWords = qmoves;
    d->scrollIndent = 0;
    d->activeBox = qmoves > 0 ? 0 : -1;
    d->isSimulating = 0;
    FillSimulationOptions();
}

void SD_Draw(SD_Data* d) {
    const SimulateOptionStruct& o = gSimulationOptions;
    SpriteBlit(&work, Spr(d, kSD_Frame));
    // The covers hide what cannot be used: Simulate and OK during a run, Cancel outside one. The
    // input code follows the same split, so the two must change together.
    if (d->isSimulating) {
        DrawOwn(Spr(d, kSD_SimulateCover));
        DrawOwn(Spr(d, kSD_OkCover));
    } else {
        DrawOwn(Spr(d, kSD_CancelCover));
    }
    char text[32];
    CoreSprite* box = Spr(d, kSD_IterationBox);
    DrawOwn(box);
    // The count of the first candidate stands for the whole run; 0 is shown when there is none.
    std::snprintf(text, sizeof text, "%d", o.qsearch_moves > 0 ? o.moves[0].iterations : 0);
    Text(text, box, 4, 2);
    if (d->activeBox >= 0) {
        const CoreSprite* at = Spr(d, kSD_RowSelector + d->activeBox);
        SpriteDrawXY(&work, Spr(d, kSD_SelectMark), at->x(), at->y());
    }
    // Each row owns three neighbouring sprites for number, word and value, so row 2 uses kSD_Cells
    // + 6 to + 8. Rows past the last candidate keep the bare face.
    for (int32_t r = 0; r < 3 && d->scrollIndent + r < o.qsearch_moves; ++r) {
        const int32_t c = d->scrollIndent + r;
        const move_struct& m = o.moves[c].move;
        CoreSprite* number = Spr(d, kSD_Cells + 3 * r);
        CoreSprite* word = Spr(d, kSD_Cells + 3 * r + 1);
        CoreSprite* value = Spr(d, kSD_Cells + 3 * r + 2);
        DrawOwn(number);
        DrawOwn(word);
        DrawOwn(value);
        std::snprintf(text, sizeof text, "%d", c);
        Text(text, number, 4, 2);
        // The word may fill its array without a terminator, so it is copied into a zeroed buffer
        // one byte longer.
        char w[sizeof m.word + 1] = {};
        std::memcpy(w, m.word, sizeof m.word);
        Text(w, word, 3, 2);
        // The three parts are summed in hundredths and rounded once: 2400 + 350 - 25 is 2725,
        // shown as "27.3".
        SD_ValueText(m.score + m.rack_leave + m.position, text);
        Text(text, value, 4, 2);
    }
    BlitToDisplay(&work, &d->frameRect, d->frameRect.left, d->frameRect.top);
}

// Does one pass of input and drawing each time the engine calls it during SimulateMoves. Esc or
// Cancel just sets UserCancel and leaves the dialog open, while scrolling works as it does outside
// a run.
void SD_DrawCallback() {
    SD_Data* d = gDataPtr;
    if (d == nullptr) return;
    SimulateOptionStruct& o = gSimulationOptions;
    DoEventLoop();
    if (gKeyPressed != 0) {
        // Any other key leaves alone a stop the engine may have asked for
        // (a sum out of range).
        if (gKeyPressed == 27) o.UserCancel = 1;
        // The key is used up here, or an Enter typed during the run could close the dialog
        // afterwards.
        gKeyPressed = 0;
        gKeyModifier = 0;
    }
    if (mouse.pressed != 0) {
        mouse.pressed = 0;
        Ppoint pt;
        GetMouseLocation(&pt);
        if (Inside(d->cancelRect, pt)) {
            if (Track(d, kSD_CancelUp, kSD_CancelDown, d->cancelRect) == 1) o.UserCancel = 1;
        } else if (Inside(d->scrollUpRect, pt)) {
            if (Track(d, kSD_ScrollUpUp, kSD_ScrollUpDown, d->scrollUpRect) == 1) SD_ScrollUp(d);
        } else if (Inside(d->scrollDownRect, pt)) {
            if (Track(d, kSD_ScrollDownUp, kSD_ScrollDownDown, d->scrollDownRect) == 1) SD_ScrollDown(d);
        }
    }
    SD_Draw(d);
}

// Starts from the full set in gTileDist and takes off each stone on the board, a blank always at
// index 26 whatever letter it shows. Tiles that are not stones are removed from the board and stay
// in the counts. The rack comes back as seven empty slots and a terminator.
void DS_Init(int32_t tileDist[27], char rack[8]) {
    for (int32_t i = 0; i < 27; ++i) tileDist[i] = gTileDist[i];
    ClearBoardTileCache();
    for (auto& column : gLexidome.board)
        for (BoardElement& square : column) {
            if (square.tile == '-') continue;
            if (!square.isStone) {
                square.tile = '-';
                square.wasABlank = 0;
                continue;
            }
            const int32_t k = square.wasABlank ? 26 : LxdTileIndex(square.tile);
            if (k >= 0) --tileDist[k];
        }
    std::memset(rack, '-', 7);
    rack[7] = '\0';
}

// DS_Init runs before the checks, so tiles that are not stones leave the board even when 7 is
// returned for a bad seat or a rack of fewer than seven tiles. Otherwise the result is that of the
// dialog.
int32_t DoSimulation(int32_t /*allowModifyBoard*/, int32_t currentPlayer) {
    int32_t tileDist[27];
    char rack[8];
    DS_Init(tileDist, rack);
    if (currentPlayer < 0 || currentPlayer > 3) return 7;
    int32_t n = 0;
    for (int32_t slot = 0; slot < 7; ++slot) {
        const char t = gLexidome.players[currentPlayer].tiles[slot];
        if (t != '-' && t != '\0') rack[n++] = t;
    }
    if (n < 7) return 7;
    // Must be set before the dialog opens, since the moves there are generated for this seat.
    gSimulationSeat = currentPlayer;
    const int32_t result = DoSimulateDialog(1, tileDist, rack);
    gSimulationSeat = -1;
    return result;
}

int32_t DoSimulateDialog(int32_t /*showWords*/, int32_t /*tileDist*/[27], char rack[8]) {
    SD_Data data = {};
    gDataPtr = &data;
    const int32_t result = LoadADialog("simulate.spr", kSD_ImageCount, &data.sprites);
    // Nothing was drawn and nothing is taken off the stack.
    if (result != 1) {
        gDataPtr = nullptr;
        return result;
    }
    // Comes before SD_Init, which reads qmoves and copies bestyet.
    generate_moves_for_seat(gSimulationSeat, 1, rack);
    LxdKeyCursorOff();
    SD_Init(&data);
    ClearLxdMessage(0);
    SD_Draw(&data);
    bool done = false;
    while (!done) {
        LxdDialogPass([](void* p) { SD_Draw(static_cast<SD_Data*>(p)); }, &data);
        if (gKeyPressed != 0) {
            switch (gKeyPressed) {
                case 13:
                case 27: done = true; break;
                case 30: SD_ScrollUp(&data); break;
                case 31: SD_ScrollDown(&data); break;
                default: break;
            }
            gKeyPressed = 0;
            gKeyModifier = 0;
        }
        // A key that ended the dialog wins over a press that arrived in the same pass.
        if (done || mouse.pressed == 0) continue;
        mouse.pressed = 0;
        Ppoint pt;
        GetMouseLocation(&pt);
        if (Inside(data.okRect, pt)) {
            if (Track(&data, kSD_OkUp, kSD_OkDown, data.okRect) == 1) done = true;
        } else if (Inside(data.simulateRect, pt)) {
            if (Track(&data, kSD_SimulateUp, kSD_SimulateDown, data.simulateRect) == 1)
                RunSimulation(&data, rack);
        } else if (Inside(data.scrollUpRect, pt)) {
            if (Track(&data, kSD_ScrollUpUp, kSD_ScrollUpDown, data.scrollUpRect) == 1)
                SD_ScrollUp(&data);
        } else if (Inside(data.scrollDownRect, pt)) {
            if (Track(&data, kSD_ScrollDownUp, kSD_ScrollDownDown, data.scrollDownRect) == 1)
                SD_ScrollDown(&data);
        } else {
            for (int32_t r = 0; r < 3; ++r) {
                // Only a row that holds a candidate can be selected.
                if (!Inside(data.radioRects[r], pt) || data.scrollIndent + r >= data.numWords) continue;
                data.activeBox = r;
                SD_Draw(&data);
                break;
            }
        }
    }
    // The sprites go first, then the board is restored under frameRect, which is still valid in
    // the local data. The keyboard cursor switched off at the start is drawn last, over the
    // restored board.
    UnloadADialog();
    gDataPtr = nullptr;
    LxdRefreshBoard(&data.frameRect, 1);
    DrawKeySprite(1);
    EraseKeySprite(0);
    return result;
}

// ---------------------------------------------------------------------------
// Board editor and rack chooser

namespace {

const char kEnterBoard[] = "Please Enter New Board Position";
const char kClearBoard[] = "Are You Sure You Want To Clear The Board (y n)";
const char kTypeRack[] = "Please Type Letters For Simulation Rack";
const char kRackFull[] = "The Rack Is Full";

// Squares laid by the editor, in order, for Backspace.
std::vector<Ppoint> gLaid;

void ShowCursor() {
    DrawKeySprite(1);
    EraseKeySprite(0);
}

// "No More Tiles Of Type: E", or "... Blank" for the blank.
void NoMoreTiles(int32_t index) {
    char text[64];
    if (index == 26)
        std::snprintf(text, sizeof text, "%s %s", "No More Tiles Of Type:", "Blank");
    else
        std::snprintf(text, sizeof text, "%s %c",
                      "No More Tiles Of Type:", static_cast<char>('A' + index));
    LxdMessage(text);
}

int32_t SquareIndex(const BoardElement& square) {
    return square.wasABlank ? 26 : LxdTileIndex(square.tile);
}

// Walks backwards, so an erase moves only entries already looked at.
void Forget(int32_t x, int32_t y) {
    for (size_t i = gLaid.size(); i-- > 0;)
        if (gLaid[i].x == x && gLaid[i].y == y) gLaid.erase(gLaid.begin() + static_cast<long>(i));
}

// Takes the stone off a square and gives it back to the counts.
void LiftStone(int32_t x, int32_t y, int32_t tileDist[27]) {
    BoardElement& square = gLexidome.board[x][y];
    // Has to be read before the square is cleared, as the index depends on its letter and its
    // blank mark.
    const int32_t k = SquareIndex(square);
    if (k >= 0) ++tileDist[k];
    square.tile = '-';
    square.wasABlank = 0;
    square.isStone = 0;
    // Without this, Backspace would later come back to a square that is already empty. The redraw
    // is left to the caller, so many stones can be lifted for one redraw.
    Forget(x, y);
}

// The board drawn again from the picture, after tiles were taken off it.
void RedrawBoardWithCursor() {
    ClearDisplayKeySprite();
    ClearZBuffer();
    RedrawLexidomeBoard(1);
    ShowCursor();
}

// Moves the keyboard cursor as the play screen's arrows and Space do.
void CursorKey(int8_t key) {
    CursorInfo& c = gLexidome.cursorData;
    ClearDisplayKeySprite();
    if (key == kLxdKeySpace) {
        if (CheckKeySprite()) c.down = c.down ? 0 : 1;
    } else {
        if (key == kLxdKeyLeft || key == kLxdKeyRight)
            MoveKeyTileLeftRight(key == kLxdKeyLeft, 1);
        else
            MoveKeyTileUpDown(key == kLxdKeyUp, 1);
        if (!CheckKeySprite()) FindANewKeySpitePosition();
    }
    ShowCursor();
}

// Waits for the answer to a question on the message line: 1 for y or Y.
int32_t AskYesNo() {
    // Drops the key that led to the question, which would otherwise count as its answer. A mouse
    // press or game mode 5 also ends the wait, and both mean no.
    gKeyPressed = 0;
    mouse.pressed = 0;
    while (gKeyPressed == 0 && mouse.pressed == 0 && gLexidome.gameMode != 5) {
        DoEventLoop();
        LxdIdleStep();
    }
    const int32_t yes = gKeyPressed == 'y' || gKeyPressed == 'Y' ? 1 : 0;
    gKeyPressed = 0;
    gKeyModifier = 0;
    // A press that answered the question must not go on to lift a tile or move the cursor in
    // CreateBoard's same pass.
    mouse.pressed = 0;
    return yes;
}

// One pass of the editor's and the chooser's loops up to their own work.
void EditorPass() {
    // Old input is thrown away before the events are read, so the loops act only on what arrives
    // in this pass.
    mouse.pressed = 0;
    gKeyPressed = 0;
    DoEventLoop();
    CheckLxdSpecialKey();
    LxdIdleStep();
}

// 1 Done, 0 Cancel, -1 neither, for a press at pt.
int32_t DoneOrCancel(const Ppoint& pt) {
    LexidomeGlobals& g = gLexidome;
    CoreSprite** s = g.iFaceSprites;
    // Done stands in the place of the play button and Cancel in that of shuffle. Without the four
    // images there is nothing to track, and the press alone decides.
    const bool images = s != nullptr && g.numIFaceSprites > 3;
    if (Inside(g.playRect, pt)) return !images || HandleButton(s[2], s[3], &g.playRect) == 1 ? 1 : -1;
    if (Inside(g.shuffleRect, pt))
        return !images || HandleButton(s[0], s[1], &g.shuffleRect) == 1 ? 0 : -1;
    return -1;
}

}  // namespace

// Draws into both pristine and work, so the two pictures agree about the tile. An empty square
// draws nothing, so lifting a tile needs a redraw of the board instead.
void CB_RedrawTile(int32_t boardX, int32_t boardY) {
    const BoardElement& square = gLexidome.board[boardX][boardY];
    if (square.tile == '-') return;
    const int32_t set = square.tile - 'a';
    DrawTile(&pristine, boardX, boardY, set, 0, 1, 1);
    DrawTile(&work, boardX, boardY, set, 1, 0, 1);
}

// A capital lays a blank standing for that letter: 'E' puts down 'e' but takes its tile from index
// 26. Returns 0 when the key or square does not fit and 1 when the key was dealt with, which
// includes the message that no such tile is left.
int32_t CB_PutDownKeyTile(int8_t key, int32_t tileDist[27]) {
    const CursorInfo& c = gLexidome.cursorData;
    const bool blank = key >= 'A' && key <= 'Z';
    const char letter = static_cast<char>(blank ? key - 'A' + 'a' : key);
    if (letter < 'a' || letter > 'z' || !CheckKeySprite()) return 0;
    BoardElement& square = gLexidome.board[c.keyX][c.keyY];
    if (square.tile != '-') return 0;
    const int32_t k = blank ? 26 : letter - 'a';
    if (tileDist[k] <= 0) {
        NoMoreTiles(k);
        return 1;
    }
    --tileDist[k];
    ClearDisplayKeySprite();
    const int32_t x = c.keyX, y = c.keyY;
    square.tile = letter;
    square.wasABlank = blank ? 1 : 0;
    // Marks the tile as fixed, which makes it count in DS_Init and lets CB_PickUpTile lift it.
    square.isStone = 1;
    square.rackPos = 0;
    square.tilesPlayedIndex = 0;
    CB_RedrawTile(x, y);
    gLaid.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    if (c.down)
        MoveKeyTileUpDown(0, 0);
    else
        MoveKeyTileLeftRight(0, 0);
    ShowCursor();
    // Replaces a warning left by an earlier key; the comparison avoids writing the message again
    // for each tile.
    if (std::strcmp(gLexidome.messageArea, kEnterBoard) != 0) LxdMessage(kEnterBoard);
    return 1;
}

// Lifts a stone, gives it back to the counts and puts the cursor on the freed square, so the next
// letter goes there. Squares off the board, empty ones and tiles that are not stones are ignored.
void CB_PickUpTile(int32_t boardX, int32_t boardY, int32_t tileDist[27]) {
    if (boardX < 0 || boardX > 14 || boardY < 0 || boardY > 14) return;
    const BoardElement& square = gLexidome.board[boardX][boardY];
    if (square.tile == '-' || !square.isStone) return;
    LiftStone(boardX, boardY, tileDist);
    ClearDisplayKeySprite();
    SetKeySprite(boardX, boardY, 0);
    RedrawBoardWithCursor();
}

// Takes back the newest tile that is still a stone and drops stale entries on the way. Stones from
// before CreateBoard are not in gLaid, so plain Backspace cannot reach them.
void CB_GiveBackOneTile(int32_t tileDist[27]) {
    while (!gLaid.empty()) {
        const Ppoint p = gLaid.back();
        gLaid.pop_back();
        const BoardElement& square = gLexidome.board[p.x][p.y];
        if (square.tile == '-' || !square.isStone) continue;
        gLaid.push_back(p);
        CB_PickUpTile(p.x, p.y, tileDist);
        return;
    }
}

// Clears each stone on the board, including those that stood there before the editor opened, and
// redraws once at the end.
void CB_GiveBackAllTiles(int32_t tileDist[27]) {
    for (int32_t x = 0; x < 15; ++x)
        for (int32_t y = 0; y < 15; ++y) {
            const BoardElement& square = gLexidome.board[x][y];
            if (square.tile != '-' && square.isStone) LiftStone(x, y, tileDist);
        }
    gLaid.clear();
    RedrawBoardWithCursor();
}

int32_t CB_CheckKeys(int8_t key, int32_t tileDist[27]) {
    if (gKeyModifier & 4) return 0;
    if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'))
        return CB_PutDownKeyTile(key, tileDist);
    switch (key) {
        case kLxdKeyBackspace:
            if (gKeyModifier & 1) {
                LxdMessage(kClearBoard);
                // AskYesNo clears gKeyModifier too, so the modifier has to be tested before the
                // question. The prompt returns after either answer.
                const int32_t yes = AskYesNo();
                LxdMessage(kEnterBoard);
                if (yes) CB_GiveBackAllTiles(tileDist);
            } else {
                CB_GiveBackOneTile(tileDist);
            }
            return 1;
        case kLxdKeyLeft:
        case kLxdKeyRight:
        case kLxdKeyUp:
        case kLxdKeyDown:
        case kLxdKeySpace: CursorKey(key); return 1;
        default: return 0;
    }
}

void CB_Init() {
    gLexidome.gameState = 3;
    LxdMessage(kEnterBoard);
    DrawDoneAndCancel(1);
    ClearDisplayKeySprite();
    if (!CheckKeySprite()) FindANewKeySpitePosition();
    ShowCursor();
}

// Edits the board and tileDist in place and keeps copies of both. They are restored as a pair,
// since the counts are only right for the board they belong to. Game mode 5 ends the loop with no
// answer, which is treated as Cancel.
int32_t CreateBoard(int32_t tileDist[27]) {
    LexidomeGlobals& g = gLexidome;
    const int32_t savedState = g.gameState;
    char savedMessage[sizeof g.messageArea];
    std::memcpy(savedMessage, g.messageArea, sizeof savedMessage);
    BoardElement savedBoard[15][15];
    std::memcpy(savedBoard, g.board, sizeof savedBoard);
    int32_t savedDist[27];
    std::memcpy(savedDist, tileDist, sizeof savedDist);
    gLaid.clear();
    CB_Init();
    int32_t answer = -1;
    while (answer < 0 && g.gameMode != 5) {
        EditorPass();
        if (gKeyPressed != 0) {
            if (gKeyPressed == 13)
                answer = 1;
            else if (gKeyPressed == 27)
                answer = 0;
            else
                CB_CheckKeys(gKeyPressed, tileDist);
            gKeyPressed = 0;
            gKeyModifier = 0;
        }
        if (answer >= 0 || mouse.pressed == 0) continue;
        mouse.pressed = 0;
        Ppoint pt;
        GetMouseLocation(&pt);
        answer = DoneOrCancel(pt);
        int32_t bx = -1, by = -1;
        // A press on an empty square moves the cursor there; on a filled one it lifts the tile.
        // This is tried only when neither button ended the editor.
        if (answer < 0 && GetLxdBoardPos(pt, &bx, &by)) {
            if (g.board[bx][by].tile == '-') {
                ClearDisplayKeySprite();
                SetKeySprite(bx, by, 1);
                ShowCursor();
            } else {
                CB_PickUpTile(bx, by, tileDist);
            }
        }
    }
    if (answer != 1) {
        std::memcpy(g.board, savedBoard, sizeof savedBoard);
        std::memcpy(tileDist, savedDist, sizeof savedDist);
    }
    gLaid.clear();
    g.gameState = savedState;
    std::memcpy(g.messageArea, savedMessage, sizeof savedMessage);
    LxdKeyCursorOff();
    ClearZBuffer();
    RedrawLexidomeBoard(1);
    return answer == 1 ? 1 : 0;
}

namespace {

// Tiles fill the rack from the left without gaps, so the first empty slot is both the count and
// the place for the next tile.
int32_t RackCount(const char* rack) {
    int32_t n = 0;
    while (n < 7 && rack[n] != '-' && rack[n] != '\0') ++n;
    return n;
}

// Callers empty the last filled slot first, which keeps the rack free of the gaps RackCount could
// not see past.
void GiveBackRackTile(char* rack, int32_t slot, int32_t tileDist[27]) {
    const int32_t k = LxdTileIndex(rack[slot]);
    if (k >= 0) ++tileDist[k];
    rack[slot] = '-';
}

}  // namespace

void CPR_Init(char rack[8]) {
    gLexidome.gameState = 4;
    LxdMessage(kTypeRack);
    DrawDoneAndCancel(1);
    DrawRackTiles(rack, 1);
}

// Capitals and small letters mean the same tile here, unlike in the board editor; '?' and Space
// give the blank. Returns 1 for each key it deals with, also when the rack is full or the tile has
// run out, and those two cases change neither rack nor counts.
int32_t CPR_CheckKeys(int8_t key, char rack[8], int32_t tileDist[27]) {
    if (gKeyModifier & 4) return 0;
    char tile = 0;
    if (key >= 'a' && key <= 'z') tile = static_cast<char>(key);
    if (key >= 'A' && key <= 'Z') tile = static_cast<char>(key - 'A' + 'a');
    if (key == '?' || key == kLxdKeySpace) tile = '?';
    const int32_t n = RackCount(rack);
    if (tile != 0) {
        if (n >= 7) {
            LxdMessage(kRackFull);
            return 1;
        }
        const int32_t k = LxdTileIndex(tile);
        if (tileDist[k] <= 0) {
            NoMoreTiles(k);
            return 1;
        }
        --tileDist[k];
        rack[n] = tile;
        DrawRackTiles(rack, 1);
        if (std::strcmp(gLexidome.messageArea, kTypeRack) != 0) LxdMessage(kTypeRack);
        return 1;
    }
    if (key != kLxdKeyBackspace) return 0;
    // With this modifier bit Backspace empties the whole rack, otherwise just its last tile.
    if (gKeyModifier & 1) {
        for (int32_t slot = n - 1; slot >= 0; --slot) GiveBackRackTile(rack, slot, tileDist);
    } else if (n > 0) {
        GiveBackRackTile(rack, n - 1, tileDist);
    }
    DrawRackTiles(rack, 1);
    if (std::strcmp(gLexidome.messageArea, kTypeRack) != 0) LxdMessage(kTypeRack);
    return 1;
}

// Edits the rack and tileDist in place, and puts both back unless the answer is Done. Done is
// accepted with fewer than seven tiles, so a caller that needs a full rack must check.
int32_t ChoosePlayerRack(char rack[8], int32_t tileDist[27]) {
    LexidomeGlobals& g = gLexidome;
    const int32_t savedState = g.gameState;
    char savedMessage[sizeof g.messageArea];
    std::memcpy(savedMessage, g.messageArea, sizeof savedMessage);
    char savedRack[8];
    std::memcpy(savedRack, rack, sizeof savedRack);
    int32_t savedDist[27];
    std::memcpy(savedDist, tileDist, sizeof savedDist);
    CPR_Init(rack);
    int32_t answer = -1;
    while (answer < 0 && g.gameMode != 5) {
        EditorPass();
        if (gKeyPressed != 0) {
            if (gKeyPressed == 13)
                answer = 1;
            else if (gKeyPressed == 27)
                answer = 0;
            else
                CPR_CheckKeys(gKeyPressed, rack, tileDist);
            gKeyPressed = 0;
            gKeyModifier = 0;
        }
        if (answer >= 0 || mouse.pressed == 0) continue;
        mouse.pressed = 0;
        Ppoint pt;
        GetMouseLocation(&pt);
        answer = DoneOrCancel(pt);
    }
    if (answer != 1) {
        std::memcpy(rack, savedRack, sizeof savedRack);
        std::memcpy(tileDist, savedDist, sizeof savedDist);
    }
    // Restored before the buttons are drawn, because the choice between play and shuffle or none
    // depends on the old state.
    g.gameState = savedState;
    std::memcpy(g.messageArea, savedMessage, sizeof savedMessage);
    DrawLxdMessage(nullptr, 1);
    DrawPlayerRack(g.currentPlayer, 1);
    if (g.gameState == 1 || g.gameState == 2)
        DrawPlayAndShuffle(1, 1);
    else
        DrawNoButtons(1);
    return answer == 1 ? 1 : 0;
}
