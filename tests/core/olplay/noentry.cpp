// A library that is not the online-play service: it lacks the entry.
#include <cstdint>

extern "C" int32_t SomethingElse(void) { return 1; }
