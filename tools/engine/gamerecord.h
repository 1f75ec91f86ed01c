// The game record of the programs that run the word engine without the game:
// the tools, the engine's tests and its benchmarks. The engine reads the
// record its host gives it; these programs keep the default host's and call
// it by the game's name. The game's own sources never include this header.
#pragma once

#include "kivra/kvrhost.h"

inline LexidomeEngineRecord& gLexidome = gKivraDefaultRecord;

// The full tile set, alphabetical with the two blanks last.
inline constexpr char kInitialTiles[] =
    "aaaaaaaaabbccddddeeeeeeeeeeeeffggghhiiiiiiiiijkllllmmnnnnnnooooooooppqrrrrrr"
    "ssssttttttuuuuvvwwxyyz??";
