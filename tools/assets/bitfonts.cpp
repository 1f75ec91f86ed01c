#include "bitfonts.h"

#include <algorithm>
#include <stdexcept>

#include "fontrender.h"
#include "assets.h"
#include "modules.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

const std::vector<BitFontLook>& BitFontLooks() {
    using namespace style;
    // Player-box fonts: names in bold gold, score and time in cream; the dim
    // set for the seats not to move. Entry fonts: dark ink on the light
    // fields of the dialogs, the chat and the communication box.
    static const std::vector<BitFontLook> looks = {
        {"pbfnt14.fnt", "pbfnt14.spr", kSansBold, 13, 14, kBoxInkName, kBoxFace},
        {"pbfnt12.fnt", "pbfnt12.spr", kSans, 11, 12, kBoxInk, kBoxFace},
        {"pbfnt10.fnt", "pbfnt10.spr", kSans, 10, 11, kBoxInk, kBoxFace},
        {"pbdfnt14.fnt", "pbdfnt14.spr", kSansBold, 13, 14, kBoxInkDim, kBoxFaceDim},
        {"pbdfnt12.fnt", "pbdfnt12.spr", kSans, 11, 12, kBoxInkDim, kBoxFaceDim},
        {"pbdfnt10.fnt", "pbdfnt10.spr", kSans, 10, 11, kBoxInkDim, kBoxFaceDim},
        {"ENTRFNT1.FNT", "entrfnt1.spr", kSans, 11, 13, kFieldInk, kField},
        {"ENTRFNT2.FNT", "entrfnt2.spr", kSansBold, 11, 13, kFieldInk, kField},
        {"ENTRFNT3.FNT", "entrfnt3.spr", kSans, 11, 13, Hex(0x1c2f55), kField},
    };
    return looks;
}

std::string FontDescription(const std::string& sprFile) {
    return sprFile + "\nr " + std::to_string(kFirstGlyphCode) + " " + std::to_string(kLastGlyphCode) +
           " 0 " + std::to_string(kLastGlyphCode - kFirstGlyphCode + 1) + "\nd\n";
}

std::vector<IndexImage> RenderBitFont(const BitFontLook& look) {
    TypeFace face(look.face, look.pixels);
    // The baseline sits so that the descenders just fit; caps reach up to the
    // line's top.
    const int baseline = look.lineHeight - std::min(face.descent(), look.lineHeight / 3);
    if (face.capHeight() > baseline)
        throw std::runtime_error(std::string(look.fntName) + ": capitals do not fit the line");
    std::vector<IndexImage> glyphs;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const GlyphMask& g = face.Glyph(static_cast<unsigned char>(code));
        const int width = std::max(1, g.advance);
        Canvas cell(width, look.lineHeight);
        if (code == '_') {
            // DejaVu's low line sits below the line the fonts keep: a rule
            // on the line's last row instead.
            cell.HLine(0, width, look.lineHeight - 1, look.ink);
        } else if (code != ' ') {
            face.Draw(cell, std::string(1, char(code)), 0, baseline, look.ink);
        }
        // Faint fringes drop out; the rest is mixed over the font's paper.
        glyphs.push_back(ToImage(cell, 0, 0, 0.14f, &look.paper));
    }
    return glyphs;
}

void BuildFonts(DataFolder& out) {
    for (const BitFontLook& look : BitFontLooks()) {
        out.Write(look.sprName, SpriteFileBytes(RenderBitFont(look)));
        out.Write(look.fntName, FontDescription(look.sprName));
    }
}

}  // namespace assets
