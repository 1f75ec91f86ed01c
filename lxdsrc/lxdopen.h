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
