// The position format of the command-line views of the engine, read from
// standard input: 15 lines of 15 characters ('.' empty, a-z a tile, A-Z a
// blank standing for that letter; line 1 is board row 1), then one line with
// the rack (a-z and '?', at most 7 tiles, at most two blanks), and nothing
// after it. Bad input ends the program with one line on stderr and exit
// code 2.
#pragma once

#include <string>

#include "kivra/lexidome.h"
#include "tools/engine/gamerecord.h"

// Ends the program: "<program>: line <line>: <what>", exit code 2.
[[noreturn]] void FailInput(const char* program, int line, const std::string& what);

// Reads the position into the game record: the board as committed tiles, the
// tile set, seat 0 holding the rack and to move, one seat. Returns the rack.
std::string ReadPosition(const char* program);

// The tiles of the set that neither the board nor `rack` holds, counted by
// tile; a count below 0 means the board and the rack hold more of that tile
// than the set.
void CountUnseenTiles(const std::string& rack, int counts[128]);

// m's whole word with every blank in upper case: the blanks already on the
// board, and those the scorer puts among m's new tiles from pro_rack.
std::string MoveWordWithBlanks(const move_struct& m);
