// Prototypes of the core's functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "coredefs.h"

// Program entry, start-up and the way out.
int WinMain(int argc, char** argv);  // the program's entry, called by main
void Game();                         // the game application, run by WinMain; each program defines it
void GameEntrance(CoreHandle instance, CoreHandle prevInstance);
[[noreturn]] void GameExit();
void SetCoreCursor(int16_t val);
int16_t DoMySetupStuff(CoreHandle instance, CoreHandle prevInstance, int16_t okToShow);
void FakeGoodbye();
void CreateGameWindow();
int16_t OpenAllPorts();
void ReleaseAllPorts();
void CenterWindow();
void SetUpMenus();
void HandleMenu(int16_t nulval, int32_t menuResult);
// The display test: null when the screen passes, else the refusal text.
// secondBuild selects the variant that takes 8 or more bits per pixel.
const char* CoreDisplayTest(int16_t bitsPerPixel, int16_t colourPlanes, bool secondBuild);
// (res - game size) / 2, truncated towards zero.
int16_t CoreClientOffset(int16_t resolution, int16_t gameSize);
void CoreCopyCommandLine(int argc, char** argv);
// Locks the working folder for this copy of the program ("lxdlock.dat"):
// false when another copy running in it holds the lock. Two copies in one
// folder would write the same option, game and score files.
bool CoreLockWorkingFolder();

// File layer.
int16_t OpenCoreFile(const char* filename, int32_t* filehandle, int32_t flags);
int16_t CloseCoreFile(int32_t filehandle);
int16_t ReadFromCoreFile(int32_t filehandle, char* whereToLoad, int32_t* amountToLoad);
int16_t WriteToCoreFile(int32_t filehandle, const char* whereToWriteFrom, int32_t* amountToWrite);
int16_t SetCoreFilePosition(int32_t filehandle, int32_t position, int32_t startingpoint);
int16_t GetCoreFilePosition(int32_t filehandle, int32_t* position);
int16_t GetCoreFileSize(int32_t filehandle, int32_t* filesize);
int16_t AdjustCoreFilename(const char* filename);
// Copies at most size - 1 characters and the zero; 0 when src did not fit.
int16_t CoreCopyString(char* dst, size_t size, const char* src);

// Rectangles and points.
void SetCoreRect(Rect* rc, int16_t l, int16_t t, int16_t r, int16_t b);
int16_t PointInRect(const Ppoint* pt, const Rect* r);
void UnionCoreRect(const Rect* r1, const Rect* r2, Rect* dstR);
void AdjustCoreRect(Rect* rc, int16_t xAdj, int16_t yAdj);
void CenterRect(const Rect* outer, Rect* inner);
int16_t CheckRectInRect(const Rect* r1, const Rect* r2);
int16_t FixRectInRect(Rect* r, const Rect* bounds, int16_t fix);
int16_t minmax(int16_t val, int16_t min, int16_t max);
int16_t addminmax(int16_t val1, int16_t val2, int16_t min, int16_t max);
int16_t subminmax(int16_t val1, int16_t val2, int16_t min, int16_t max);

// Copies, fills and pixels.
void Blit(Port* srcP, Port* dstP, const Rect* srcR, const Rect* dstR);
void TransparentBlit(Port* srcP, Port* dstP, const Rect* srcR, const Rect* dstR,
                     uint8_t transparentColor);
void BlitWH(Port* srcP, Port* dstP, int16_t w, int16_t h, int16_t xS, int16_t yS, int16_t xD,
            int16_t yD);
void CoreBlockMove(const void* src, void* dest, int32_t nbytes);
void FullToDisplay(Port* port);
void RestoreRect(const Rect* r);
void UpdateRect(const Rect* r);
void FillPort(Port* port, uint8_t color);
void FillCoreRect(Port* port, const Rect* r, uint8_t color);
void SetCorePixel(Port* port, int16_t x, int16_t y, uint8_t color);
uint8_t GetCorePixel(Port* port, int16_t x, int16_t y);
int16_t SwapColors(Port* port, const Rect* r, uint8_t from, uint8_t to);
void DrawCoreLine(Port* port, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t color);
void BlackenScreen();
void SetFont(Port* port, int16_t which);

// Time, chance, memory, mouse.
int32_t GetCoreTime();
// One pump step. When no message is waiting it first sleeps until one comes,
// the 10 ms timer's next message is due or the deadline CoreWakeAfter set
// has come, so that a loop with nothing to do takes no CPU; the clocks and
// the game's ticks keep their pace.
void DoEventLoop();
// The same step without the sleep, for work that pumps as it goes (a serial
// write byte by byte, the engine's progress callbacks).
void DoEventLoopNoWait();
// The next moment, ms from now, by which a sleeping pump must return (the
// game's next tick). A deadline that has passed is forgotten.
void CoreWakeAfter(int32_t ms);
// Keeps the window alive while the program is busy inside one long call
// (the endgame search): at most every 50 ms it repaints and follows focus
// changes and the ways out as the pump does, and presents what changed.
// Input and every other message stay queued; no game code runs.
void PumpWindowEvents();
void Delays(int16_t delayamt);
int16_t GetCoreRandom(int16_t max);
void* AllocateMemory(int32_t size);
void ReleaseMemory(void* ptr);
int32_t LoadFile(const char* name, void* buffer, int32_t offset, int32_t size);
int16_t SaveFile(const char* name, const void* data, int32_t size);
void GetMouseLocation(Ppoint* mpt);
void HideCoreCursor();
void ShowCoreCursor();
void ClearMouseEvents();
int16_t GetMouseEvent();
void ResetFocus();
void setVGA256palette();
void WaitForVBlank(int16_t n);
void FindCDROM();

// Errors.
int16_t fatalerror(int16_t kind, int16_t sub, int16_t n);
// The fatal box's text for a kind, or empty for a kind outside 0..4.
void CoreFatalErrorText(int16_t kind, int16_t sub, int16_t n, char* text, size_t size);
void SHOWERROR(const char* a, const char* b, int16_t mode);

// Data drive.
void FindCDRomFile();
void SetDirectoriesToCDRom(int16_t mask);
// Where the data folder was found, or, when no drive holds its marker file,
// where it was looked for: for the error boxes' copy on standard error.
std::string CoreDataFolderText();

// Palettes and fades.
void InitGodPalette();
void DeleteGodPalette();
// Puts the whole logical palette on the screen (entries 0 and 255 included).
void RealizeGodPalette();
void FillGodPalette(const CorePal* pal);
void AlterPalette(const CorePal* pal, int16_t startingColor, int16_t numberToDo);
void FadeIn(int16_t val);
void FadeOut(int16_t val);
void BlackenPalette();
void FadeRegistersIn(int16_t delay, uint8_t first, uint8_t last);
void FadeRegistersOut(int16_t delay, uint8_t first, uint8_t last);
