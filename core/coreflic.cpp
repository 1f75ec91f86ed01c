// FLIC player: frames are decoded into `work` at its top-left corner, rows
// `flicPortWidth` apart, and the changed box of each frame is copied to the
// screen at the animation's centring offset.
#include "coreflic.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core.h"
#include "flicdecode.h"

int16_t gBypass = 0;
int32_t gCanCancelFlic = 1;

FlicHead FH;
ChunkHead CH;
int16_t flicParts = 0;
uint8_t flicColors[256][3];
int16_t currentFlicPart = 0;

namespace {

constexpr int32_t kFlicHeadSize = 128;
constexpr int32_t kFrameHeadSize = 16;
constexpr int32_t kChunkHeadSize = 6;
constexpr int32_t kChunkBufferSize = 307200;  // `gGeneralArea`

enum : uint16_t {
    kColor256 = 4,
    kDeltaFlc = 7,
    kColor64 = 11,
    kDeltaFli = 12,
    kBlack = 13,
    kByteRun = 15,
    kLiteral = 16,
    kPstamp = 18,
};

int32_t xdiff = 0;
int32_t xoff = 0;
int32_t yoff = 0;
FlicBox sBox = kFlicEmptyBox;
int32_t flicPortWidth = 640;
int32_t flicPortHeight = 480;
uint8_t* FLC = nullptr;
FlicSource flc = {nullptr, nullptr, false};
// Set when a frame of the open portion could not be read: the file position
// is lost, so later portions give 0.
bool sPortionBroken = false;

uint16_t Get16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    SwapUword(&v);
    return v;
}

int32_t Get32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    SwapUlong(&v);
    return static_cast<int32_t>(v);
}

bool ReadExactly(int32_t file, void* buffer, int32_t count) {
    int32_t got = count;
    return ReadFromCoreFile(file, static_cast<char*>(buffer), &got) && got == count;
}

FlicCanvas WorkCanvas() {
    return FlicCanvas{work.BaseAddr, flicPortWidth, FH.width, FH.height,
                      static_cast<int64_t>(work.RowBytes) * work.height};
}

// Reads the header and sets the player's state; positions at the first
// frame. An animation larger than the game area is refused.
bool StartFlic(int32_t file) {
    // Nothing to decode into before the ports are made.
    if (!gGeneralArea || !work.BaseAddr || !pic.RowBytes) return false;
    uint8_t h[kFlicHeadSize];
    if (!ReadExactly(file, h, kFlicHeadSize)) return false;
    FH.size = Get32(h + 0);
    FH.type = Get16(h + 4);
    FH.frames = Get16(h + 6);
    FH.width = Get16(h + 8);
    FH.height = Get16(h + 10);
    FH.depth = Get16(h + 12);
    FH.flags = Get16(h + 14);
    FH.speed = Get32(h + 16);
    FH.skip2 = Get16(h + 20);
    FH.created = Get32(h + 22);
    FH.creator = Get32(h + 26);
    FH.updated = Get32(h + 30);
    FH.updater = Get32(h + 34);
    FH.aspectx = Get16(h + 38);
    FH.aspecty = Get16(h + 40);
    FH.oframe1 = Get32(h + 80);
    FH.oframe2 = Get32(h + 84);
    if (FH.width > kFlicMaxWidth || FH.height > kFlicMaxHeight) return false;

    flicPortWidth = pic.RowBytes;
    flicPortHeight = pic.height;
    FLC = gGeneralArea;
    flicParts = static_cast<int16_t>(FH.frames);
    xdiff = 640 - FH.width;
    xoff = (640 - FH.width) / 2;
    yoff = (480 - FH.height) / 2;
    return SetCoreFilePosition(file, FH.oframe1, 1) != 0;
}

// Copies the changed box of `work` to the screen at the centring offset, cut
// to the game area.
void ShowBox() {
    int32_t sx = sBox.xmin;
    int32_t sy = sBox.ymin;
    int32_t w = sBox.xmax - sBox.xmin + 1;
    int32_t h = sBox.ymax - sBox.ymin + 1;
    int32_t dx = xoff + sx;
    int32_t dy = yoff + sy;
    w = std::min({w, 640 - dx, work.width - sx});
    h = std::min({h, 480 - dy, work.height - sy});
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || dx < 0 || dy < 0) return;
    Rect src = {static_cast<int16_t>(sx), static_cast<int16_t>(sy), static_cast<int16_t>(sx + w),
                static_cast<int16_t>(sy + h)};
    Rect dst = {static_cast<int16_t>(dx), static_cast<int16_t>(dy), static_cast<int16_t>(dx + w),
                static_cast<int16_t>(dy + h)};
    Blit(&work, &display, &src, &dst);
}

// Reads and decodes one frame. `show` copies its box to the screen (and lets
// a BLACK chunk show the game area). Gives false for a malformed frame.
bool PlayOneFrame(int32_t file, bool show) {
    sBox = kFlicEmptyBox;
    uint8_t fh[kFrameHeadSize];
    if (!ReadExactly(file, fh, kFrameHeadSize)) return false;
    CH.size = Get32(fh);
    CH.type = Get16(fh + 4);
    CH.subs = Get16(fh + 6);
    if (CH.type != kFlicFrameType) return false;
    const uint16_t chunks = CH.subs;
    for (uint16_t c = 0; c < chunks; ++c) {
        uint8_t ch[kChunkHeadSize];
        if (!ReadExactly(file, ch, kChunkHeadSize)) return false;
        int64_t size = Get32(ch);
        uint16_t type = Get16(ch + 4);
        // The reader takes a LITERAL chunk as 2 bytes longer than it says.
        if (type == kLiteral) size += 2;
        CH.size = static_cast<int32_t>(size);
        CH.type = type;
        if (size < kChunkHeadSize || size - kChunkHeadSize > kChunkBufferSize) return false;
        int32_t dataSize = static_cast<int32_t>(size - kChunkHeadSize);
        if (!ReadExactly(file, FLC, dataSize)) return false;
        flc = FlicSource{FLC, FLC + dataSize, false};
        int32_t ok = 1;
        switch (type) {
            case kColor256:
            case kColor64: ok = decode_color(0); break;
            case kDeltaFlc: ok = decode_delta_flc(); break;
            case kDeltaFli:
            case kPstamp: break;
            case kBlack:
                if (show) {
                    BlackenScreen();
                } else {
                    FillPort(&work, 1);
                }
                break;
            case kByteRun: ok = decode_byte_run(); break;
            case kLiteral: ok = decode_literal(); break;
            default: return false;
        }
        if (!ok) return false;
    }
    if (show) ShowBox();
    return true;
}

bool Cancelled() { return gCanCancelFlic != 0 && (mouse.pressed || gKeyPressed == 27); }

int16_t PlayPortion(int32_t filehandle, int16_t stopPart, bool show) {
    if (gBypass == 1 || sPortionBroken) return 0;
    int32_t last = std::min<int32_t>(stopPart, FH.frames);
    while (currentFlicPart < last) {
        // A negative speed would run the clock away from 0 and never end
        // the wait.
        aclok = std::max<int32_t>(FH.speed / 60, 0);
        if (!PlayOneFrame(filehandle, show)) {
            sPortionBroken = true;
            return 0;
        }
        ++currentFlicPart;
        --flicParts;
        if (!show) continue;
        mouse.pressed = 0;
        DoEventLoop();
        bool stop = mouse.pressed != 0;
        while (!stop && aclok != 0) {
            DoEventLoop();
            stop = mouse.pressed != 0;
        }
        if (stop) break;
    }
    return 1;
}

}  // namespace

uint16_t readword() { return flc.Word(); }

int32_t decode_literal() { return FlicDecodeLiteral(flc, WorkCanvas(), sBox) ? 1 : 0; }

int32_t decode_byte_run() { return FlicDecodeByteRun(flc, WorkCanvas(), sBox) ? 1 : 0; }

int32_t decode_delta_flc() { return FlicDecodeDelta(flc, WorkCanvas(), sBox) ? 1 : 0; }

int32_t decode_color(int16_t) {
    if (!FlicDecodeColor(flc, flicColors)) return 0;
    for (int i = 0; i < 256; ++i) {
        gamepalette.colors[i].red = flicColors[i][0];
        gamepalette.colors[i].green = flicColors[i][1];
        gamepalette.colors[i].blue = flicColors[i][2];
    }
    fadedIn = 1;
    FillGodPalette(&gamepalette);
    return 1;
}

int32_t playflic(const char* fname) {
    if (gBypass == 1) return 0;
    // gFilename keeps (a bounded copy of) the name; the file is opened by
    // its full name, which may be longer.
    CoreCopyString(gFilename, sizeof(gFilename), fname);
    int32_t file = 0;
    if (!OpenCoreFile(fname, &file, 1)) return 0;
    int32_t result = 1;
    if (!StartFlic(file)) {
        result = 0;
    } else {
        for (uint16_t f = 0; f < FH.frames; ++f) {
            aclok = 1;
            if (!PlayOneFrame(file, true)) {
                result = 0;
                break;
            }
            --flicParts;
            // The player leaves `pressed` and `gKeyPressed` as it finds them.
            DoEventLoop();
            bool cancel = Cancelled();
            while (!cancel && aclok != 0) {
                DoEventLoop();
                cancel = Cancelled();
            }
            if (cancel) break;
        }
    }
    CloseCoreFile(file);
    return result;
}

int16_t OpenFlic(const char* fname, int32_t* fh) {
    int32_t file = 0;
    if (!OpenCoreFile(fname, &file, 1)) {
        std::string alt = std::string(gPicDrive) + "\\lexidome\\" + "work\\" + fname;
        if (!OpenCoreFile(alt.c_str(), &file, 1)) return 0;
    }
    if (!StartFlic(file)) {
        CloseCoreFile(file);
        return 0;
    }
    currentFlicPart = 0;
    sPortionBroken = false;
    *fh = file;
    return 1;
}

int16_t PlayFlicPortion(int32_t filehandle, int16_t stopPart) {
    return PlayPortion(filehandle, stopPart, true);
}

int16_t PlayFlicPortionNoShow(int32_t filehandle, int16_t stopPart) {
    return PlayPortion(filehandle, stopPart, false);
}

void CloseFlic(int32_t filehandle) { CloseCoreFile(filehandle); }
