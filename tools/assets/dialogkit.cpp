/*
 * Supplies the shared parts of the dialog art: fonts, faces, buttons, fields and radios, plus the
 * saving of a finished dialog and checks on a saved one. The drawing functions work on a canvas
 * with its own origin at 0, 0, and ToImage adds the screen place at the end. WriteDialog pastes
 * and saves the images; ReadBack loads such a file again, so it must come after the writing.
 */
#include "dialogkit.h"

#include "assets.h"
#include "uistyle.h"

namespace assets::kit {

using namespace style;

// Each font is made at its first use and then shared by reference, so all callers draw with the
// same object.
TypeFace& TitleFace() {
    static TypeFace f(kSerifBold, 17);
    return f;
}
TypeFace& BodyFace() {
    static TypeFace f(kSans, 12);
    return f;
}
TypeFace& SmallFace() {
    static TypeFace f(kSans, 11);
    return f;
}
TypeFace& ButtonFace() {
    static TypeFace f(kSansBold, 12);
    return f;
}

// A text wider than the span hangs out on both sides: 120 pixels centred in 0 to 100 start at -10.
// Callers have to leave enough room.
void Centred(Canvas& c, TypeFace& f, const std::string& s, int x0, int x1, int baseline, Rgb ink) {
    f.Draw(c, s, x0 + (x1 - x0 - f.TextWidth(s)) / 2, baseline, ink);
}

// Each layer covers the middle of the one before, which leaves two borders of two pixels. With a
// title, the space down to the rule at 36 is taken.
Canvas Face(const Place& p, const std::string& title) {
    Canvas c(p.w(), p.h());
    c.RoundRectSolid(0, 0, p.w(), p.h(), 10, Scale(kParchmentEdge, 0.6f));
    c.RoundRectSolid(2, 2, p.w() - 2, p.h() - 2, 8, kParchmentEdge);
    c.RoundRectGradient(4, 4, p.w() - 4, p.h() - 4, 7, kParchment, kParchmentShade);
    if (!title.empty()) {
        Centred(c, TitleFace(), title, 0, p.w(), 28, kInk);
        c.HLine(16, p.w() - 16, 36, Mix(kParchmentShade, kParchmentEdge, 0.5f));
    }
    return c;
}

IndexImage Button(const Place& p, const std::string& label, Rgb body, bool pressed) {
    return Button(p, label, body, kButtonInk, pressed);
}

IndexImage Button(const Place& p, const std::string& label, Rgb body, Rgb ink, bool pressed,
                  bool shadowed) {
    Canvas c(p.w(), p.h());
    c.Plate(0, 0, p.w(), p.h(), 6, body, pressed);
    const int s = pressed ? 1 : 0;
    // Half the height plus half the capitals' height centres the capitals: with 30 and 9 the
    // baseline is 19, or 20 when pressed.
    const int baseline = (p.h() + ButtonFace().capHeight()) / 2 + s;
    if (shadowed) {
        Canvas shadow(p.w(), p.h());
        Centred(shadow, ButtonFace(), label, s + 1, p.w() + s + 1, baseline + 1, Hex(0x000000));
        c.Copy(shadow, 0, 0, p.w(), p.h(), 0, 0);
    }
    Centred(c, ButtonFace(), label, s, p.w() + s, baseline, ink);
    // Comes last so that label and shadow are cut at the corners along with the plate, using the
    // plate's radius of 6.
    c.ClipToRoundRect(0, 0, p.w(), p.h(), 6);
    return ToImage(c, p.left, p.top);
}

// Needs images to hold up + 1 already, as nothing grows it: 34 fills 34 and 35.
void PutButton(std::vector<IndexImage>& images, int up, const Place& p, const std::string& label,
               Rgb body) {
    images[size_t(up)] = Button(p, label, body, false);
    images[size_t(up) + 1] = Button(p, label, body, true);
}

Canvas FieldCanvas(const Place& p, Rgb tint, Rgb edge) {
    Canvas c(p.w(), p.h());
    c.FillRect(0, 0, p.w(), p.h(), Scale(edge, 0.7f));
    c.FillRect(1, 1, p.w() - 1, p.h() - 1, tint);
    c.HLine(1, p.w() - 1, 1, Mix(tint, edge, 0.35f));
    return c;
}

IndexImage Field(const Place& p, Rgb tint) { return Field(p, tint, kFieldEdge); }

IndexImage Field(const Place& p, Rgb tint, Rgb edge) {
    return ToImage(FieldCanvas(p, tint, edge), p.left, p.top);
}

IndexImage Solid(const Place& p, Rgb colour) {
    Canvas c(p.w(), p.h());
    c.FillRect(0, 0, p.w(), p.h(), colour);
    return ToImage(c, p.left, p.top);
}

Canvas Circle(bool marked) {
    Canvas c(14, 14);
    c.FillRect(0, 0, 14, 14, kParchment);
    c.Disc(7, 7, 6.5f, kParchmentEdge);
    c.Disc(7, 7, 5, kField);
    if (marked) c.Disc(7, 7, 3, kLit);
    return c;
}

IndexImage Radio(int x, int y, const std::string& label, int width, int labelX) {
    Canvas c(width, 14);
    c.FillRect(0, 0, width, 14, kParchment);
    c.Copy(Circle(false), 0, 0, 14, 14, 0, 0);
    if (!label.empty()) SmallFace().Draw(c, label, labelX, 11, kInk);
    return ToImage(c, x, y);
}

// Same size and ring as a bare radio, so it can cover one exactly; 0, 0 is no real place.
IndexImage Mark() { return ToImage(Circle(true), 0, 0); }

IndexImage Arrow(const Place& p, bool up, bool pressed) {
    Canvas c(p.w(), p.h());
    c.Plate(0, 0, p.w(), p.h(), 4, kButtonBlue, pressed);
    const int s = pressed ? 1 : 0;
    const int cx = p.w() / 2, cy = p.h() / 2;
    for (int row = 0; row < 6; ++row) {
        // Both directions use the same six rows: at a height of 20, up runs from 7 to 12 and down
        // from 12 to 7.
        const int y = up ? cy - 3 + row : cy + 2 - row;
        c.HLine(cx - row + s, cx + row + 1 + s, y + s, kButtonInk);
    }
    c.ClipToRoundRect(0, 0, p.w(), p.h(), 4);
    return ToImage(c, p.left, p.top);
}

IndexImage Unused() { return Solid(Place{0, 0, 1, 1}, kParchment); }

// The images are taken by value, so pasting leaves the caller's list as it was. Pasted parts are
// still written under their own numbers.
void WriteDialog(DataFolder& out, const std::string& name, std::vector<IndexImage> images,
                 const std::vector<int>& intoFace) {
    for (int i : intoFace) Paste(&images[0], images[static_cast<size_t>(i)]);
    for (const IndexImage& im : images)
        if (im.x < 0 || im.y < 0 || im.x + im.width > 640 || im.y + im.height > 480)
            out.Fail(name + ": an image reaches outside the screen");
    out.Write(name, SpriteFileBytes(images));
}

// Walks the coded lines: 0 ends a line, a code below 0x80 is followed by one byte, and 0x83 by
// three. The first 0x80 settles the answer.
bool FullyOpaque(const CoreSprite* s) {
    const uint8_t* p = s->baseAddr();
    for (int line = 0; line < s->height(); ++line)
        for (uint8_t code; (code = *p++) != 0;) {
            if (code == 0x80) return false;
            p += code < 0x80 ? 1 : (code & 0x7F);
        }
    return true;
}

bool ReadBack(DataFolder& out, const std::string& name, LoadedSprites* s, size_t count) {
    std::string why;
    if (!LoadSpriteFile(out.PathOf(name), s, &why)) {
        out.Fail(name + " " + why);
        return false;
    }
    if (s->sprites.size() != count) {
        out.Fail(name + ": " + std::to_string(s->sprites.size()) + " images, not " +
                 std::to_string(count));
        return false;
    }
    return true;
}

// For 3 sprites with 100 bytes of records: 24 + 24 + 104 = 152.
int64_t DialogBytes(const LoadedSprites& s) {
    int64_t records = 0;
    for (int32_t size : s.sizes) records += size;
    const int64_t n = static_cast<int64_t>(s.sprites.size());
    // The index, the pointer table (8 bytes a sprite) and the records, each
    // part 8-byte aligned.
    return ((8 * n + 7) & ~int64_t{7}) + 8 * n + ((records + 7) & ~int64_t{7});
}

}  // namespace assets::kit
