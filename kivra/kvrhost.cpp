// The default host: plain files from the working directory or the data folder,
// blocks from malloc, no word-lister poll and no simulation callback.
#include "kivra/kvrhost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// This is also the limit on files open at once: a further open returns 0 until default_close
// empties a slot.
constexpr int kMaxOpenFiles = 16;
FILE* gOpenFiles[kMaxOpenFiles];
char gDataFolder[256];

// Handles are 1-based indices into gOpenFiles.
FILE* file_of(int32_t fileHandle) {
    // Handle 0, a negative handle, one above 16 and a handle already closed come back as null, so
    // the functions below need just one null test for a bad handle.
    if (fileHandle < 1 || fileHandle > kMaxOpenFiles)
        return nullptr;
    return gOpenFiles[fileHandle - 1];
}

int32_t default_open(const char* fileName, int32_t* fileHandle, int32_t perms, int32_t where) {
    // Takes the lowest empty slot, so a closed file's handle number is given out again and must
    // not be kept after the close.
    int slot = 0;
    while (slot < kMaxOpenFiles && gOpenFiles[slot])
        ++slot;
    if (slot == kMaxOpenFiles || !fileName || !*fileName)
        return 0;
    // Writing needs both low bits, so perms 1 or 2 opens read-only. Mode r+b does not create a
    // file, and an absent one fails the open.
    const char* mode = (perms & 3) == 3 ? "r+b" : "rb";
    FILE* f = nullptr;
    if (where != 2)
        f = std::fopen(fileName, mode);
    if (!f && where != 1 && gDataFolder[0]) {
        char path[600];
        int n = std::snprintf(path, sizeof path, "%s/%s", gDataFolder, fileName);
        // snprintf returns the length it wanted. A path that did not fit is given up here instead
        // of being opened in truncated form.
        if (n > 0 && n < static_cast<int>(sizeof path))
            f = std::fopen(path, mode);
    }
    if (!f)
        return 0;
    gOpenFiles[slot] = f;
    *fileHandle = slot + 1;
    return 1;
}

int32_t default_size(int32_t fileHandle, int32_t* fileSize) {
    FILE* f = file_of(fileHandle);
    *fileSize = 0;
    if (!f || std::fseek(f, 0, SEEK_END) != 0)
        return 0;
    // Measuring moves the file position, so the file is rewound and a load can follow at once; a
    // position set earlier is lost. A failed ftell gives -1 and falls under the test for size 0.
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (size <= 0 || size > INT32_MAX)
        return 0;
    *fileSize = static_cast<int32_t>(size);
    return 1;
}

int32_t default_read(int32_t fileHandle, char* whereToLoad, int32_t* amountToLoad) {
    FILE* f = file_of(fileHandle);
    if (!f || *amountToLoad < 0) {
        *amountToLoad = -1;
        return 0;
    }
    size_t got = std::fread(whereToLoad, 1, static_cast<size_t>(*amountToLoad), f);
    // A short count alone is no failure, since fread also stops early at the end of the file.
    if (std::ferror(f)) {
        *amountToLoad = -1;
        return 0;
    }
    *amountToLoad = static_cast<int32_t>(got);
    return 1;
}

int32_t default_close(int32_t fileHandle) {
    if (FILE* f = file_of(fileHandle)) {
        std::fclose(f);
        gOpenFiles[fileHandle - 1] = nullptr;
    }
    return 1;
}

int32_t default_seek(int32_t fileHandle, int32_t position, int32_t startingPoint) {
    FILE* f = file_of(fileHandle);
    const int origin = startingPoint == 2 ? SEEK_END : startingPoint == 3 ? SEEK_CUR : SEEK_SET;
    return f && std::fseek(f, position, origin) == 0 ? 1 : 0;
}

int32_t default_write(int32_t fileHandle, const char* whereToWriteFrom, int32_t* amountToWrite) {
    FILE* f = file_of(fileHandle);
    if (!f || *amountToWrite < 0) {
        *amountToWrite = -1;
        return 0;
    }
    size_t put = std::fwrite(whereToWriteFrom, 1, static_cast<size_t>(*amountToWrite), f);
    if (std::ferror(f)) {
        *amountToWrite = -1;
        return 0;
    }
    *amountToWrite = static_cast<int32_t>(put);
    return 1;
}

void* default_get_mem(int32_t size) {
    return size > 0 ? std::malloc(static_cast<size_t>(size)) : nullptr;
}

void default_free_mem(void* block) { std::free(block); }

int32_t default_seconds() { return static_cast<int32_t>(std::time(nullptr)); }

}  // namespace

LexidomeEngineRecord gKivraDefaultRecord;

namespace {

constexpr KivraHost kDefaultHost = {
    .OpenLxdFile = default_open,
    .GetCoreFileSize = default_size,
    .ReadFromCoreFile = default_read,
    .CloseCoreFile = default_close,
    .GetLxdMem = default_get_mem,
    .FreeLxdMem = default_free_mem,
    .WLD_Callback = nullptr,
    .kivraReferenceDawgCRC = nullptr,
    .SD_DrawCallback = nullptr,
    .SetCoreFilePosition = default_seek,
    .WriteToCoreFile = default_write,
    .CalendarSeconds = default_seconds,
    .ServiceWindow = nullptr,
    .record = &gKivraDefaultRecord,
};

}  // namespace

KivraHost gKivraHost = kDefaultHost;

void KivraUseDefaultHost() {
    // Files already open stay in gOpenFiles, and their handles remain valid for the default
    // functions.
    gKivraHost = kDefaultHost;
    gDataFolder[0] = 0;
}

void KivraSetDataFolder(const char* folder) {
    // Cleared before the check, so a null, empty or overlong name leaves no folder set instead of
    // the previous one.
    gDataFolder[0] = 0;
    if (folder && std::strlen(folder) < sizeof gDataFolder)
        std::strcpy(gDataFolder, folder);
}
