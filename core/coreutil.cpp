// Time, chance, memory, whole-file helpers, the pointer and small no-ops.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core.h"
#include "platform.h"

int32_t GetCoreTime() {
    return gPlatform.clock ? static_cast<int32_t>(gPlatform.clock->Milliseconds()) : 0;
}

// Nothing in this function lowers aclok. It loads the count, replacing any already there, and
// pumps events until code elsewhere has brought it to zero.
void Delays(int16_t delayamt) {
    if (delayamt < 1) return;
    aclok = delayamt;
    while (aclok) DoEventLoop();
}

int16_t GetCoreRandom(int16_t max) {
    // A range of 0 or less has no number in it.
    if (max <= 0) return 0;
    return static_cast<int16_t>(std::rand() % max);
}

// The memory comes zero-filled, and a size of 0 or less gives null. tallptr follows only the
// latest successful block, until ReleaseMemory frees that same one.
void* AllocateMemory(int32_t size) {
    if (size <= 0) return nullptr;
    void* p = std::calloc(1, static_cast<size_t>(size));
    if (p) tallptr = p;
    return p;
}

void ReleaseMemory(void* ptr) {
    if (!ptr) return;
    if (ptr == tallptr) tallptr = nullptr;
    std::free(ptr);
}

// While the first character of gDataDrive is empty, the path has no drive in front of the data
// folder. Gives -1 when the file will not open and -2 when the offset is negative or past the end;
// an offset equal to the size passes.
int32_t LoadFile(const char* name, void* buffer, int32_t offset, int32_t size) {
    std::string path = std::string(gDataDrive) + "data\\" + name;
    int32_t fh;
    if (!OpenCoreFile(path.c_str(), &fh, 1)) return -1;
    int32_t filesize = 0;
    GetCoreFileSize(fh, &filesize);
    if (offset < 0 || offset > filesize) {
        CloseCoreFile(fh);
        return -2;
    }
    SetCoreFilePosition(fh, offset, 1);
    int32_t amount = size;
    ReadFromCoreFile(fh, static_cast<char*>(buffer), &amount);
    CloseCoreFile(fh);
    return 0;
}

// The name is used as given, without the drive and folder LoadFile adds. A short write counts as
// failure.
int16_t SaveFile(const char* name, const void* data, int32_t size) {
    int32_t fh;
    if (!OpenCoreFile(name, &fh, 6)) return 0;
    int32_t amount = size;
    int16_t ok = WriteToCoreFile(fh, static_cast<const char*>(data), &amount);
    CloseCoreFile(fh);
    return (ok && amount == size) ? 1 : 0;
}

void GetMouseLocation(Ppoint* mpt) {
    int16_t x = 0, y = 0;
    if (gPlatform.window) gPlatform.window->GetMouse(&x, &y);
    // With no window x and y stay 0, so the result is the negated client offset.
    mpt->x = static_cast<int16_t>(x - gClientOffsetX);
    mpt->y = static_cast<int16_t>(y - gClientOffsetY);
}

void HideCoreCursor() {
    if (gPlatform.window) gPlatform.window->ShowCursor(false);
    mouse.hidden = 1;
    gCursors.active = 0;
}

void ShowCoreCursor() {
    if (gPlatform.window) gPlatform.window->ShowCursor(true);
    mouse.hidden = 0;
    gCursors.active = 1;
}

namespace {

// The old mouse action queue; nothing in this program fills it.
constexpr int kMouseQueueSize = 32;
CoreMouseEvent gMouseQueue[kMouseQueueSize];
int gMouseQueueCount;

}  // namespace

void ClearMouseEvents() {
    if (gPlatform.events) gPlatform.events->FlushMouse();
    gMouseQueueCount = 0;
}

// Takes the oldest event into Mevent and moves the others down one place, so entry 0 is the next
// to go. An empty queue clears Mevent, leaving no stale event behind.
int16_t GetMouseEvent() {
    if (gMouseQueueCount == 0) {
        Mevent = {};
        return 0;
    }
    Mevent = gMouseQueue[0];
    std::memmove(gMouseQueue, gMouseQueue + 1, sizeof gMouseQueue[0] * (gMouseQueueCount - 1));
    --gMouseQueueCount;
    return Mevent.action;
}

void ResetFocus() {
    if (gPlatform.window && !gPlatform.window->HasFocus()) gPlatform.window->Raise();
}

void setVGA256palette() {}
void WaitForVBlank(int16_t) {}
void FindCDROM() {}
