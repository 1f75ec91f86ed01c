// The game's tools: error boxes, the data-file search and its wrappers, the
// start-up and on-demand image loaders, fonts, and the memory blocks of the
// word engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lxdsrc/public.h"

struct Port;

// ---------------------------------------------------------------------------
// Error boxes. Both act only when result is 0.

// Kinds of the fatal box: 0 a start-up file is missing (error names it by
// its loading index), 1 the word engine could not start, 2 the sound could
// not start.
void LxdError_Fatal(int32_t result, int32_t errorType, int32_t error);
// Kinds of the non-fatal box: 0 the speed-test note (error 0), 1 a file
// could not be written, 2 a file was refused when read, in whole or in part
// (it is kept as "<name>.bad" at the next save; error: 0 options, 1 saved
// games, 2 high scores).
void LxdError_NonFatal(int32_t result, int32_t errorType, int32_t error);
// The fatal box of kind 0 for a start-up file known by name (the board
// picture of the chosen background).
void LxdError_FatalFile(int32_t result, const char* fileName);
// A line that says more than the box can (which word graph is missing): it
// goes to standard error with the next box's text, then is forgotten.
void LxdErrorDetail(const std::string& text);
[[noreturn]] void DoFatalErrDialog(const char* str1, const char* str2, const char* str3,
                                   const char* str4);
void DoNonFatalErrDialog(const char* str1, const char* str2, const char* str3, const char* str4);
// The non-fatal box for a dialog whose sprite file could not be opened, or
// holds fewer images than the dialog uses: it names the file.
void LxdError_Dialog(const char* dialogFile);
// The four lines each box shows.
void LxdFatalErrorLines(int32_t errorType, int32_t error, std::string lines[4]);
void LxdNonFatalErrorLines(int32_t errorType, int32_t error, std::string lines[4]);
// The text of a box: the four lines joined by CR LF.
std::string LxdErrorBoxText(const std::string lines[4]);

// ---------------------------------------------------------------------------
// Data-file search. where: 0 working directory, then the data drive; 1 the
// working directory only; 2 the data drive only. The path found is copied
// into pathName, which holds kLxdPathSize bytes.

inline constexpr int32_t kLxdPathSize = 256;

void RemapFileExtension(char* ext);
int32_t GetLxdWDPath(const char* fileName, char* pathName);
int32_t GetLxdCDPath(const char* fileName, char* pathName);
int32_t GetLxdFilePath(const char* fileName, char* pathName, int32_t where);
int32_t OpenLxdFile(const char* fileName, int32_t* fileHandle, int32_t perms, int32_t where);
int32_t OpenLxdSprFile(const char* fileName, int32_t* spriteFileID, int32_t* numSprites, int32_t where);
int32_t LoadLxdPCX(const char* fileName, Port* port, uint8_t* buffer, int32_t where);
int32_t PlayLxdFlic(const char* fileName, int32_t where);

// ---------------------------------------------------------------------------
// Start-up loaders: 1 on success, else the failing call's result (0 when the
// file is missing). Each appends its set to the sprite memory.

int32_t LoadTileFile();
int32_t LoadIFaceSprites();
int32_t LoadRackTiles();
int32_t LoadCursorTiles();
int32_t LoadHiliteTiles();
int32_t LoadMenuFonts();
int32_t LoadRackNovaFile();
int32_t LoadFlashFile();
int32_t LoadTextEntryFonts();
int32_t LoadPBoxFonts();

// The board picture of the background option into pristine and work; the
// first picture (BOARD.PCX) when that one cannot be found.
int32_t LoadLexidomeBoard();

// On-demand loaders.
int32_t LoadACursorTile(int32_t tileSet);
int32_t LoadAKeySprite();
int32_t LoadFlashes();

// Sizes of the areas the loaders lay out.
inline constexpr int32_t kLxdBrdTileRecordSize = 1152;
inline constexpr int32_t kLxdBrdTileRecords = 24300;
inline constexpr int32_t kLxdCursorSaveSize = 2304;
inline constexpr int32_t kLxdCursorSetSize = 32784;
inline constexpr int32_t kLxdRackNovaSize = 41000;
inline constexpr int32_t kLxdFlashAreaSize = 8096;

// ---------------------------------------------------------------------------
// Fonts

struct AFont {
    int32_t xSpacing;          // extra pixels after every glyph drawn
    CoreSprite** fontSprites;  // right behind the record; null without glyphs
    int32_t spriteIDs[128];    // glyph index per character code, -1 none
};

// Largest font description read.
inline constexpr int32_t kLxdMaxFontFileSize = 4096;

// Loads a font at `font`, which has capacity bytes of room; its glyphs follow
// the record. 1 on success; *bytesUsed receives the memory taken.
int32_t LoadLxdFont(const char* fileName, AFont* font, int32_t* bytesUsed, int32_t xSpacing,
                    int32_t capacity);
// Parses a description: the glyph sprite file's name, every spriteIDs entry
// as a sprite number (-1 none), and the count of pointers to reserve.
// 0 when the text is empty or too long.
int32_t LxdParseFontText(const char* text, int32_t size, char* spriteFile, size_t spriteFileSize,
                         int32_t spriteIDs[128], int32_t* count);
// The characters the game draws with its fonts: letters, digits, the blank
// and the marks a player may type into a name or a chat line (every message
// of the game keeps to them).
inline constexpr char kLxdDrawnMarks[] = "?.,!@#$%^&*()-=_+\\/;: '\"";
// 1 when the font has a glyph for every character the game draws.
int32_t LxdFontCoversGameText(const AFont* font);
void DrawFontString(AFont* font, const char* str, int32_t x, int32_t y);
void DrawFontStringN(AFont* font, const char* str, int32_t numChars, int32_t x, int32_t y);
int32_t FontHeight(AFont* font);
int32_t FontStringWidth(AFont* font, const char* str);
int32_t FontStringNWidth(AFont* font, const char* str, int32_t numChars);
void DrawMenuString(const char* menuStr, int32_t x, int32_t y, int32_t hilite);
int32_t MenuStringSize(const char* menuStr);

// ---------------------------------------------------------------------------
// Memory blocks of the word engine (its word graphs).

void* GetLxdMem(int32_t size);
void FreeLxdMem(void* block);
