#include "bitfonts.h"

#include <algorithm>
#include <stdexcept>

#include "fontrender.h"
#include "assets.h"
#include "modules.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

const std::vector<BitFontSpec>& BitFontSpecs() {
    using namespace style;
    // Player-box fonts: names in bold gold, score and time in cream; the dim
    // set for the seats not to move. Entry fonts: dark ink on the light
    // fields of the dialogs, the chat and the communication box.
    static const std::vector<BitFontSpec> specs = {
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
    return specs;
}

std::string FontDescription(const std::string& sprFile) {
    return sprFile + "\nr " + std::to_string(kFirstGlyphCode) + " " +
           std::to_string(kLastGlyphCode) + " 0 " +
           std::to_string(kLastGlyphCode - kFirstGlyphCode + 1) + "\nd\n";
}

std::vector<IndexImage> RenderBitFont(const BitFontSpec& spec) {
    TypeFace face(spec.face, spec.pixels);
    // The baseline sits so that the descenders just fit; caps reach up to the
    // line's top.
    const int baseline = spec.lineHeight - std::min(face.descent(), spec.lineHeight / 3);
    if (face.capHeight() > baseline)
        throw std::runtime_error(std::string(spec.fntName) + ": capitals do not fit the line");
    std::vector<IndexImage> glyphs;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        const GlyphMask& g = face.Glyph(static_cast<unsigned char>(code));
        const int width = std::max(1, g.advance);
        Canvas cell(width, spec.lineHeight);
        if (code != ' ') face.Draw(cell, std::string(1, char(code)), 0, baseline, spec.ink);
        // Faint fringes drop out; the rest is mixed over the font's paper.
        glyphs.push_back(ToImage(cell, 0, 0, 0.14f, &spec.paper));
    }
    return glyphs;
}

void BuildFonts(DataFolder& out) {
    for (const BitFontSpec& spec : BitFontSpecs()) {
        out.Write(spec.sprName, SpriteFileBytes(RenderBitFont(spec)));
        out.Write(spec.fntName, FontDescription(spec.sprName));
    }
}

}  // namespace assets
