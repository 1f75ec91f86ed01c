// Serial devices.
#pragma once

#include <cstdint>
#include <string>

struct PlSerialSettings {
    int32_t baud;
    char parity;   // 'N', 'E' or 'O'
    int dataBits;  // 7 or 8
    int stopBits;  // 10, 15 or 20: tenths of a bit
};

class PlSerial {
public:
    virtual ~PlSerial() = default;
    // Opens a port by name ("COM1" to "COM4") for exclusive use; a handle of
    // 1 or more, or -1. Handles are never given out twice, so a closed one
    // matches nothing afterwards.
    virtual int Open(const std::string& port) = 0;
    virtual bool IsOpen(int handle) = 0;
    virtual bool Configure(int handle, const PlSerialSettings& settings) = 0;
    // A device without modem lines (a pseudo-terminal) counts as success.
    virtual bool SetDtr(int handle, bool on) = 0;
    // Empties both queues.
    virtual bool Purge(int handle) = 0;
    // Empties the queue of what has arrived; what was written still goes out.
    virtual bool PurgeInput(int handle) = 0;
    virtual int32_t BytesWaiting(int handle) = 0;  // -1 on an error
    // Never waits: what has arrived, 0 when nothing has; -1 on an error,
    // including a far side that has gone.
    virtual int32_t Read(int handle, void* buffer, int32_t count) = 0;
    // Waits at most 300 ms per byte plus 500 ms; the count written, or -1.
    virtual int32_t Write(int handle, const void* buffer, int32_t count) = 0;
    // False when the handle was not open or closing failed.
    virtual bool Close(int handle) = 0;
};
