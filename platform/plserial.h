// Serial devices. The interface grows with the link layer.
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
    // Opens a device for exclusive use; a handle of 0 or more, or -1.
    virtual int Open(const std::string& device) = 0;
    virtual bool Configure(int handle, const PlSerialSettings& settings) = 0;
    virtual bool SetDtr(int handle, bool on) = 0;
    virtual bool Purge(int handle) = 0;
    virtual int32_t BytesWaiting(int handle) = 0;  // -1 on an error
    // Never waits; counts transferred or -1 on an error.
    virtual int32_t Read(int handle, void* buffer, int32_t count) = 0;
    virtual int32_t Write(int handle, const void* buffer, int32_t count) = 0;
    virtual void Close(int handle) = 0;
};
