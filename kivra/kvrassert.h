// The engine's internal checks. A failed check shows the stop text
//   "Assertion failed: <expr>, file KIVRA\<MODULE>, line <n>"
// then "Abnormal program termination", and ends the program with exit code 3,
// saving nothing. Each engine source file names its module once:
//   #define KIVRA_MODULE "KVRGLUE"
#pragma once

// Shows one line of the stop text. The game points this at its message box;
// while it is null the text goes to stderr.
extern void (*kivraStopBox)(const char* text);

[[noreturn]] void kivra_assert_failed(const char* expr, const char* module, int line);

#define KIVRA_ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : kivra_assert_failed(#expr, KIVRA_MODULE, __LINE__))
