// KEX: saves a rectangle of a drawing port as a PCX file with `gamepalette`
// as its palette (the game's screen capture).
#include <cstring>
#include <vector>

#include "core.h"
#include "corepcx.h"

// Saves a rectangle of a port as an 8-bit, run-length coded PCX file. PCXSave drives the work: it
// clips the rectangle, then writes the header, the coded rows and the palette in that order, as
// the format expects. Each row passes through this coder, which turns equal neighbours into a
// count byte and a value. The count has six bits, so a run stops at 63; a single value from 0xC0
// up also needs a count, or it would read as one: 0xC5 becomes 0xC1 0xC5.
int32_t PCXCodeLine(const uint8_t* line, int32_t width, uint8_t* out) {
    int32_t n = 0;
    int32_t x = 0;
    while (x < width) {
        uint8_t value = line[x];
        int32_t run = 1;
        while (run < 63 && x + run < width && line[x + run] == value) ++run;
        if (run > 1 || value >= 0xC0) out[n++] = static_cast<uint8_t>(0xC0 | run);
        out[n++] = value;
        x += run;
    }
    return n;
}

int16_t PCXClipParams(Port* port, int16_t* x, int16_t* y, int16_t* width, int16_t* height) {
    // A corner beyond the port is moved onto its last column or row, and a
    // negative one onto 0, without shortening; only the far edges cut.
    if (*x < 0) *x = 0;
    if (*x >= port->width) *x = static_cast<int16_t>(port->width - 1);
    if (*y < 0) *y = 0;
    if (*y >= port->height) *y = static_cast<int16_t>(port->height - 1);
    if (*width < 1) *width = 1;
    // With a port 640 wide, x 600 and width 100 leave a width of 40.
    if (*x + *width > port->width) *width = static_cast<int16_t>(port->width - *x);
    if (*y + *height > port->height) *height = static_cast<int16_t>(port->height - *y);
    return (*width < 1 || *height < 1) ? 0 : 1;
}

void PCXFillHeader(pcxhdr* hdr, int16_t width, int16_t height) {
    std::memset(hdr, 0, sizeof(*hdr));
    hdr->manu = 10;
    hdr->ver = 5;
    hdr->encod = 1;
    hdr->bpp = 8;
    // The far edges are inclusive: a width of 640 gives 639.
    hdr->Xmax = static_cast<int16_t>(width - 1);
    hdr->Ymax = static_cast<int16_t>(height - 1);
    hdr->planes = 1;
    hdr->BytesPerLine = width;
    hdr->paltype = 1;
    // Swapping comes last, once every 16-bit field holds its host-order value; the single-byte
    // fields need none.
    for (int16_t* field : {&hdr->Xmin, &hdr->Ymin, &hdr->Xmax, &hdr->Ymax, &hdr->Hdpi, &hdr->Vdpi,
                           &hdr->BytesPerLine, &hdr->paltype, &hdr->Hscrsize, &hdr->Vscrsize})
        SwapUword(reinterpret_cast<uint16_t*>(field));
}

int32_t PCXWriteLine(int32_t file, const uint8_t* line, int16_t width) {
    if (width < 1) return 1;
    // Worst case is two bytes per pixel, when no neighbours match and each value is 0xC0 or more.
    std::vector<uint8_t> coded(2 * static_cast<size_t>(width));
    int32_t n = PCXCodeLine(line, width, coded.data());
    // The call takes the wanted count and hands back the count written, so a short write also
    // fails.
    int32_t written = n;
    return WriteToCoreFile(file, reinterpret_cast<const char*>(coded.data()), &written) && written == n
               ? 1
               : 0;
}

int32_t PCXWriteBits(int32_t file, Port* port, int16_t x, int16_t y, int16_t width, int16_t height) {
    // Rows are coded one at a time, so no run crosses from one row into the next.
    for (int32_t row = y; row < y + height; ++row) {
        const uint8_t* line = port->BaseAddr + row * port->RowBytes + x;
        if (!PCXWriteLine(file, line, width)) return 0;
    }
    return 1;
}

int32_t PCXWritePal(int32_t file) {
    uint8_t pal[1 + kPcxPaletteSize];
    // The byte 12 marks the 256-colour palette that ends a PCX file; colour 255 fills pal[766] to
    // pal[768].
    pal[0] = 12;
    for (int i = 0; i < 256; ++i) {
        pal[1 + 3 * i] = gamepalette.colors[i].red;
        pal[2 + 3 * i] = gamepalette.colors[i].green;
        pal[3 + 3 * i] = gamepalette.colors[i].blue;
    }
    int32_t written = sizeof(pal);
    return WriteToCoreFile(file, reinterpret_cast<const char*>(pal), &written) && written == sizeof(pal)
               ? 1
               : 0;
}

int32_t PCXSave(const char* fName, Port* port, int16_t x, int16_t y, int16_t width, int16_t height) {
    // Clipping comes before the open, so a refused rectangle never touches the file.
    if (!PCXClipParams(port, &x, &y, &width, &height)) return 0;
    int32_t file = 0;
    if (!OpenCoreFile(fName, &file, 6)) return 0;
    pcxhdr hdr;
    PCXFillHeader(&hdr, width, height);
    int32_t written = sizeof(hdr);
    int32_t ok = WriteToCoreFile(file, reinterpret_cast<const char*>(&hdr), &written) &&
                 written == sizeof(hdr);
    // A failed step skips the later ones, but control still reaches the close.
    if (ok) ok = PCXWriteBits(file, port, x, y, width, height);
    if (ok) ok = PCXWritePal(file);
    CloseCoreFile(file);
    return ok ? 1 : 0;
}
