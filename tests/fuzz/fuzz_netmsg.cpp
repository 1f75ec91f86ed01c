// Fuzz target: the payloads of the network game's messages. The first byte
// of the input chooses the message type and the seats in the game; the rest
// is the payload after the tag. A payload a reader takes is written back
// and read again to the same message, within the longest body a frame
// carries.
#include <cstdint>
#include <string>

#include "fuzzwire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int32_t type = data[0] % kLxdMessageTypes;
    const int32_t seats = data[0] / kLxdMessageTypes % 4 + 1;
    const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    FuzzPayload(type, payload.c_str(), seats);
    return 0;
}
