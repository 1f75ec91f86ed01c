// Fuzz target: the bytes a network peer sends. The first byte of the input
// sets the size of the reads they arrive in; the rest is fed into a
// channel's buffer read by read, every frame the buffer gives is checked,
// and its payload goes to the reader of its tag. The buffer must stay within
// its size and terminated, frames must be whole, and every payload a reader
// takes must be written back and read again to the same message.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzzwire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t chunk = data[0] % 64 + 1;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    size -= 1;
    char buffer[kLxdComBufferSize + 1] = {};
    int32_t length = 0;
    for (size_t at = 0; at < size; at += chunk) {
        const int32_t count = static_cast<int32_t>(size - at < chunk ? size - at : chunk);
        LxdWire_Append(buffer, &length, bytes + at, count);
        if (length < 0 || length > kLxdComBufferSize || buffer[length] != '\0') std::abort();
        for (;;) {
            int32_t junk = 0;
            const int32_t n = LxdWire_FindFrame(buffer, &length, &junk);
            if (length < 0 || length > kLxdComBufferSize || buffer[length] != '\0') std::abort();
            if (n == 0) break;
            if (n > length || n < 12 || std::strncmp(buffer, kLxdStartMarker, 6) != 0 ||
                std::strncmp(buffer + n - 6, kLxdEndMarker, 6) != 0)
                std::abort();
            char frame[kLxdComBufferSize + 1];
            LxdWire_TakeFrame(buffer, &length, n, frame);
            int32_t type = kMessageNone;
            char* payload = nullptr;
            if (LxdWire_CheckFrame(frame, n, &type, &payload) != kLxdComOk) {
                if (type != kMessageNone) std::abort();
                continue;
            }
            if (type < 0 || type >= kLxdMessageTypes || payload == nullptr) std::abort();
            FuzzPayload(type, payload);
        }
    }
    return 0;
}
