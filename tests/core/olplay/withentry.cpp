// A stand-in for the online-play service's library: its entry answers 7.
#include <cstdint>

extern "C" int32_t PlayOnlineNow(void) { return 7; }
