// The file layer: every file of the program is opened, read, written,
// positioned and closed here. Handles are slots of the layer's own table,
// numbered from 1, so "valid when above 0" holds whatever numbers the
// platform gives (0 is a real descriptor when standard input is closed).
#include <cstdint>
#include <cstring>

#include "core.h"
#include "platform.h"

namespace {

constexpr int kMaxCoreFiles = 64;
// Passed back by the existence test: above 0, but no slot.
constexpr int32_t kExistenceHandle = kMaxCoreFiles + 1;

struct CoreFileSlot {
    bool used;
    int host;
};

CoreFileSlot gCoreFiles[kMaxCoreFiles + 1];  // slot 0 unused

CoreFileSlot* Slot(int32_t filehandle) {
    if (filehandle < 1 || filehandle > kMaxCoreFiles) return nullptr;
    CoreFileSlot* s = &gCoreFiles[filehandle];
    return s->used ? s : nullptr;
}

}  // namespace

int16_t CoreCopyString(char* dst, size_t size, const char* src) {
    if (size == 0) return 0;
    size_t n = std::strlen(src);
    if (n >= size) {
        std::memcpy(dst, src, size - 1);
        dst[size - 1] = '\0';
        return 0;
    }
    std::memcpy(dst, src, n + 1);
    return 1;
}

int16_t AdjustCoreFilename(const char* filename) {
    // A name too long for oopsname keeps its first 127 characters there for
    // the error messages; the open itself then fails (see OpenCoreFile).
    CoreCopyString(oopsname, sizeof oopsname, filename);
    return 1;
}

int16_t OpenCoreFile(const char* filename, int32_t* filehandle, int32_t flags) {
    *filehandle = -1;
    if (!filename) {
        oopsname[0] = '\0';
        return 0;
    }
    AdjustCoreFilename(filename);
    if (std::strlen(filename) >= sizeof oopsname) return 0;  // overlong: not found
    PlFiles* files = gPlatform.files;
    if (!files) return 0;

    PlOpenMode mode;
    if (flags == 8) {
        mode = PlOpenMode::Read;
    } else {
        switch (flags & 3) {
            case 1: mode = PlOpenMode::Read; break;
            case 2: mode = (flags & 4) ? PlOpenMode::Create : PlOpenMode::Write; break;
            case 3: mode = PlOpenMode::Write; break;
            default: return 0;
        }
    }

    int slot = 0;
    for (int i = 1; i <= kMaxCoreFiles; ++i) {
        if (!gCoreFiles[i].used) {
            slot = i;
            break;
        }
    }
    if (slot == 0) return 0;

    int host = files->Open(oopsname, mode);
    if (host < 0) return 0;
    if (flags == 8) {
        files->Close(host);
        *filehandle = kExistenceHandle;
        return 1;
    }
    gCoreFiles[slot] = {true, host};
    *filehandle = slot;
    return 1;
}

int16_t CloseCoreFile(int32_t filehandle) {
    if (CoreFileSlot* s = Slot(filehandle)) {
        if (gPlatform.files) gPlatform.files->Close(s->host);
        *s = {false, -1};
    }
    return 1;
}

int16_t ReadFromCoreFile(int32_t filehandle, char* whereToLoad, int32_t* amountToLoad) {
    CoreFileSlot* s = Slot(filehandle);
    if (!s || !gPlatform.files || *amountToLoad < 0) {
        *amountToLoad = -1;
        return 0;
    }
    int64_t n = gPlatform.files->Read(s->host, whereToLoad, *amountToLoad);
    *amountToLoad = static_cast<int32_t>(n);
    return n < 0 ? 0 : 1;
}

int16_t WriteToCoreFile(int32_t filehandle, const char* whereToWriteFrom, int32_t* amountToWrite) {
    CoreFileSlot* s = Slot(filehandle);
    if (!s || !gPlatform.files || *amountToWrite < 0) {
        *amountToWrite = -1;
        return 0;
    }
    int64_t n = gPlatform.files->Write(s->host, whereToWriteFrom, *amountToWrite);
    *amountToWrite = static_cast<int32_t>(n);
    return n < 0 ? 0 : 1;
}

int16_t SetCoreFilePosition(int32_t filehandle, int32_t position, int32_t startingpoint) {
    CoreFileSlot* s = Slot(filehandle);
    if (!s || !gPlatform.files) return 0;
    PlSeek origin;
    switch (startingpoint) {
        case 1: origin = PlSeek::Start; break;
        case 2: origin = PlSeek::End; break;
        case 3: origin = PlSeek::Current; break;
        default: return 0;
    }
    return gPlatform.files->Seek(s->host, position, origin) < 0 ? 0 : 1;
}

int16_t GetCoreFilePosition(int32_t filehandle, int32_t* position) {
    CoreFileSlot* s = Slot(filehandle);
    if (!s || !gPlatform.files) {
        *position = -1;
        return 0;
    }
    int64_t pos = gPlatform.files->Seek(s->host, 0, PlSeek::Current);
    *position = static_cast<int32_t>(pos);
    // At position 0 the result is 0 although the call succeeded.
    return pos > 0 ? 1 : 0;
}

int16_t GetCoreFileSize(int32_t filehandle, int32_t* filesize) {
    CoreFileSlot* s = Slot(filehandle);
    if (!s || !gPlatform.files) {
        *filesize = 0;
        return 0;
    }
    int64_t size = gPlatform.files->Seek(s->host, 0, PlSeek::End);
    gPlatform.files->Seek(s->host, 0, PlSeek::Start);
    // A size the 32-bit count cannot hold (2 GiB and more) is refused as a
    // read error, count -1, rather than cut to its low bits: 4 GiB + 100
    // bytes must not read as a file of 100.
    if (size < 0 || size > INT32_MAX) {
        *filesize = -1;
        return 0;
    }
    *filesize = static_cast<int32_t>(size);
    // An empty file gives 0.
    return *filesize != 0 ? 1 : 0;
}
