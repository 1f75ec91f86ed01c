// The game record: the whole state of the game, one instance (gLexidome) for
// the whole run, defined by the game. It begins with the part the word engine
// reads the position from at every call and writes its results back into
// (shared/lxdrecord.h, where the conventions of squares, tiles and scores
// stand); the game hands the engine that part through the engine's host.
//
// Plain data only.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "shared/lxdrecord.h"
#include "lxdsrc/lxdlink.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdtbox.h"

struct CoreSprite;
struct AFont;

// Cache of board tile images: seven entries, each a pair of records (wood,
// stone) read from "BRDTILES.SPR", which stays open for the whole run.
struct BoardTileInfo {
    int32_t brdTilesFileID;
    uint32_t tileTickCount[7];  // lxdTicks when the entry was last asked for
    int32_t tileSet[7];         // -1: entry empty
    int32_t boardX[7];
    int32_t boardY[7];
    int32_t wasABlank[7];
    CoreSprite** brdTileSet;  // 14 pointers; entry e owns 2e (wood) and 2e + 1 (stone)
    uint8_t* brdTileSprites;  // 14 records of 1152 bytes, back to back
};

// The keyboard cursor, the carried-tile images and the cancel images, all
// from "CURTILES.SPR", which stays open for the whole run.
struct CursorInfo {
    int32_t fileID;        // sprite file id
    uint32_t* offsetList;  // the file's index, in sprite memory
    int32_t keyX, keyY;    // the cursor's square; -1, -1 when there is none
    int32_t down;          // 1 pointing down, 0 across
    int32_t oldKeyX, oldKeyY;
    int32_t keySpriteSet;   // cursor image loaded in keySprite, -1 none
    CoreSprite* keySprite;  // room for 2304 bytes
    uint8_t* keySpriteSaveArea;
    int32_t cursorSet;  // carried-tile set loaded, 45 none
    CoreSprite* cursorSprites[46];
    uint8_t* cursorSpriteArea;  // 32,784 bytes for one carried-tile set
    CoreSprite* cancelSprites[34];
    uint8_t* spriteSaveArea;  // 2304 bytes shared by carried and cancel images
};

// The arrival flash of a tile on the rack ("NOVA.SPR", kept open).
struct RackNovaInfo {
    int32_t fileID;
    int32_t tileSet;  // frames loaded for this tile set and slot, -1 none
    int32_t rackPos;
    int32_t frame;
    int32_t animating;
    int32_t speed;
    int32_t numBackLog;
    int32_t backLogTileSet[7];
    int32_t backLogPos[7];
    uint32_t* offsetList;
    CoreSprite** sprites;  // 10 pointers, then room for the 10 frames
};

// Flashes over the squares of the tiles just played ("FLASH.SPR", kept open).
struct FlashInfo {
    int32_t fileID;
    int32_t numFlashes;  // 0..7
    int32_t flashX[7];
    int32_t flashY[7];
    uint32_t* offsetList;
    uint8_t* spriteAreas[7];  // 8,096 bytes each
    CoreSprite* sprites[7][10];
};

// One palette entry ramped towards a colour and back (the lightning of a
// play's flash). palette is a working copy of gamepalette; entry points at
// the ramped entry in it.
struct LightningInfo {
    int32_t whichEntry;
    int32_t numSteps;
    int32_t rampCount;   // steps done
    int32_t delta;       // change of the ramped component per step
    rgbquad baseColors;  // the entry in gamepalette at the start
    rgbquad rampTo;      // the target: only the ramped component differs
    rgbquad* entry;
    CorePal palette;
};

struct MorphTilesInfo {
    int32_t numTilesToMorph;  // tiles of the move lists to flash
    CoreSprite* sprites[7];
};

// The communication progress box.
struct LxdComDialog {
    int32_t hideActive;
    int32_t abortActive;
    int32_t okActive;
    int32_t blink;
    int32_t showTopMessage;
    int32_t inWaitComDialog;
    int32_t sendMessageDrewDialog;
    uint32_t lastTime;
    Rect frameRect;
    Rect okRect;
    Rect abortRect;
    Rect hideRect;
    char upperMessage[65];
    char lowerMessage[65];
};

// One seat of the new-game set-up (kept in the options).
struct LexidomePlayerInfo {
    int8_t playerType;      // 0 no player, 1 human, 2 computer
    int8_t playerLocation;  // human: 0 this computer, 1 modem or cable, 2 IPX, 3 TCP/IP
    int8_t playerLevel;     // computer: 0..3 named strengths, 4 champion (champLevel)
    int8_t champLevel;      // engine level of a champion-strength computer, 4..16
    char name[65];
    char phone[65];      // number to dial for a modem seat
    char ipAddress[65];  // address of a TCP/IP seat
};

struct LexidomeGameInfo {
    int8_t numPlayers;  // 1..4
    LexidomePlayerInfo players[4];
};

// The network chat box. Its two text boxes (inText over inComming, outText
// over outGoing) join the record with the text boxes.
struct LxdChatBox {
    int32_t showing;             // 1 while on screen
    int32_t justSentMessage;     // 1: the next key first empties the outgoing text
    int32_t whoSentLastMessage;  // seat of the last incoming message; -1 host or relay
    Rect frameRect;
    Rect inRect;
    Rect outRect;
    Rect sendRect;
    Rect closeRect;
    char inComming[64];  // last message received
    char outGoing[64];   // message being typed
    TextBox inText;
    TextBox outText;
};

struct LexidomeGlobals : LexidomeEngineRecord {
    // The rest of the game's state. Records of the tile images, effects,
    // keyboard cursor, fonts, text box, menu bar, links and spinning-tile
    // animation join with the modules that define them.

    char messageArea[128];  // the one-line message bubble above the board
    LxdChatBox chatBox;
    int32_t autoPlay;        // reserved, 0
    int32_t hasSlowCD;       // 1 when the speed test found the data drive slow
    uint32_t autoPlayDelay;  // reserved, 0

    // Clock box of the current seat.
    int32_t updatePlayerBox;      // nonzero while a game is on screen
    int32_t showUpdatePlayerBox;  // blit flag of the idle step's redraw
    int32_t playerBoxTimer;       // ticks to the next clock update, reloaded with 10
    int32_t didUpdatePlayerBox;   // 1 in the idle step that redrew the box

    // Game ticks.
    uint32_t lastLxdTime;  // millisecond time of the last tick
    uint32_t lxdTicks;
    int32_t lxdTickInc;  // 0 whenever a tick test finds less than 46 ms passed

    // 0 last game ended, 1 menu bar open, 2 playing or idle, 3 carrying or
    // drawing tiles, 4 choosing tiles to exchange, 5 quit (SetLxdGameMode).
    int32_t gameMode;
    // 0 no game, 1 running, 2 paused, 3 board editor, 4 rack chooser.
    int32_t gameState;
    Rect gameRect;  // 0, 0, 640, 480

    // Perspective grid of the board and the rack.
    Rect gridRect;
    int32_t gridApproxWidth;
    int32_t gridApproxHeight;
    Ppoint gridH[16];
    Ppoint gridVTop[16];
    Ppoint gridVBottom[16];
    Rect rackRect;          // spans the seven rack slots
    Rect rackPositions[7];  // one per rack slot

    Rect menuBarRect;        // top area that opens the menu bar
    Rect playRect;           // Play (also Done and Auto-pick)
    Rect shuffleRect;        // Shuffle (also Take back and Cancel)
    Rect playerBoxRects[4];  // one per seat's player box

    // The bag: the undrawn tiles are always the last numTilesLeft letters of
    // tiles, and tilesPtr = tiles + 100 - numTilesLeft is the next to draw.
    char tiles[101];
    char* tilesPtr;

    int32_t numPlayerBoxesToUpdate;  // player boxes the full redraws draw
    int32_t nextPlayer;              // seat after the turn a network update reports

    // Network seats.
    int32_t hostPlayer;            // host: its own seat, -1 before set-up chooses it
    int32_t remotePlayer;          // joiner: its own seat; -1 on the host
    int32_t remotePlayerBailed;    // seat that ended the game or left; -1 none
    int32_t remotePlayerWantsOut;  // nonzero when a seat asked to leave
    int32_t isHost;                // 1 on the computer that runs the game
    int32_t hasConnections;        // nonzero while remote seats are connected
    int32_t checkConnections;      // nonzero while the idle step polls remote links
    int32_t numNetworkPlayers;
    int32_t currentNetworkConnection;
    int32_t numInternetPlayers;
    int32_t currentInternetConnection;

    // Game end.
    int32_t scoreMadeThisTurn;  // 1 once a seat scored in the current cycle
    int32_t turnsWithNoScore;   // completed cycles without a score; 3 ends the game
    int32_t showWinnerDialog;   // 1 when the game ended normally

    int32_t pomtusKey;       // while nonzero, the study guides stay open in network games
    int32_t enablePKey;      // while set, Ctrl+Shift+K toggles pomtusKey
    int32_t startMultiGame;  // 1 when the command line asked to host or join
    int32_t multiIsHost;     // 1 host, 0 join

    int32_t tilesPlayedThisTurn;  // tiles of the last committed move
    int32_t lastTilesPlayed;      // the last committed move's tiles and squares
    int32_t lastTilesPlayedX[7];
    int32_t lastTilesPlayedY[7];

    // The spinning bag around the board: left, top and right strips.
    Rect spinTileRects[3];
    int32_t spinTileSlowRate;
    int32_t spinTileSpinning;
    int32_t spinTileNovaing;
    int32_t spinTileShow;  // nonzero while the idle step draws it

    // Depth buffer of the 640 x 480 game area.
    int32_t zRowBytes;
    uint8_t* zBuffer;

    TextBoxData textBox;  // the text box that receives the keys

    // Image sets and fonts in the core's sprite memory, loaded at start-up.
    BoardTileInfo brdTiles;
    MorphTilesInfo morphTiles;
    RackNovaInfo rackNova;
    CursorInfo cursorData;
    FlashInfo flashData;
    LightningInfo lightningData;
    CoreSprite** rackSprites;      // RACK.SPR images 0..26
    CoreSprite** hiliteSprites;    // HILITE.SPR
    CoreSprite** iFaceSprites;     // IFACEPC.SPR
    CoreSprite** menuFontSprites;  // MENUFONT.SPR images 0..185
    int32_t numIFaceSprites;       // images of iFaceSprites
    int32_t numHiliteSprites;
    AFont* pBoxFont14;
    AFont* pBoxFont12;
    AFont* pBoxFont10;
    AFont* pBoxDimFont14;
    AFont* pBoxDimFont12;
    AFont* pBoxDimFont10;
    AFont* text1Entry12;
    AFont* text2Entry12;
    AFont* text3Entry12;

    LxdComDialog comDialog;
    // One link and one message channel per seat; channel i uses link i.
    CoreLink playerLinks[4];
    LxdComLink comLinks[4];
    MenuBar menuBar;
};

extern LexidomeGlobals gLexidome;
