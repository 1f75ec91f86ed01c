/*
 * Serves named strings to the word engine as if they were files on disk. The guard swaps six file
 * functions in the global host table, and these work on one global file set and a small table of
 * open handles, so a single set is active at a time. Handles last only as long as the guard under
 * which they were opened.
 */
#include "memfiles.h"

#include <algorithm>
#include <cstring>

#include "kivra/kvrhost.h"

namespace defs {

namespace {

constexpr int kMaxOpen = 8;

struct Open {
    std::string* file = nullptr;
    size_t position = 0;
};

MemoryFiles* gFiles = nullptr;
Open gOpen[kMaxOpen];

Open* open_of(int32_t handle) {
    // Handle k + 1 stands for slot k, so 0 is never valid; a slot without a file is closed.
    if (handle < 1 || handle > kMaxOpen || !gOpen[handle - 1].file) return nullptr;
    return &gOpen[handle - 1];
}

int32_t mem_open(const char* name, int32_t* handle, int32_t, int32_t) {
    if (!gFiles || !name) return 0;
    auto it = gFiles->files.find(name);
    if (it == gFiles->files.end()) return 0;
    for (int k = 0; k < kMaxOpen; ++k)
        if (!gOpen[k].file) {
            // Points into the map, whose entries stay put when other names are added.
            gOpen[k] = {&it->second, 0};
            *handle = k + 1;
            return 1;
        }
    return 0;
}

int32_t mem_size(int32_t handle, int32_t* size) {
    Open* o = open_of(handle);
    *size = o ? static_cast<int32_t>(o->file->size()) : 0;
    // Asking for the size also rewinds the file, and an empty file returns 0 just as a bad handle
    // does.
    if (o) o->position = 0;
    return *size > 0 ? 1 : 0;
}

int32_t mem_read(int32_t handle, char* into, int32_t* amount) {
    Open* o = open_of(handle);
    if (!o || *amount < 0) {
        *amount = -1;
        return 0;
    }
    size_t n = 0;
    // A read near the end is cut short: 20 bytes asked at position 90 of 100 give 10. At the end
    // it succeeds with 0.
    if (o->position < o->file->size())
        n = std::min(static_cast<size_t>(*amount), o->file->size() - o->position);
    std::memcpy(into, o->file->data() + o->position, n);
    o->position += n;
    *amount = static_cast<int32_t>(n);
    return 1;
}

int32_t mem_write(int32_t handle, const char* from, int32_t* amount) {
    Open* o = open_of(handle);
    if (!o || *amount < 0) {
        *amount = -1;
        return 0;
    }
    const size_t n = static_cast<size_t>(*amount);
    // Writing past the end fills the gap with zeros: 2 bytes at position 10 of a 4-byte file make
    // it 12 long.
    if (o->file->size() < o->position + n) o->file->resize(o->position + n, '\0');
    std::memcpy(o->file->data() + o->position, from, n);
    o->position += n;
    return 1;
}

int32_t mem_seek(int32_t handle, int32_t position, int32_t origin) {
    Open* o = open_of(handle);
    if (!o) return 0;
    // Origin 2 counts from the end, 3 from the current position, anything else from the start.
    const int64_t base = origin == 2   ? static_cast<int64_t>(o->file->size())
                         : origin == 3 ? static_cast<int64_t>(o->position)
                                       : 0;
    if (base + position < 0) return 0;
    o->position = static_cast<size_t>(base + position);
    return 1;
}

int32_t mem_close(int32_t handle) {
    if (Open* o = open_of(handle)) *o = Open{};
    return 1;
}

}  // namespace

struct UseMemoryFiles::Saved {
    KivraHost host;
    MemoryFiles* files;
};

// The old host and file set are saved before being replaced, so guards may nest, but open handles
// are dropped on both entry and exit.
UseMemoryFiles::UseMemoryFiles(MemoryFiles* files) : saved_(new Saved{gKivraHost, gFiles}) {
    gFiles = files;
    for (Open& o : gOpen) o = Open{};
    gKivraHost.OpenLxdFile = mem_open;
    gKivraHost.GetCoreFileSize = mem_size;
    gKivraHost.ReadFromCoreFile = mem_read;
    gKivraHost.CloseCoreFile = mem_close;
    gKivraHost.SetCoreFilePosition = mem_seek;
    gKivraHost.WriteToCoreFile = mem_write;
}

UseMemoryFiles::~UseMemoryFiles() {
    gKivraHost = saved_->host;
    gFiles = saved_->files;
    for (Open& o : gOpen) o = Open{};
    delete saved_;
}

}  // namespace defs
