// The hand-over to the outside online-play service: a library loaded by
// name for the length of one call, and its entry point "PlayOnlineNow".
#pragma once

#include <cstdint>

extern void* hOnlineLib;
extern int32_t (*PlayOnlineNowInDLL)();

// Loads the library, calls its entry and frees it again: the entry's result
// (nonzero: the program is to end), or 0 with a warning box when the library
// or its entry is missing.
int32_t PlayOnlineNow();
int32_t LoadOnlineDll();
int32_t PlayOnlineNowGetProcAddress();
