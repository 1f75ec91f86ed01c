// The game's fixed texts: the error boxes' lines and the names of the files
// whose absence they report.
#pragma once

#include <cstdint>

inline constexpr int32_t kLxdNumErrStrings = 20;
extern const char* const gLxdErrStrings[kLxdNumErrStrings];

// Board pictures by background (0..4), then the two closing animations of
// each background in the same order (5..14).
inline constexpr int32_t kLxdNumFileStrings = 15;
extern const char* const gLxdFileStrings[kLxdNumFileStrings];

// Start-up files in loading order, as the fatal box names them (index 10
// stands for the three entry fonts, 11 for the six player-box fonts).
inline constexpr int32_t kLxdNumFatalFileNames = 12;
extern const char* const gLxdFatalFileNames[kLxdNumFatalFileNames];
