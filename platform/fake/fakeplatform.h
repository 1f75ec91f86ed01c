// Fakes of every platform service for tests: scripted events, an injectable
// clock, recorded message boxes, a recorded screen and in-memory files.
// FakePlatform installs them all into gPlatform for its lifetime.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform.h"

// Calls that the program's order depends on, recorded by every fake in one
// list ("screen.Close", "audio.StopWaves", "system.Exit 0", ...).
using FakeLog = std::vector<std::string>;

// What FakeSystem::Exit throws instead of ending the process.
struct FakeExit {
    int code;
};

class FakeScreen : public PlScreen {
public:
    explicit FakeScreen(FakeLog* log) : log_(log) {}
    PlDisplayCaps caps = {8, 1, 640, 480};
    bool failOpen = false;
    std::string title;
    int presents = 0;
    // The screen palette at every present.
    std::vector<std::array<PlColor, 256>> presentedPalettes;

    PlDisplayCaps QueryDisplay() override { return caps; }
    bool Open(int width, int height, const char* title) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    uint8_t* Frame() override { return open_ ? frame_.data() : nullptr; }
    int Pitch() const override { return width_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPalette(int first, int count, const PlColor* colors) override;
    PlColor PaletteEntry(int index) const override;
    void Invalidate() override { dirty_ = true; }
    void Present() override;
    void PresentIfDirty() override;
    bool dirty() const { return dirty_; }

private:
    FakeLog* log_;
    bool open_ = false;
    bool dirty_ = false;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> frame_;
    std::array<PlColor, 256> palette_{};
};

class FakeClock;

class FakeEvents : public PlEvents {
public:
    std::deque<PlEvent> queue;
    int polls = 0;
    bool Poll(PlEvent* ev) override;
    bool Wait(PlEvent* ev, int timeoutMs) override;
    // Counts the sleeps an empty queue was asked for and their lengths; with
    // `sleepClock` set, that clock moves on by each sleep.
    bool WaitPending(int timeoutMs, bool wakeForTimer) override;
    int idleWaits = 0;
    int64_t idleWaitMs = 0;
    int lastWaitMs = -1;
    bool lastWaitForTimer = false;
    FakeClock* sleepClock = nullptr;
    void Push(const PlEvent& ev) override { queue.push_back(ev); }
    void FlushMouse() override;
    bool PollWindow(PlEvent* ev) override;
    int windowPolls = 0;
};

class FakeWindow : public PlWindow {
public:
    explicit FakeWindow(FakeLog* log) : log_(log) {}
    int16_t mouseX = 0, mouseY = 0;
    bool focus = true;
    bool cursorShown = true;
    PlCursor cursor = PlCursor::Arrow;
    void Show() override { log_->push_back("window.Show"); }
    void Center() override { log_->push_back("window.Center"); }
    void Minimize() override { log_->push_back("window.Minimize"); }
    void Restore() override { log_->push_back("window.Restore"); }
    void Raise() override { log_->push_back("window.Raise"); }
    bool HasFocus() override { return focus; }
    void SetCursor(PlCursor c) override { cursor = c; }
    void ShowCursor(bool show) override;
    void ReleaseCapture() override { log_->push_back("window.ReleaseCapture"); }
    void GetMouse(int16_t* x, int16_t* y) override {
        *x = mouseX;
        *y = mouseY;
    }

private:
    FakeLog* log_;
};

class FakeClock : public PlClock {
public:
    uint32_t now = 123456789;  // far from 0, as the real clock
    uint32_t step = 0;         // added after every reading
    uint64_t slept = 0;
    int sleeps = 0;
    uint32_t Milliseconds() override;
    void Sleep(uint32_t ms) override;
};

struct FakeBox {
    std::string title;
    std::string text;
    PlIcon icon;
    PlButtons buttons;
};

class FakeMessageBox : public PlMessageBox {
public:
    explicit FakeMessageBox(FakeLog* log) : log_(log) {}
    std::vector<FakeBox> boxes;
    PlAnswer answer = PlAnswer::Ok;
    PlAnswer Show(const char* title, const char* text, PlIcon icon,
                  PlButtons buttons = PlButtons::Ok) override;

private:
    FakeLog* log_;
};

// In-memory files. Paths are compared without regard to case and with
// either separator; a path with a drive letter exists only while that
// drive has a root.
class FakeFiles : public PlFiles {
public:
    // Adds or replaces a file.
    void Put(const std::string& gamePath, const std::string& contents);
    bool Has(const std::string& gamePath) const;
    std::string Get(const std::string& gamePath) const;
    // Reads and writes on files whose name holds this text fail.
    std::string failIoFor;
    int openCount() const { return static_cast<int>(open_.size()); }

    int Open(const std::string& gamePath, PlOpenMode mode) override;
    int64_t Read(int handle, void* buffer, int64_t count) override;
    int64_t Write(int handle, const void* buffer, int64_t count) override;
    int64_t Seek(int handle, int64_t offset, PlSeek origin) override;
    void Close(int handle) override;
    void SetDriveRoot(char letter, const std::string& root) override;
    std::string DriveRoot(char letter) const override;
    std::string Resolve(const std::string& gamePath) const override;
    // Renames onto a file whose name holds this text fail.
    std::string failRenameFor;
    bool Rename(const std::string& fromGamePath, const std::string& toGamePath) override;
    bool Remove(const std::string& gamePath) override;
    // Locks other processes hold; `locked` is the file this one holds.
    std::vector<std::string> heldElsewhere;
    std::string locked;
    bool Lock(const std::string& gamePath) override;
    void Unlock() override { locked.clear(); }

private:
    struct OpenFile {
        std::string key;
        int64_t pos;
        bool write;
    };
    std::map<std::string, std::string> files_;
    std::map<int, OpenFile> open_;
    std::map<char, std::string> roots_;
    int next_ = 3;
};

class FakeSystem : public PlSystem {
public:
    explicit FakeSystem(FakeLog* log) : log_(log) {}
    [[noreturn]] void Exit(int code) override;
    bool terminationRequested = false;
    bool TerminationRequested() override { return terminationRequested; }

private:
    FakeLog* log_;
};

// One effects channel and one song "device". Every call that changes what
// plays is logged ("audio.PlayWave path", "audio.OpenMusic path",
// "audio.PlayMusic 3", "audio.StopMusic", ...); the fail switches refuse one
// step each.
class FakeAudio : public PlAudio {
public:
    explicit FakeAudio(FakeLog* log) : log_(log) {}
    bool available = true;
    bool failOpen = false, failPort = false, failMapper = false, failPlay = false;
    bool wavePlaying = false;         // what WavePlaying answers
    std::vector<std::string> played;  // wave paths that started
    bool songOpen = false;
    std::string songPath;        // the open song's file
    int32_t songGeneration = 0;  // given to the last PlayMusic
    int opens = 0, closes = 0;

    bool Available() override { return available; }
    bool PlayWave(const std::string& path, bool async) override;
    bool WavePlaying() override { return wavePlaying; }
    void StopWaves() override { log_->push_back("audio.StopWaves"); }
    bool OpenMusic(const std::string& path) override;
    bool QueryMusicPort() override { return songOpen && !failPort; }
    bool UseMusicMapper() override { return songOpen && !failMapper; }
    bool PlayMusic(int32_t generation) override;
    void StopMusic() override { log_->push_back("audio.StopMusic"); }
    void CloseMusic() override;
    void PauseMusic() override { log_->push_back("audio.PauseMusic"); }
    void ResumeMusic() override { log_->push_back("audio.ResumeMusic"); }

private:
    FakeLog* log_;
};

// Serial devices by port name ("COM1"): bytes put into `input` are read by
// the program; what it writes collects in `output`. Handles start at 1 and
// are never given out twice.
class FakeSerial : public PlSerial {
public:
    struct Device {
        std::string input;
        std::string output;
        bool dtr = false;
        bool open = false;
        PlSerialSettings settings{};
        // Calls on the device that fail.
        bool failConfigure = false;
        bool failDtr = false;
        bool failRead = false;
        bool failWrite = false;
        bool failClose = false;
    };
    std::map<std::string, Device> devices;  // only these can be opened

    int Open(const std::string& device) override;
    bool IsOpen(int handle) override { return Get(handle) != nullptr; }
    bool Configure(int handle, const PlSerialSettings& settings) override;
    bool SetDtr(int handle, bool on) override;
    bool Purge(int handle) override;
    bool PurgeInput(int handle) override { return Purge(handle); }
    int32_t BytesWaiting(int handle) override;
    int32_t Read(int handle, void* buffer, int32_t count) override;
    int32_t Write(int handle, const void* buffer, int32_t count) override;
    bool Close(int handle) override;

private:
    Device* Get(int handle);
    std::map<int, std::string> handles_;
    int next_ = 1;
};

// Sockets on one pretend machine at 127.0.0.1: streams connect to the
// listener on their port and datagrams broadcast to every socket bound to
// theirs. Handles start at 1 and are never given out twice.
class FakeSockets : public PlSockets {
public:
    static constexpr uint32_t kAddress = 0x7F000001u;
    // Calls that fail (with the error number `failError`), by name:
    // "OpenStream", "OpenDatagram", "Bind", "Listen", "Accept", "Connect",
    // "BytesWaiting", "Send", "Recv", "Broadcast", "RecvFrom".
    std::map<std::string, bool> fail;
    int32_t failError = 5;
    // Every broadcast sent: port and text.
    std::vector<std::pair<uint16_t, std::string>> broadcasts;
    int openCount() const { return static_cast<int>(socks_.size()); }
    // Delivers a datagram to the sockets bound to port as if another
    // machine at `from` had broadcast it.
    void Deliver(uint16_t port, const std::string& data, uint32_t from);

    int OpenStream() override;
    int OpenDatagram() override;
    PlSockResult Bind(int sock, uint16_t port) override;
    PlSockResult Listen(int sock, int backlog) override;
    PlSockResult Accept(int sock, int* accepted) override;
    bool ParseAddress(const std::string& text, uint32_t* address) override;
    PlSockResult Connect(int sock, uint32_t address, uint16_t port) override;
    PlSockResult BytesWaiting(int sock, int32_t* count) override;
    PlSockResult Send(int sock, const void* data, int32_t count, int32_t* sent) override;
    PlSockResult Recv(int sock, void* data, int32_t count, int32_t* received) override;
    PlSockResult Broadcast(int sock, const void* data, int32_t count, uint16_t port) override;
    PlSockResult RecvFrom(int sock, void* data, int32_t count, int32_t* received,
                          uint32_t* fromAddress) override;
    bool Close(int sock) override;
    int32_t LastError() override { return lastError_; }

private:
    struct Sock {
        bool stream = true;
        uint16_t port = 0;  // bound port, 0 none
        bool listening = false;
        std::deque<int> pending;  // listener: connections not accepted yet
        int peer = 0;             // stream: the other end, 0 none
        bool connecting = false;  // connect was asked and reported in progress
        bool connected = false;
        bool peerClosed = false;
        std::string inbox;                                       // stream bytes
        std::deque<std::pair<std::string, uint32_t>> datagrams;  // with sender
    };
    Sock* Get(int sock);
    bool Failing(const char* call);
    std::map<int, Sock> socks_;
    int next_ = 1;
    int32_t lastError_ = 0;
};

class FakeDynLib : public PlDynLib {
public:
    std::map<std::string, std::map<std::string, void*>> libs;
    std::string onlineLibrary = "libolplay.so";
    std::vector<std::string> loaded, unloaded;
    void* Load(const std::string& name) override;
    void* Symbol(void* lib, const std::string& name) override;
    void Unload(void* lib) override;
    std::string OnlineLibrary() override { return onlineLibrary; }
};

// Every fake, installed into gPlatform while it lives.
class FakePlatform {
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakeLog log;
    FakeScreen screen{&log};
    FakeEvents events;
    FakeWindow window{&log};
    FakeClock clock;
    FakeMessageBox msgbox{&log};
    FakeFiles files;
    FakeSystem system{&log};
    FakeAudio audio{&log};
    FakeSerial serial;
    FakeSockets sockets;
    FakeDynLib dynlib;

private:
    Platform saved_;
};
