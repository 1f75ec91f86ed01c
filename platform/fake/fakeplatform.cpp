/*
 * Runs the program's platform calls in memory: a test sets public fields such as queue, answer,
 * devices or a fail switch, the program calls the overridden methods, and the test then reads
 * counters and recorded lists. Several fakes append to one shared log through log_, so call order
 * can be checked across services. Open files and serial ports are integer handles that map to a
 * string key, so contents outlive a closed handle. FakePlatform points gPlatform at its own
 * members and puts the old value back when destroyed.
 */
#include "fakeplatform.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

bool FakeScreen::Open(int width, int height, const char* t) {
    // Logged before the failure check, so refused opens show up too.
    log_->push_back("screen.Open");
    if (failOpen) return false;
    width_ = width;
    height_ = height;
    // One byte per pixel with no row padding: 640 by 480 gives 307200 bytes. Opening again zeroes
    // the frame and may move it, so fetch Frame() afresh.
    frame_.assign(static_cast<size_t>(width) * height, 0);
    title = t;
    open_ = true;
    return true;
}

void FakeScreen::Close() {
    log_->push_back("screen.Close");
    open_ = false;
    frame_.clear();
}

void FakeScreen::SetPalette(int first, int count, const PlColor* colors) {
    for (int i = 0; i < count; ++i) {
        int index = first + i;
        // Entries out of range are skipped one by one, not the whole call: first -2 with count 4
        // stores colors[2] and colors[3] in entries 0 and 1.
        if (index >= 0 && index < 256) palette_[index] = colors[i];
    }
}

PlColor FakeScreen::PaletteEntry(int index) const {
    if (index < 0 || index > 255) return {0, 0, 0};
    return palette_[index];
}

void FakeScreen::Present() {
    ++presents;
    // Stores a copy, so later SetPalette calls leave the recorded palettes unchanged.
    presentedPalettes.push_back(palette_);
    dirty_ = false;
}

void FakeScreen::PresentIfDirty() {
    // SetPalette does not set dirty_; a palette change alone is not presented here until
    // Invalidate is called.
    if (dirty_) Present();
}

bool FakeEvents::Poll(PlEvent* ev) {
    ++polls;
    if (queue.empty()) return false;
    *ev = queue.front();
    queue.pop_front();
    return true;
}

// Ignores the timeout and returns at once. It counts as a poll, not as an idle wait.
bool FakeEvents::Wait(PlEvent* ev, int) { return Poll(ev); }

bool FakeEvents::WaitPending(int timeoutMs, bool wakeForTimer) {
    // The event stays queued; a later Poll takes it.
    if (!queue.empty()) return true;
    ++idleWaits;
    idleWaitMs += timeoutMs;
    lastWaitMs = timeoutMs;
    lastWaitForTimer = wakeForTimer;
    // Moving the clock instead of blocking lets loops that wait for a time finish. It changes now
    // directly, so the clock's slept and sleeps stay as they were.
    if (sleepClock && timeoutMs > 0) sleepClock->now += static_cast<uint32_t>(timeoutMs);
    return false;
}

bool FakeEvents::PollWindow(PlEvent* ev) {
    ++windowPolls;
    // Takes the first window event even from behind other input, which keeps its order.
    auto it = std::find_if(queue.begin(), queue.end(), PlIsWindowEvent);
    if (it == queue.end()) return false;
    *ev = *it;
    queue.erase(it);
    return true;
}

void FakeEvents::FlushMouse() {
    std::erase_if(queue, [](const PlEvent& e) {
        return e.type == PlEventType::MouseMove || e.type == PlEventType::ButtonDown ||
               e.type == PlEventType::ButtonUp || e.type == PlEventType::DoubleClick;
    });
}

void FakeWindow::ShowCursor(bool show) {
    cursorShown = show;
    log_->push_back(show ? "window.ShowCursor 1" : "window.ShowCursor 0");
}

uint32_t FakeClock::Milliseconds() {
    // Returns the time before the step: with now 100 and step 5, two readings give 100 and 105.
    uint32_t t = now;
    now += step;
    return t;
}

void FakeClock::Sleep(uint32_t ms) {
    now += ms;
    slept += ms;
    ++sleeps;
}

PlAnswer FakeMessageBox::Show(const char* title, const char* text, PlIcon icon, PlButtons buttons) {
    boxes.push_back({title, text, icon, buttons});
    log_->push_back(std::string("msgbox ") + title);
    // The same answer goes to every box, whatever buttons it offered.
    return answer;
}

namespace {

// Gives the spelling under which files are stored and compared: "C:\Data\A.TXT" becomes
// "c:/data/a.txt".
std::string Key(const std::string& path) {
    std::string k = path;
    for (char& c : k) {
        if (c == '\\') c = '/';
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return k;
}

}  // namespace

void FakeFiles::Put(const std::string& gamePath, const std::string& contents) {
    files_[Key(gamePath)] = contents;
}

bool FakeFiles::Has(const std::string& gamePath) const { return files_.count(Key(gamePath)) != 0; }

std::string FakeFiles::Get(const std::string& gamePath) const {
    auto it = files_.find(Key(gamePath));
    // A missing file and an empty one look the same here; Has tells them apart.
    return it == files_.end() ? std::string() : it->second;
}

int FakeFiles::Open(const std::string& gamePath, PlOpenMode mode) {
    // Resolve is empty for a drive without a root, so a file stored by Put under that drive still
    // cannot be opened.
    if (Resolve(gamePath).empty()) return -1;
    std::string key = Key(gamePath);
    auto it = files_.find(key);
    if (mode == PlOpenMode::Create) {
        // Create makes the file or empties an existing one; the other modes need it to exist.
        files_[key].clear();
    } else if (it == files_.end()) {
        return -1;
    }
    int h = next_++;
    open_[h] = {key, 0, mode != PlOpenMode::Read};
    return h;
}

int64_t FakeFiles::Read(int handle, void* buffer, int64_t count) {
    auto it = open_.find(handle);
    if (it == open_.end() || count < 0) return -1;
    // The empty check must come first, since an empty text would be found in every key.
    if (!failIoFor.empty() && it->second.key.find(Key(failIoFor)) != std::string::npos) return -1;
    const std::string& data = files_[it->second.key];
    int64_t size = static_cast<int64_t>(data.size());
    // Seek may leave the position past the end, and the max turns that into 0 bytes. With 10
    // bytes, position 8 and count 5 read 2; position 15 reads 0.
    int64_t n = std::max<int64_t>(0, std::min(count, size - it->second.pos));
    if (n > 0) std::memcpy(buffer, data.data() + it->second.pos, static_cast<size_t>(n));
    it->second.pos += n;
    return n;
}

int64_t FakeFiles::Write(int handle, const void* buffer, int64_t count) {
    auto it = open_.find(handle);
    if (it == open_.end() || !it->second.write || count < 0) return -1;
    if (!failIoFor.empty() && it->second.key.find(Key(failIoFor)) != std::string::npos) return -1;
    std::string& data = files_[it->second.key];
    size_t pos = static_cast<size_t>(it->second.pos);
    // Only grows the file, so overwriting the middle keeps the tail. Writing 2 bytes at position 6
    // of a 4-byte file resizes it to 8, with bytes 4 and 5 zero.
    if (data.size() < pos + static_cast<size_t>(count)) data.resize(pos + static_cast<size_t>(count));
    std::memcpy(data.data() + pos, buffer, static_cast<size_t>(count));
    it->second.pos += count;
    return count;
}

int64_t FakeFiles::Seek(int handle, int64_t offset, PlSeek origin) {
    auto it = open_.find(handle);
    if (it == open_.end()) return -1;
    int64_t base = 0;
    if (origin == PlSeek::End) base = static_cast<int64_t>(files_[it->second.key].size());
    if (origin == PlSeek::Current) base = it->second.pos;
    // A target before the start is refused and the position stays; one past the end is allowed.
    if (base + offset < 0) return -1;
    it->second.pos = base + offset;
    return it->second.pos;
}

void FakeFiles::Close(int handle) { open_.erase(handle); }

void FakeFiles::SetDriveRoot(char letter, const std::string& root) {
    roots_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = root;
}

std::string FakeFiles::DriveRoot(char letter) const {
    auto it = roots_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return it == roots_.end() ? std::string() : it->second;
}

std::string FakeFiles::Resolve(const std::string& gamePath) const {
    if (gamePath.size() >= 2 && gamePath[1] == ':') {
        std::string root = DriveRoot(gamePath[0]);
        if (root.empty()) return std::string();
        // The root is kept as given and only the rest is normalised: with root "/tmp/d",
        // "D:\Saves\A.dat" gives "/tmp/d/saves/a.dat". The stored files are keyed by the game
        // path, not by this result.
        return root + Key(gamePath.substr(2));
    }
    return Key(gamePath);
}

bool FakeFiles::Rename(const std::string& fromGamePath, const std::string& toGamePath) {
    if (Resolve(fromGamePath).empty() || Resolve(toGamePath).empty()) return false;
    if (!failRenameFor.empty() && Key(toGamePath).find(Key(failRenameFor)) != std::string::npos)
        return false;
    auto it = files_.find(Key(fromGamePath));
    if (it == files_.end()) return false;
    std::string contents = std::move(it->second);
    // Erase before storing: when the names differ only in case both keys are equal, and erasing
    // afterwards would lose the file. An existing target is replaced.
    files_.erase(it);
    files_[Key(toGamePath)] = std::move(contents);
    return true;
}

bool FakeFiles::Lock(const std::string& gamePath) {
    for (const std::string& held : heldElsewhere)
        if (Key(held) == Key(gamePath)) return false;
    // Locking creates a missing file but leaves existing contents alone.
    if (!Has(gamePath)) Put(gamePath, "");
    locked = gamePath;
    return true;
}

bool FakeFiles::Remove(const std::string& gamePath) { return files_.erase(Key(gamePath)) != 0; }

[[noreturn]] void FakeSystem::Exit(int code) {
    log_->push_back("system.Exit " + std::to_string(code));
    // The throw keeps the promise not to return, while unwinding to the test's handler.
    throw FakeExit{code};
}

bool FakeAudio::PlayWave(const std::string& path, bool async) {
    if (!available) return false;
    // Waves played synchronously are logged as "audio.PlayWave wait path". A call refused above
    // leaves no entry.
    log_->push_back(std::string("audio.PlayWave ") + (async ? "" : "wait ") + path);
    played.push_back(path);
    return true;
}

bool FakeAudio::OpenMusic(const std::string& path) {
    log_->push_back("audio.OpenMusic " + path);
    // A second song is refused until CloseMusic, though the attempt is already logged.
    if (!available || failOpen || songOpen) return false;
    songOpen = true;
    songPath = path;
    ++opens;
    return true;
}

bool FakeAudio::PlayMusic(int32_t generation) {
    if (!songOpen || failPlay) return false;
    log_->push_back("audio.PlayMusic " + std::to_string(generation));
    songGeneration = generation;
    return true;
}

void FakeAudio::CloseMusic() {
    log_->push_back("audio.CloseMusic");
    // Counts real closes only, so closes can be compared with opens; the log holds every call.
    if (songOpen) ++closes;
    songOpen = false;
    songPath.clear();
}

int FakeSerial::Open(const std::string& device) {
    auto it = devices.find(device);
    // A device allows one open handle at a time, and its name must match exactly.
    if (it == devices.end() || it->second.open) return -1;
    it->second.open = true;
    handles_[next_] = device;
    return next_++;
}

FakeSerial::Device* FakeSerial::Get(int handle) {
    auto it = handles_.find(handle);
    return it == handles_.end() ? nullptr : &devices[it->second];
}

bool FakeSerial::Configure(int handle, const PlSerialSettings& settings) {
    Device* d = Get(handle);
    if (!d || d->failConfigure) return false;
    d->settings = settings;
    return true;
}

bool FakeSerial::SetDtr(int handle, bool on) {
    Device* d = Get(handle);
    if (!d || d->failDtr) return false;
    d->dtr = on;
    return true;
}

bool FakeSerial::Purge(int handle) {
    Device* d = Get(handle);
    // Drops unread input only; output stays for the test to inspect.
    if (d) d->input.clear();
    return d != nullptr;
}

int32_t FakeSerial::BytesWaiting(int handle) {
    Device* d = Get(handle);
    return d ? static_cast<int32_t>(d->input.size()) : -1;
}

int32_t FakeSerial::Read(int handle, void* buffer, int32_t count) {
    Device* d = Get(handle);
    if (!d || count < 0 || d->failRead) return -1;
    // Does not wait for more: with "ABCDE" waiting, a count of 3 returns 3 and leaves "DE"; an
    // empty input returns 0.
    int32_t n = std::min(count, static_cast<int32_t>(d->input.size()));
    std::memcpy(buffer, d->input.data(), static_cast<size_t>(n));
    d->input.erase(0, static_cast<size_t>(n));
    return n;
}

int32_t FakeSerial::Write(int handle, const void* buffer, int32_t count) {
    Device* d = Get(handle);
    if (!d || count < 0 || d->failWrite) return -1;
    d->output.append(static_cast<const char*>(buffer), static_cast<size_t>(count));
    return count;
}

bool FakeSerial::Close(int handle) {
    Device* d = Get(handle);
    if (!d) return false;
    d->open = false;
    handles_.erase(handle);
    // failClose changes only the answer; by now the handle is gone and the device can be opened
    // again.
    return !d->failClose;
}

void* FakeDynLib::Load(const std::string& name) {
    auto it = libs.find(name);
    if (it == libs.end()) return nullptr;
    loaded.push_back(name);
    // The library handle is the address of its symbol table inside libs. Map entries do not move,
    // so it holds until that entry is erased.
    return &it->second;
}

void* FakeDynLib::Symbol(void* lib, const std::string& name) {
    if (!lib) return nullptr;
    // Valid only for a pointer that Load returned.
    auto* symbols = static_cast<std::map<std::string, void*>*>(lib);
    auto it = symbols->find(name);
    return it == symbols->end() ? nullptr : it->second;
}

void FakeDynLib::Unload(void* lib) {
    // Finds the name by comparing addresses, so an unknown handle records nothing.
    for (auto& [name, symbols] : libs)
        if (&symbols == lib) unloaded.push_back(name);
}

// saved_ copies gPlatform before the body overwrites it. Nested instances must therefore be
// destroyed in reverse order.
FakePlatform::FakePlatform() : saved_(gPlatform) {
    gPlatform = Platform{};
    gPlatform.screen = &screen;
    gPlatform.events = &events;
    gPlatform.window = &window;
    gPlatform.clock = &clock;
    gPlatform.msgbox = &msgbox;
    gPlatform.files = &files;
    gPlatform.system = &system;
    gPlatform.audio = &audio;
    gPlatform.serial = &serial;
    gPlatform.sockets = &sockets;
    gPlatform.dynlib = &dynlib;
}

FakePlatform::~FakePlatform() { gPlatform = saved_; }
