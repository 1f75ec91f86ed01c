// PCX readers and the older picture loaders.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "corepcx.h"

uint8_t* PicArea = nullptr;

const char* picturenames[kPictureNameCount] = {"testdia", "testdia"};
char picfilename[64] = "";
int16_t gLastPicLoaded = 0;
int16_t shownPicture = 0;
int16_t gInDialog = 0;

uint8_t gPixColors[256][3];
int16_t gPixNrColors = 0;
int16_t gPixWidth = 0;
int16_t gPixHeight = 0;

namespace {

// End of the image data in the file buffer: decoding never reads the palette
// or past the bytes the file gave.
const uint8_t* sPicEnd = nullptr;

// Takes bytes at PicArea until at least `bytes` pixels are decoded; keeps
// the first `keep` of them in dst. With `transparent`, value 0 leaves the
// destination pixel as it was.
void DecodeLine(uint8_t* dst, int32_t bytes, int32_t keep, bool transparent) {
    int32_t taken = 0;
    while (taken < bytes && PicArea < sPicEnd) {
        uint8_t value = *PicArea++;
        int32_t count = 1;
        if (value >= 0xC0) {
            if (PicArea >= sPicEnd) break;
            count = value & 0x3F;
            value = *PicArea++;
        }
        if (!(transparent && value == 0)) {
            int32_t from = std::min(taken, keep);
            int32_t to = std::min(taken + count, keep);
            if (to > from) std::memset(dst + from, value, static_cast<size_t>(to - from));
        }
        taken += count;
    }
}

int16_t Get16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    SwapUword(&v);
    return static_cast<int16_t>(v);
}

// Reads the whole file into fileholder; gives its size. A missing file and a
// file that cannot be a picture that fits the buffer are fatal.
int32_t LoadPictureFile(const char* fname, uint8_t* fileholder, int32_t minSize) {
    int32_t file = 0;
    if (!OpenCoreFile(fname, &file, 1)) {
        fatalerror(1, 0, 0);
        return -1;
    }
    int32_t size = 0;
    bool ok = GetCoreFileSize(file, &size) && size >= minSize && size <= kPcxFileHolderSize;
    if (ok) {
        int32_t got = size;
        ok = ReadFromCoreFile(file, reinterpret_cast<char*>(fileholder), &got) && got == size;
    }
    CloseCoreFile(file);
    if (!ok) {
        fatalerror(2, 0, 0);
        return -1;
    }
    return size;
}

// Decodes the picture in the buffer into the port, each line cut to the
// port's width and rows outside the port skipped.
void DecodePicture(Port* port, uint8_t* fileholder, int32_t size, bool transparent) {
    int32_t lineLen = Get16(fileholder + 8) - Get16(fileholder + 4) + 1;
    int32_t lines = Get16(fileholder + 10) - Get16(fileholder + 6) + 1;
    PicArea = fileholder + kPcxHeaderSize;
    // The image data ends at the palette's marker, or at the palette itself
    // in a file without the marker.
    sPicEnd = fileholder + size - kPcxPaletteSize;
    if (sPicEnd > PicArea && sPicEnd[-1] == 12) --sPicEnd;
    if (lineLen < 1 || lines < 1) return;
    for (int32_t i = 0; i < lines && PicArea < sPicEnd; ++i) {
        int32_t row = Orientation == 1 ? lines - 1 - i : i;
        bool inside = row >= 0 && row < port->height;
        uint8_t* dst = inside ? port->BaseAddr + row * port->RowBytes : nullptr;
        DecodeLine(dst, lineLen, inside ? port->width : 0, transparent);
    }
}

std::string PicPath(const char* name) {
    return std::string(gPicDrive) + "\\lexidome\\" + "pic\\" + name + ".pcx";
}

}  // namespace

void readpcxline(uint8_t* p, int32_t bytes) { DecodeLine(p, bytes, bytes, false); }

void ReadTransparentPCXLine(uint8_t* p, int32_t bytes) { DecodeLine(p, bytes, bytes, true); }

int32_t pcxload(const char* fname, Port* port, uint8_t* fileholder) {
    int32_t size = LoadPictureFile(fname, fileholder, kPcxHeaderSize + kPcxPaletteSize);
    if (size < 0) return 0;
    const uint8_t* pal = fileholder + size - kPcxPaletteSize;
    for (int i = 0; i < 256; ++i) {
        gamepalette.colors[i].red = pal[3 * i];
        gamepalette.colors[i].green = pal[3 * i + 1];
        gamepalette.colors[i].blue = pal[3 * i + 2];
        gamepalette.colors[i].flag = 1;
    }
    DecodePicture(port, fileholder, size, false);
    return 1;
}

int32_t TransparentPCXLoad(const char* fname, Port* port, uint8_t* fileholder) {
    int32_t size = LoadPictureFile(fname, fileholder, kPcxHeaderSize + kPcxPaletteSize);
    if (size < 0) return 0;
    DecodePicture(port, fileholder, size, true);
    return 1;
}

int16_t LoadPIC(int16_t whereto) {
    pcxload(PicPath(picfilename).c_str(), &pic, gGeneralArea);
    Rect r = fullrect;
    switch (whereto) {
        case 0: Blit(&pic, &display, &r, &r); break;
        case 1:
            Blit(&pic, &display, &r, &r);
            Blit(&pic, &pristine, &r, &r);
            Blit(&pic, &work, &r, &r);
            break;
        case 2: Blit(&pic, &work, &r, &r); break;
        case 3: Blit(&pic, &pristine, &r, &r); break;
        case 4: Blit(&pic, &button, &r, &r); break;
        default: break;
    }
    return 1;
}

namespace {

// Puts the table's name into picfilename; gives false for a number outside
// the table.
bool TakePictureName(int16_t picnr) {
    if (picnr < 0 || picnr >= kPictureNameCount) return false;
    const char* name = picturenames[picnr] ? picturenames[picnr] : "";
    std::snprintf(picfilename, sizeof(picfilename), "%s", name);
    return true;
}

void ShowPicture(int16_t picnr, bool fade) {
    if (!gInDialog) gLastPicLoaded = picnr;
    if (!TakePictureName(picnr)) return;
    LoadPIC(0);
    if (fade) FadeIn(0);
    Rect r = fullrect;
    Blit(&pic, &work, &r, &r);
    Blit(&pic, &pristine, &r, &r);
    shownPicture = picnr;
}

}  // namespace

void LoadPicture(int16_t picnr) { ShowPicture(picnr, true); }

void LoadHiddenPicture(int16_t picnr) { ShowPicture(picnr, false); }

int16_t GetPIC(int16_t picnr, int16_t whereto) {
    if (!TakePictureName(picnr)) return 0;
    return LoadPIC(whereto);
}

void ClearPicture() {
    FillPort(&pristine, 1);
    FillPort(&work, 1);
    Rect r = fullrect;
    Blit(&work, &display, &r, &r);
    FadeIn(0);
}

int16_t LoadPicToPort(const char* fname, Port* destport) {
    pcxload(PicPath(fname).c_str(), &pic, gGeneralArea);
    Rect r = fullrect;
    Blit(&pic, destport, &r, &r);
    return 1;
}

int32_t LoadPIX(const char* fname, Port* port) {
    int32_t size = LoadPictureFile(fname, gGeneralArea, 0);
    if (size < 0) return 0;
    const uint8_t* p = gGeneralArea;
    const uint8_t* end = gGeneralArea + size;
    auto take16 = [&](int16_t* v) {
        if (end - p < 2) return false;
        *v = Get16(p);
        p += 2;
        return true;
    };
    int16_t n = 0;
    if (!take16(&n) || n < 0 || n > 256 || end - p < 3 * n) return 0;
    gPixNrColors = n;
    std::memcpy(gPixColors, p, static_cast<size_t>(3 * n));
    p += 3 * n;
    if (!take16(&gPixWidth) || !take16(&gPixHeight)) return 0;
    for (int32_t row = 0; row < gPixHeight; ++row) {
        uint8_t* dst = row < port->height ? port->BaseAddr + row * port->RowBytes : nullptr;
        int32_t keep = dst ? port->width : 0;
        int32_t x = 0;
        while (x < gPixWidth) {
            if (p >= end) return 1;
            uint8_t code = *p++;
            if (code == 0x80) {  // skip: the port keeps its pixels
                if (p >= end) return 1;
                x += *p++;
            } else if (code > 0x80) {  // literal of code - 0x80 pixels
                int32_t n2 = code - 0x80;
                if (end - p < n2) return 1;
                for (int32_t i = 0; i < n2; ++i)
                    if (x + i < keep) dst[x + i] = p[i];
                p += n2;
                x += n2;
            } else if (code > 0) {  // run of code pixels
                if (p >= end) return 1;
                uint8_t value = *p++;
                for (int32_t i = 0; i < code; ++i)
                    if (x + i < keep) dst[x + i] = value;
                x += code;
            } else {
                return 1;  // no line in this layout ends with a code
            }
        }
    }
    return 1;
}
