// "define.spr", the definitions dialog: the word field with Search and
// Clear, the 26 letter buttons, the text area the definitions are shown in
// (light like the fields, so the text font's anti-aliasing mixes over its own
// paper) and OK; the hidden picture of the first hidden code lies inside the
// text area.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
#include "dialogkit.h"
#include "fontrender.h"
#include "image.h"
#include "modules.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

namespace {

using namespace style;
using kit::Button;
using kit::ButtonFace;
using kit::Centred;
using kit::Field;
using kit::Place;
using kit::Solid;

// The places on the 640 by 480 screen.
constexpr Place kFaceAt{50, 28, 590, 452};
constexpr Place kFieldBackAt{128, 76, 318, 100};
constexpr Place kFieldAt{131, 78, 315, 98};
constexpr Place kSearchAt{332, 73, 428, 103};
constexpr Place kClearAt{440, 73, 536, 103};
constexpr Place kTextAt{74, 186, 566, 404};
constexpr Place kOkAt{270, 412, 370, 442};
constexpr int kLetterLeft = 81, kLetterTop = 114, kLetterW = 34, kLetterH = 26, kLetterPitch = 37,
              kLetterRowPitch = 32;

TypeFace& CaptionFace() {
    static TypeFace f(kSerifBold, 15);
    return f;
}

Place Letter(int i) {
    const int row = i / 13, col = i % 13;
    const int x = kLetterLeft + col * kLetterPitch, y = kLetterTop + row * kLetterRowPitch;
    return Place{x, y, x + kLetterW, y + kLetterH};
}

Canvas FaceCanvas() {
    const Place& p = kFaceAt;
    Canvas c = kit::Face(p, "Definitions");
    ButtonFace().Draw(c, "Word", 76 - p.left, kFieldBackAt.top - p.top + 17, kInk);
    return c;
}

// A letter as a small wooden tile; pressed, it sinks and darkens.
IndexImage LetterImage(int i, bool pressed) {
    const Place p = Letter(i);
    TypeFace& f = ButtonFace();
    Canvas c(p.w(), p.h());
    const Rgb wood = Hex(0xd8b77a);
    c.RoundRectSolid(0, 0, p.w(), p.h(), 4, Scale(kParchmentEdge, 0.7f));
    if (pressed) {
        c.RoundRectSolid(1, 1, p.w() - 1, p.h() - 1, 3, Scale(wood, 0.7f));
        c.RoundRectSolid(2, 3, p.w() - 1, p.h() - 1, 3, Scale(wood, 0.85f));
    } else {
        c.RoundRectSolid(1, 1, p.w() - 1, p.h() - 1, 3, Mix(wood, Hex(0xffffff), 0.35f));
        c.RoundRectSolid(2, 2, p.w() - 1, p.h() - 2, 3, wood);
    }
    const int s = pressed ? 1 : 0;
    const std::string letter(1, char('A' + i));
    Centred(c, f, letter, s, p.w() + s, (p.h() + f.capHeight()) / 2 + s, kInk);
    return ToImage(c, p.left, p.top);
}

// A filled polygon with 4 by 4 supersampled edges.
void Polygon(Canvas& c, const std::vector<std::pair<float, float>>& pts, Rgb colour) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    auto inside = [&pts](float px, float py) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto [xi, yi] = pts[i];
            const auto [xj, yj] = pts[j];
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (int y = int(y0); y <= int(y1); ++y)
        for (int x = int(x0); x <= int(x1); ++x) {
            if (x < 0 || y < 0 || x >= c.width() || y >= c.height()) continue;
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
            if (hits) c.Blend(x, y, colour, hits / 16.0f);
        }
}

// The first hidden code's picture: a fox resting on three tiles that spell
// its name, drawn on the text area's own paper.
IndexImage HiddenPicture() {
    const Place p{kTextAt.left + 8, kTextAt.top + 8, kTextAt.right - 14, kTextAt.bottom - 14};
    Canvas c(p.w(), p.h());
    c.FillRect(0, 0, p.w(), p.h(), kField);
    const float cx = p.w() / 2.0f, top = 14;
    const Rgb fur = Hex(0xd0671f), furDark = Hex(0x8a3b12), cream = Hex(0xfbf0dc), ink = Hex(0x2a1a10);
    // Tail curling round from the right.
    c.Disc(cx + 78, top + 132, 30, fur);
    c.Disc(cx + 96, top + 122, 16, cream);
    c.Disc(cx + 70, top + 140, 24, fur);
    // Body.
    Polygon(c, {{cx - 46, top + 150}, {cx - 30, top + 92}, {cx + 30, top + 92}, {cx + 58, top + 150}},
            fur);
    Polygon(c, {{cx - 18, top + 150}, {cx - 10, top + 104}, {cx + 14, top + 104}, {cx + 22, top + 150}},
            cream);
    // Ears, head and cheeks.
    Polygon(c, {{cx - 44, top + 2}, {cx - 16, top + 34}, {cx - 50, top + 46}}, furDark);
    Polygon(c, {{cx + 44, top + 2}, {cx + 16, top + 34}, {cx + 50, top + 46}}, furDark);
    Polygon(c, {{cx - 40, top + 12}, {cx - 20, top + 36}, {cx - 44, top + 42}}, Hex(0x3a2417));
    Polygon(c, {{cx + 40, top + 12}, {cx + 20, top + 36}, {cx + 44, top + 42}}, Hex(0x3a2417));
    Polygon(c,
            {{cx - 56, top + 40},
             {cx + 56, top + 40},
             {cx + 40, top + 74},
             {cx, top + 100},
             {cx - 40, top + 74}},
            fur);
    Polygon(c, {{cx - 52, top + 56}, {cx - 8, top + 72}, {cx, top + 100}, {cx - 34, top + 82}}, cream);
    Polygon(c, {{cx + 52, top + 56}, {cx + 8, top + 72}, {cx, top + 100}, {cx + 34, top + 82}}, cream);
    // Eyes with a glint, and the nose.
    for (float side : {-1.0f, 1.0f}) {
        c.Disc(cx + side * 20, top + 60, 5.5f, ink);
        c.Disc(cx + side * 20 - 1.5f, top + 58.5f, 1.6f, Hex(0xffffff));
    }
    c.Disc(cx, top + 96, 5, ink);
    // Three tiles.
    const char* name = "FOX";
    for (int i = 0; i < 3; ++i) {
        const float x = cx - 63 + i * 44, y = top + 150;
        c.RoundRectSolid(x, y, x + 38, y + 32, 4, Scale(kParchmentEdge, 0.7f));
        c.RoundRectSolid(x + 1, y + 1, x + 37, y + 31, 3, Hex(0xe4c890));
        c.RoundRectSolid(x + 2, y + 2, x + 36, y + 29, 3, Hex(0xd8b77a));
        Centred(c, CaptionFace(), std::string(1, name[i]), int(x), int(x + 38), int(y + 23), kInk);
    }
    return ToImage(c, p.left, p.top);
}

}  // namespace

void BuildDefineDialog(DataFolder& out) {
    std::vector<IndexImage> im(64);
    im[0] = ToImage(FaceCanvas(), kFaceAt.left, kFaceAt.top);
    im[1] = Button(kClearAt, "Clear", kButtonAmber, false);
    im[2] = Button(kClearAt, "Clear", kButtonAmber, true);
    im[3] = Button(kSearchAt, "Search", kButtonBlue, false);
    im[4] = Button(kSearchAt, "Search", kButtonBlue, true);
    im[5] = Button(kOkAt, "OK", kButtonGreen, false);
    im[6] = Button(kOkAt, "OK", kButtonGreen, true);
    im[7] = Field(kFieldBackAt, kField);
    im[8] = Solid(kFieldAt, kField);
    im[9] = Field(kTextAt, kField);
    im[10] = kit::Unused();  // never drawn
    im[11] = HiddenPicture();
    for (int i = 0; i < 26; ++i) {
        im[12 + 2 * i] = LetterImage(i, false);
        im[13 + 2 * i] = LetterImage(i, true);
    }
    // The face brings the released buttons, the empty field and text area.
    std::vector<int> intoFace = {1, 3, 5, 7, 9};
    for (int i = 0; i < 26; ++i) intoFace.push_back(12 + 2 * i);
    kit::WriteDialog(out, "define.spr", im, intoFace);
}

}  // namespace assets
