// The sprite encoder and the bounding-box finder. Which code the encoder picks
// for which pixels is part of the file format as written: keep it exact.
#include "corespr.h"

#include "coredefs.h"

// Turns one-byte pixels into run-length codes, and finds the smallest rectangle of a port that
// holds its non-background pixels. SpriteEncode walks the rows of a box and appends each row's
// codes, closed by 0x00, behind those of the row before. FindBoundingBox settles top and bottom
// first and then searches columns only between them. Its rectangle has exclusive right and bottom
// edges, the form SpriteEncode takes as its box.
int32_t gMaxSpriteSize = 0;

// Returns the bytes written, end code included. The caller must give room for 2 * width + 1 bytes,
// since no code costs more than two bytes per pixel. With p opaque and b background, p b p b
// becomes 0x81 p 0x80 1 0x81 p 0x80 1 0x00, nine bytes for width 4.
int32_t SpriteEncodeLine(const uint8_t* spritePtr, uint8_t* buffer, int32_t width,
                         uint8_t backgroundColor) {
    // A line without pixels would begin with its end code, which no decoder
    // can tell from a line of codes.
    if (width < 1) return 0;
    const uint8_t* s = spritePtr;
    const uint8_t bg = backgroundColor;
    uint8_t* out = buffer;
    int32_t i = 0;
    while (i < width) {
        const uint8_t p = s[i];
        const int32_t left = width - i;  // pixels from p on
        if (p == bg) {
            int32_t n = 0;
            // The count is a single byte, so 300 background pixels become two codes, with counts
            // 255 and 45.
            while (i < width && s[i] == bg && n < 255) {
                ++n;
                ++i;
            }
            *out++ = 0x80;
            *out++ = static_cast<uint8_t>(n);
        } else if (left == 1) {
            *out++ = 0x01;
            *out++ = p;
            ++i;
        } else if (left == 2) {
            const uint8_t q = s[i + 1];
            if (q != bg) {
                *out++ = 0x82;
                *out++ = p;
                *out++ = q;
            } else {
                *out++ = 0x81;
                *out++ = p;
                *out++ = 0x80;
                *out++ = 0x01;
            }
            i += 2;
        } else if (s[i + 1] == bg) {
            *out++ = 0x81;
            *out++ = p;
            ++i;
        } else if (s[i + 1] == p && s[i + 2] == p) {
            // Lines with one or two pixels left were handled above, so the test of s[i + 2] stays
            // inside the line. The cap of 127 keeps the count below 0x80, where the other codes
            // begin.
            int32_t n = 0;
            while (i < width && s[i] == p && n < 127) {
                ++n;
                ++i;
            }
            *out++ = static_cast<uint8_t>(n);
            *out++ = p;
        } else {
            uint8_t* code = out++;
            *out++ = p;
            ++i;
            int32_t n = 1;
            // Literals stop before a background pixel or three equal pixels. With background 0,
            // the pixels 5 6 7 7 7 give 0x82 5 6, then 3 7, then 0x00.
            while (n < 127 && i < width && s[i] != bg &&
                   !(width - i >= 3 && s[i] == s[i + 1] && s[i + 1] == s[i + 2])) {
                *out++ = s[i];
                ++i;
                ++n;
            }
            *code = static_cast<uint8_t>(0x80 + n);
        }
    }
    *out++ = 0x00;
    return static_cast<int32_t>(out - buffer);
}

int32_t SpriteEncode(Port* port, Rect* box, uint8_t backgroundColor, uint8_t* buffer) {
    const int32_t width = box->right - box->left;
    const int32_t height = box->bottom - box->top;
    if (width < 1 || height < 1) return 0;
    // A box reaching outside the port is refused whole, not clipped, because the row reads below
    // have no checks of their own.
    if (box->left < 0 || box->top < 0 || box->right > port->width || box->bottom > port->height)
        return 0;
    int32_t total = 0;
    for (int32_t row = box->top; row < box->bottom; ++row) {
        const uint8_t* line = port->BaseAddr + static_cast<ptrdiff_t>(row) * port->RowBytes + box->left;
        total += SpriteEncodeLine(line, buffer + total, width, backgroundColor);
    }
    return total;
}

namespace {

bool RowHasContent(const Port* port, int32_t row, uint8_t back) {
    const uint8_t* p = port->BaseAddr + static_cast<ptrdiff_t>(row) * port->RowBytes;
    for (int32_t x = 0; x < port->width; ++x)
        if (p[x] != back) return true;
    return false;
}

bool ColumnHasContent(const Port* port, int32_t column, int32_t top, int32_t bottom, uint8_t back) {
    for (int32_t row = top; row <= bottom; ++row)
        if (port->BaseAddr[static_cast<ptrdiff_t>(row) * port->RowBytes + column] != back) return true;
    return false;
}

}  // namespace

// The background is compared as a pixel value: only its low byte counts.
int32_t FindBoxTop(Port* port, uint16_t backColor) {
    for (int32_t row = 0; row < port->height; ++row)
        if (RowHasContent(port, row, static_cast<uint8_t>(backColor))) return row;
    return -1;
}

int32_t FindBoxBottom(Port* port, uint16_t backColor) {
    for (int32_t row = port->height - 1; row >= 0; --row)
        if (RowHasContent(port, row, static_cast<uint8_t>(backColor))) return row;
    return -1;
}

// Both top and bottom are inclusive here, unlike the bottom of a Rect.
int32_t FindBoxLeft(Port* port, int32_t top, int32_t bottom, uint16_t backColor) {
    for (int32_t column = 0; column < port->width; ++column)
        if (ColumnHasContent(port, column, top, bottom, static_cast<uint8_t>(backColor))) return column;
    return -1;
}

int32_t FindBoxRight(Port* port, int32_t top, int32_t bottom, uint16_t backColor) {
    for (int32_t column = port->width - 1; column >= 0; --column)
        if (ColumnHasContent(port, column, top, bottom, static_cast<uint8_t>(backColor))) return column;
    return -1;
}

int32_t FindBoundingBox(Port* port, Rect* r, uint16_t backColor) {
    const int32_t top = FindBoxTop(port, backColor);
    if (top < 0) return 0;
    const int32_t bottom = FindBoxBottom(port, backColor);
    // Row top has content, so neither column search can come back with -1 from here on. An empty
    // port has already returned 0 with r untouched.
    const int32_t left = FindBoxLeft(port, top, bottom, backColor);
    const int32_t right = FindBoxRight(port, top, bottom, backColor);
    r->left = static_cast<int16_t>(left);
    r->top = static_cast<int16_t>(top);
    r->right = static_cast<int16_t>(right + 1);
    r->bottom = static_cast<int16_t>(bottom + 1);
    return 1;
}
