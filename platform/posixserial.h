// Serial ports on termios devices. Each port name "COM1" to "COM4" stands
// for a device path: by default /dev/ttyS0 to /dev/ttyS3, else the setting
// LEXIDOME_COM1 to LEXIDOME_COM4 (for example LEXIDOME_COM1=/dev/ttyUSB0).
#pragma once

#include <map>
#include <string>

#include "plserial.h"

class PosixSerial : public PlSerial {
public:
    // Reads the port settings from the environment.
    PosixSerial();
    ~PosixSerial() override;

    // The device a port name stands for; empty for a name that is none.
    std::string DevicePath(const std::string& port) const;
    void SetDevicePath(const std::string& port, const std::string& path);

    int Open(const std::string& port) override;
    bool IsOpen(int handle) override;
    bool Configure(int handle, const PlSerialSettings& settings) override;
    bool SetDtr(int handle, bool on) override;
    bool Purge(int handle) override;
    bool PurgeInput(int handle) override;
    int32_t BytesWaiting(int handle) override;
    int32_t Read(int handle, void* buffer, int32_t count) override;
    int32_t Write(int handle, const void* buffer, int32_t count) override;
    bool Close(int handle) override;

private:
    int Fd(int handle) const;  // -1 when not open
    std::map<std::string, std::string> paths_;
    std::map<int, int> fds_;  // handle -> descriptor
    int next_ = 1;
};

// Sets a speed that has no termios constant (14,400 or 28,800) through the
// kernel's arbitrary-speed call; false when the device refuses or cannot
// come within 2% of it.
bool PosixSetArbitrarySpeed(int fd, int32_t baud);
