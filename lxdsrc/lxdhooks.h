// Calls from the game record's modules into modules of the game that are
// installed later: the spinning bag, the play-screen drawing, the sound
// effects, the game clock and the error boxes. Each hook stays null until its
// module sets it, and a null hook is skipped, except the non-fatal error,
// which reports on stderr until the error boxes take it over.
#pragma once

#include <cstdint>

#include "core/coredefs.h"

// Spinning bag: retire a tile (-1 lets the bag choose), wake one, deal all
// 100 in a mode, and make the number shown match numTilesLeft.
extern void (*gLxdClearSpinTile)(int32_t whichSpinTile);
extern void (*gLxdAwakenSpinTile)();
extern void (*gLxdInitSpinTiles)(int32_t how);
extern void (*gLxdCorrectSpinTiles)();

// Play screen: take the image of the tile on square (x, y) off the work port
// and redraw its neighbours; copy a rectangle of the work port to the screen;
// redraw the current rack with the Play and Shuffle buttons; empty the
// board-tile cache; clear the depth buffer.
extern void (*gLxdRemoveBoardTile)(int32_t x, int32_t y);
extern void (*gLxdShowRect)(const Rect* r);
extern void (*gLxdDrawRackAndButtons)(int32_t show);
extern void (*gLxdClearBoardTileCache)();
extern void (*gLxdClearZBuffer)();

// Sound effect by number.
extern void (*gLxdPlaySound)(int32_t id);

// The data-file search: finds fileName in the places where selects and puts
// the path found into pathName (256 bytes); 1 when found. Null: the plain name
// in the working directory.
extern int32_t (*gLxdFindDataFile)(const char* fileName, char* pathName, int32_t where);

// Milliseconds since the system started; null: the core's clock.
extern uint32_t (*gLxdGetTime)();
uint32_t LxdNow();

// The non-fatal error box, called as LxdError_NonFatal is: it does nothing
// unless result is 0. Kinds used here: 1 a file could not be written, 2 a
// file (or part of it) was refused when read; error names the file: 0
// options, 1 saved games, 2 high scores. Until the error boxes install
// themselves it writes the box's lines to stderr.
extern void (*gLxdErrorNonFatal)(int32_t result, int32_t errorType, int32_t error);

// The four lines of the non-fatal box for a file that was not written
// (kind 1) or not read (kind 2).
void LxdFileErrorLines(int32_t errorType, int32_t error, char lines[4][96]);
