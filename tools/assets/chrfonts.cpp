// The core's six ".chr" bitmap fonts ("zpfont06.chr" to "zpfont30.chr",
// lines of 6 to 30 pixels), drawn from DejaVu like the game's own fonts but
// in one colour: the format keeps only which pixels are set. Codes 32 to 126
// have their glyphs; every other code shares the blank's. Rows are written
// as skips and runs that cover the glyph's width exactly, with no end code.
// Each file is read back through the core's check and drawn through its
// glyph drawing, pixel by pixel against the rendered masks.
#include <algorithm>
#include <string>
#include <vector>

#include "assets.h"
#include "core/corechr.h"
#include "core/corevars.h"
#include "fontrender.h"
#include "modules.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

namespace {

struct ChrLook {
    const char* face;
    int pixels;      // em size
    int lineHeight;  // height of every glyph
};

// Fonts 0 to 5 in the order of the core's names.
const ChrLook kLooks[kChrFonts] = {
    {style::kSans, 7, 6},       {style::kSans, 9, 10},      {style::kSans, 11, 12},
    {style::kSansBold, 16, 18}, {style::kSansBold, 21, 24}, {style::kSerifBold, 26, 30},
};

// Any entry but 0: the colour bytes are not drawn.
constexpr uint8_t kInkByte = 255;

struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> on;
    bool at(int x, int y) const { return on[static_cast<size_t>(y) * width + x] != 0; }
};

Mask Render(TypeFace& face, const ChrLook& look, int code) {
    const int baseline = look.lineHeight - std::min(face.descent(), look.lineHeight / 3);
    const GlyphMask& g = face.Glyph(static_cast<unsigned char>(code));
    Mask m;
    m.width = std::max(1, g.advance);
    m.height = look.lineHeight;
    m.on.assign(static_cast<size_t>(m.width) * m.height, 0);
    if (code == ' ') return m;
    Canvas cell(m.width, m.height);
    face.Draw(cell, std::string(1, char(code)), 0, baseline, Rgb{255, 255, 255});
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.on[static_cast<size_t>(y) * m.width + x] = cell.Alpha(x, y) >= 0.5f;
    return m;
}

void Put16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void AppendGlyph(std::vector<uint8_t>& out, const Mask& m) {
    out.push_back(static_cast<uint8_t>(m.width & 0xFF));
    out.push_back(static_cast<uint8_t>(m.width >> 8));
    out.push_back(static_cast<uint8_t>(m.height & 0xFF));
    out.push_back(static_cast<uint8_t>(m.height >> 8));
    for (int y = 0; y < m.height; ++y) {
        int x = 0;
        while (x < m.width) {
            const bool on = m.at(x, y);
            int n = 1;
            while (x + n < m.width && m.at(x + n, y) == on && n < (on ? 127 : 255)) ++n;
            if (on) {
                out.push_back(static_cast<uint8_t>(n));
                out.push_back(kInkByte);
            } else {
                out.push_back(0x80);
                out.push_back(static_cast<uint8_t>(n));
            }
            x += n;
        }
    }
}

// Draws every glyph through the core and compares it with its mask, clipped
// by one pixel on every side so the clip is exercised as well.
bool DrawsLikeItsMasks(const uint8_t* image, const std::vector<Mask>& masks, std::string* why) {
    constexpr int kPad = 4;
    for (int code = 32; code <= 126; ++code) {
        const Mask& m = masks[static_cast<size_t>(code - 32)];
        const int w = m.width + 2 * kPad, h = m.height + 2 * kPad;
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, 0);
        Port port = {};
        port.width = static_cast<int16_t>(w);
        port.height = static_cast<int16_t>(h);
        port.RowBytes = static_cast<int16_t>(w);
        port.BaseAddr = pixels.data();
        const Rect saved = gChrBounds;
        gChrBounds = {kPad + 1, kPad + 1, static_cast<int16_t>(kPad + m.width - 1),
                      static_cast<int16_t>(kPad + m.height - 1)};
        DrawCoreChar(&port, image, static_cast<int16_t>(code), kPad, kPad, 7);
        gChrBounds = saved;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int gx = x - kPad, gy = y - kPad;
                const bool inClip = gx >= 1 && gy >= 1 && gx < m.width - 1 && gy < m.height - 1;
                const bool want = inClip && m.at(gx, gy);
                if ((pixels[static_cast<size_t>(y) * w + x] == 7) != want) {
                    *why = "glyph " + std::to_string(code) + " draws wrongly at " + std::to_string(gx) +
                           ", " + std::to_string(gy);
                    return false;
                }
            }
    }
    return true;
}

}  // namespace

void BuildChrFonts(DataFolder& out) {
    int64_t preloaded = 0;
    for (int f = 0; f < kChrFonts; ++f) {
        const ChrLook& look = kLooks[f];
        TypeFace face(look.face, look.pixels);
        std::vector<Mask> masks;
        for (int code = 32; code <= 126; ++code) masks.push_back(Render(face, look, code));
        std::vector<uint8_t> bytes(512, 0);
        std::vector<int> offsets(256, -1);
        for (int code = 32; code <= 126; ++code) {
            offsets[static_cast<size_t>(code)] = static_cast<int>(bytes.size());
            AppendGlyph(bytes, masks[static_cast<size_t>(code - 32)]);
        }
        const std::string name = chrfilenames[f];
        if (bytes.size() > 65535) {
            out.Fail(name + ": the glyphs do not fit 16-bit offsets");
            continue;
        }
        for (int code = 0; code < 256; ++code) {
            const int at = offsets[static_cast<size_t>(code)];
            Put16(bytes, static_cast<size_t>(2 * code), at >= 0 ? at : offsets[' ']);
        }
        out.Write(name, bytes);

        std::vector<uint8_t> back;
        if (!ReadBytes(out.PathOf(name), &back) || back != bytes) {
            out.Fail(name + ": not read back as written");
            continue;
        }
        if (!ChrFontCheck(back.data(), static_cast<int32_t>(back.size())))
            out.Fail(name + ": refused by the core");
        std::string why;
        if (!DrawsLikeItsMasks(back.data(), masks, &why)) out.Fail(name + ": " + why);
        if (masks['A' - 32].height != look.lineHeight) out.Fail(name + ": 'A' is not one line high");
        for (const Mask& m : masks)
            if (m.width > 126) out.Fail(name + ": a glyph is too wide for the width table");
        if (f < kChrPreloaded) preloaded += static_cast<int64_t>(bytes.size());
        out.Note(name + ": " + std::to_string(bytes.size()) + " bytes");
    }
    // The preload reads fonts 0 to 4 into the core's character area.
    if (preloaded > static_cast<int64_t>(kChrAreaSize))
        out.Fail("the preloaded .chr fonts do not fit the character area");
}

}  // namespace assets
