// Start-up steps around the asset loading: the data-drive speed test
// ("lxdcfg.dat"), the command line (host or join a network game at once) and
// the opening pictures and animations, shorter on a slow drive.
#pragma once

#include <cstdint>

// The game's copy of the command line.
extern char gLxdCommandLine[1024];

void TimeLxdCD();
void CheckCommandLine();
// text: what follows the two-character switch.
void CheckCommandHost(const char* text);
void CheckCommandJoin(const char* text);
void DoLxdOpening();
void FinishLxdOpening();

// Test helpers the game never calls: 40 shuffled full bags into
// "demotile.txt"; the board with a stone 'a' on every square.
void WriteTileOrders();
void DrawAllTiles();

// What the opening and the speed test do to the screen, the sound and the
// clock. Each starts as the real call; tests put recorders in.
struct LxdOpeningServices {
    // A picture into the work port (where as the data-file search takes
    // it); 1 when the file was found.
    int32_t (*LoadPicture)(const char* fileName, int32_t where);
    // 1 when the animation was found (a broken one also counts as found).
    int32_t (*PlayFlic)(const char* fileName, int32_t where);
    void (*ShowPicture)();  // the whole game area of the work port to the screen
    void (*FadeOut)();
    void (*FadeIn)();
    void (*PlaySound)(int32_t id);
    void (*Wait)(uint32_t ticks);  // neither a key nor a press ends it
    void (*Note)();                // the box saying the speed test runs once
};
extern LxdOpeningServices gLxdOpening;
// The real calls gLxdOpening starts with.
LxdOpeningServices LxdRealOpening();

// Puts the four start-up steps into the game's hooks.
void InstallLxdOpening();
