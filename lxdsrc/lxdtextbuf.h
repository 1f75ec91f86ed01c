// The large text buffer that the definitions dialog, the word lister and the
// game recap fill in turn (never two at the same time).
#pragma once

#include <cstdint>

constexpr int32_t kLargeTextBufferSize = 32768;

extern char gLargeTextBuffer[kLargeTextBufferSize];
