// PCX pictures: the reader into a drawing port (with the palette going to
// `gamepalette`), the transparent reader, the older picture loaders that work
// through the `pic` port, the reader of the second run-length picture layout
// (`LoadPIX`), and the writer (module KEX) that saves a rectangle of a port.
//
// Files as written: a 128-byte header, the lines run-length coded (a byte of
// 0xC0 or more is a count in its low 6 bits followed by the value), the
// marker 0x0C and 256 red, green, blue triples at the end.
#pragma once

#include <cstdint>

struct Port;

// The buffer every caller of pcxload passes (`gGeneralArea`): the whole file
// must fit in it.
inline constexpr int32_t kPcxFileHolderSize = 307200;
inline constexpr int32_t kPcxHeaderSize = 128;
inline constexpr int32_t kPcxPaletteSize = 768;

// The 128-byte file header; only Xmin, Ymin, Xmax and Ymax are read.
struct pcxhdr {
    uint8_t manu;
    uint8_t ver;
    uint8_t encod;
    uint8_t bpp;
    int16_t Xmin;
    int16_t Ymin;
    int16_t Xmax;
    int16_t Ymax;
    int16_t Hdpi;
    int16_t Vdpi;
    uint8_t pal1[48];
    uint8_t junk;
    uint8_t planes;
    int16_t BytesPerLine;
    int16_t paltype;
    int16_t Hscrsize;
    int16_t Vscrsize;
    uint8_t filler[54];
};
static_assert(sizeof(pcxhdr) == kPcxHeaderSize);

// Read pointer of the reader in the caller's file buffer.
extern uint8_t* PicArea;

// Reading. A file that cannot be opened ends the program with "Cannot find
// file:"; one that does not fit the 307,200-byte buffer, or is shorter than
// header and palette, with "Error Reading File:".
int32_t pcxload(const char* fname, Port* port, uint8_t* fileholder);
// Decodes from PicArea into p until at least `bytes` pixels are taken; keeps
// `bytes` of them (the rest of a run crossing the line's end is dropped).
void readpcxline(uint8_t* p, int32_t bytes);
// As pcxload, but pixels of value 0 leave the port's pixel and the palette
// is not taken.
int32_t TransparentPCXLoad(const char* fname, Port* port, uint8_t* fileholder);
void ReadTransparentPCXLine(uint8_t* p, int32_t bytes);

// Older picture loaders.
inline constexpr int kPictureNameCount = 16;
extern const char* picturenames[kPictureNameCount];
extern char picfilename[64];
extern int16_t gLastPicLoaded;
extern int16_t shownPicture;
// 1 while a dialog of the core's dialog kit is open (the kit sets it).
extern int16_t gInDialog;
int16_t LoadPIC(int16_t whereto);
void LoadPicture(int16_t picnr);
void LoadHiddenPicture(int16_t picnr);
int16_t GetPIC(int16_t picnr, int16_t whereto);
void ClearPicture();
int16_t LoadPicToPort(const char* fname, Port* destport);

// Second run-length layout: colour count, triples, width, height, rows of
// sprite codes without end codes.
extern uint8_t gPixColors[256][3];
extern int16_t gPixNrColors;
extern int16_t gPixWidth;
extern int16_t gPixHeight;
int32_t LoadPIX(const char* fname, Port* port);

// Writing (KEX).
int32_t PCXSave(const char* fName, Port* port, int16_t x, int16_t y, int16_t width, int16_t height);
int16_t PCXClipParams(Port* port, int16_t* x, int16_t* y, int16_t* width, int16_t* height);
void PCXFillHeader(pcxhdr* hdr, int16_t width, int16_t height);
int32_t PCXWriteBits(int32_t file, Port* port, int16_t x, int16_t y, int16_t width, int16_t height);
int32_t PCXWriteLine(int32_t file, const uint8_t* line, int16_t width);
int32_t PCXWritePal(int32_t file);
// Codes one line into out (room for 2 * width bytes); gives the bytes coded.
int32_t PCXCodeLine(const uint8_t* line, int32_t width, uint8_t* out);
