// "simulate.spr", the simulation screen: a parchment face over the board with
// three candidate rows (a selector, the number, the move and its average in
// light fields), the scroll arrows beside them, the box of the iteration
// count, and the Simulate, Cancel, Options and OK buttons with the dimmed
// covers the game lays over the buttons that cannot act. The file is read
// back through the core's sprite readers and its places checked against
// what the game draws into them.
#include <string>
#include <vector>

#include "assets.h"
#include "fontrender.h"
#include "image.h"
#include "lxdsrc/lxdsim.h"
#include "modules.h"
#include "uicanvas.h"
#include "uistyle.h"
#include "verify.h"

namespace assets {

namespace {

using namespace style;

struct Place {
    int left, top, right, bottom;
    int w() const { return right - left; }
    int h() const { return bottom - top; }
};

// The face, and where the game draws into it. Everything stays above the
// rack (its slots start at y 418): the dialog closes while no seat is to
// move, and the refresh under it then redraws no rack.
constexpr Place kFace{128, 66, 512, 404};
constexpr int kRowTop = 186;  // row r at kRowTop + kRowPitch * r
constexpr int kRowPitch = 30;
constexpr int kCellHeight = 19;  // the entry font's 13-pixel line at y + 2
constexpr Place kNumber{170, 0, 202, kCellHeight};
constexpr Place kWord{208, 0, 362, kCellHeight};
constexpr Place kValue{368, 0, 436, kCellHeight};
constexpr int kSelectorX = 148;
constexpr Place kScrollUp{448, 186, 472, 208};
constexpr Place kScrollDown{448, 244, 472, 266};
constexpr Place kIterations{356, 292, 436, 311};
constexpr int kButtonTop = 360, kButtonBottom = 390;
constexpr Place kSimulate{146, kButtonTop, 228, kButtonBottom};
constexpr Place kCancel{236, kButtonTop, 318, kButtonBottom};
constexpr Place kOptions{326, kButtonTop, 408, kButtonBottom};
constexpr Place kOk{416, kButtonTop, 498, kButtonBottom};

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

void Centred(Canvas& c, TypeFace& f, const std::string& s, int x0, int x1, int baseline, Rgb ink) {
    f.Draw(c, s, x0 + (x1 - x0 - f.TextWidth(s)) / 2, baseline, ink);
}

Place Row(const Place& cell, int r) {
    const int top = kRowTop + kRowPitch * r + 1;
    return {cell.left, top, cell.right, top + cell.h()};
}

IndexImage Button(const Place& p, const std::string& label, Rgb body, Rgb ink, bool pressed) {
    Canvas c(p.w(), p.h());
    c.Plate(0, 0, p.w(), p.h(), 6, body, pressed);
    const int s = pressed ? 1 : 0;
    const int baseline = (p.h() + ButtonFace().capHeight()) / 2 + s;
    Canvas shadow(p.w(), p.h());
    Centred(shadow, ButtonFace(), label, s + 1, p.w() + s + 1, baseline + 1, Hex(0x000000));
    c.Copy(shadow, 0, 0, p.w(), p.h(), 0, 0);
    Centred(c, ButtonFace(), label, s, p.w() + s, baseline, ink);
    c.ClipToRoundRect(0, 0, p.w(), p.h(), 6);
    return ToImage(c, p.left, p.top);
}

// A dimmed button: the same plate without relief, its label faint.
IndexImage DimButton(const Place& p, const std::string& label) {
    return Button(p, label, kButtonDim, kButtonInkDim, true);
}

// A light field with a darker edge, opaque over its whole place.
IndexImage Field(const Place& p) {
    Canvas c(p.w(), p.h());
    c.FillRect(0, 0, p.w(), p.h(), Scale(kFieldEdge, 0.7f));
    c.FillRect(1, 1, p.w() - 1, p.h() - 1, kField);
    c.HLine(1, p.w() - 1, 1, Mix(kField, kFieldEdge, 0.35f));
    return ToImage(c, p.left, p.top);
}

// A row selector, and the mark of the chosen one: opaque circles on the
// parchment, the mark with its dot.
IndexImage Selector(int x, int y, bool chosen) {
    Canvas c(14, 14);
    c.FillRect(0, 0, 14, 14, kParchment);
    c.Disc(7, 7, 6.5f, kParchmentEdge);
    c.Disc(7, 7, 5, kField);
    if (chosen) c.Disc(7, 7, 3, kLit);
    return ToImage(c, x, y);
}

IndexImage Arrow(const Place& p, bool up, bool pressed) {
    Canvas c(p.w(), p.h());
    c.Plate(0, 0, p.w(), p.h(), 4, kButtonBlue, pressed);
    const int s = pressed ? 1 : 0;
    const int cx = p.w() / 2, cy = p.h() / 2;
    for (int row = 0; row < 6; ++row) {
        const int y = up ? cy - 3 + row : cy + 2 - row;
        c.HLine(cx - row + s, cx + row + 1 + s, y + s, kButtonInk);
    }
    c.ClipToRoundRect(0, 0, p.w(), p.h(), 4);
    return ToImage(c, p.left, p.top);
}

IndexImage Unused() {
    Canvas c(1, 1);
    c.FillRect(0, 0, 1, 1, kParchment);
    return ToImage(c, 0, 0);
}

IndexImage Face() {
    Canvas c(kFace.w(), kFace.h());
    c.RoundRectSolid(0, 0, kFace.w(), kFace.h(), 10, Scale(kParchmentEdge, 0.6f));
    c.RoundRectSolid(2, 2, kFace.w() - 2, kFace.h() - 2, 8, kParchmentEdge);
    c.RoundRectGradient(4, 4, kFace.w() - 4, kFace.h() - 4, 7, kParchment, kParchmentShade);
    Centred(c, TitleFace(), "Move Simulation", 0, kFace.w(), 28, kInk);
    c.HLine(16, kFace.w() - 16, 36, Mix(kParchmentShade, kParchmentEdge, 0.5f));
    const int x0 = kFace.left, y0 = kFace.top;
    Centred(c, BodyFace(), "Kivra's best moves for your rack. Simulate plays", 0, kFace.w(), 56, kInk);
    Centred(c, BodyFace(), "each one out against random racks of the unseen", 0, kFace.w(), 72, kInk);
    Centred(c, BodyFace(), "tiles and shows its average result in points.", 0, kFace.w(), 88, kInk);
    const int labels = kRowTop - 6 - y0;
    SmallFace().Draw(c, "No.", kNumber.left - x0 + 2, labels, kInkDim);
    SmallFace().Draw(c, "Move", kWord.left - x0 + 3, labels, kInkDim);
    SmallFace().Draw(c, "Average", kValue.left - x0 + 4, labels, kInkDim);
    // A groove under the rows and the scroll arrows.
    c.HLine(20, kFace.w() - 20, kRowTop + 3 * kRowPitch + 2 - y0,
            Mix(kParchmentShade, kParchmentEdge, 0.5f));
    BodyFace().Draw(c, "Play-outs of the top move:", kNumber.left - x0,
                    kIterations.top - y0 + 14, kInk);
    Centred(c, SmallFace(), "Esc or Cancel stops a simulation; OK closes.", 0, kFace.w(),
            kButtonTop - 16 - y0, kInkDim);
    return ToImage(c, kFace.left, kFace.top);
}

void Check(DataFolder& out, bool ok, const std::string& what) {
    if (!ok) out.Fail("simulate.spr: " + what);
}

bool SameRect(const CoreSprite* a, const CoreSprite* b) {
    return a->x() == b->x() && a->y() == b->y() && a->width() == b->width() && a->height() == b->height();
}

bool Within(const CoreSprite* s, const CoreSprite* face) {
    return s->x() >= face->x() && s->y() >= face->y() && s->x() + s->width() <= face->x() + face->width() &&
           s->y() + s->height() <= face->y() + face->height();
}

// Reads the file back through the core's readers and checks what the game
// relies on.
void Verify(DataFolder& out) {
    LoadedSprites s;
    std::string why;
    if (!LoadSpriteFile(out.PathOf("simulate.spr"), &s, &why)) {
        out.Fail("simulate.spr " + why);
        return;
    }
    Check(out, s.sprites.size() == static_cast<size_t>(kSD_ImageCount), "37 images");
    if (s.sprites.size() < static_cast<size_t>(kSD_ImageCount)) return;
    auto at = [&](int i) { return s.sprites[static_cast<size_t>(i)]; };
    const CoreSprite* face = at(kSD_Frame);
    Check(out, face->y() + face->height() <= 412, "the face reaches the rack");
    for (int i : {kSD_Options, kSD_SimulateUp, kSD_SimulateCover, kSD_SimulateDown, kSD_CancelUp,
                  kSD_CancelCover, kSD_CancelDown, kSD_OkUp, kSD_OkCover, kSD_OkDown, kSD_ScrollUpUp,
                  kSD_ScrollUpDown, kSD_ScrollDownUp, kSD_ScrollDownDown, kSD_IterationBox})
        Check(out, Within(at(i), face), "image " + std::to_string(i) + " lies outside the face");
    // Covers and pressed images stand exactly over their buttons.
    for (auto [a, b] : {std::pair{kSD_SimulateUp, kSD_SimulateCover}, {kSD_SimulateUp, kSD_SimulateDown},
                        {kSD_CancelUp, kSD_CancelCover}, {kSD_CancelUp, kSD_CancelDown},
                        {kSD_OkUp, kSD_OkCover}, {kSD_OkUp, kSD_OkDown},
                        {kSD_ScrollUpUp, kSD_ScrollUpDown}, {kSD_ScrollDownUp, kSD_ScrollDownDown}})
        Check(out, SameRect(at(a), at(b)), "images " + std::to_string(a) + " and " + std::to_string(b) +
                                               " differ in place");
    for (int r = 0; r < 3; ++r) {
        const CoreSprite* selector = at(kSD_RowSelector + r);
        Check(out, Within(selector, face), "a row selector lies outside the face");
        Check(out, selector->width() == at(kSD_SelectMark)->width() &&
                       selector->height() == at(kSD_SelectMark)->height(),
              "the mark does not cover a selector");
        for (int k = 0; k < 3; ++k) {
            const CoreSprite* cell = at(kSD_Cells + 3 * r + k);
            Check(out, Within(cell, face), "a cell lies outside the face");
            // The entry font's line of 13 pixels at y + 2.
            Check(out, cell->height() >= 15, "a cell is lower than a line of text");
        }
    }
    Check(out, at(kSD_IterationBox)->height() >= 15, "the iteration box is lower than a line");
}

}  // namespace

void BuildSimulateDialog(DataFolder& out) {
    std::vector<IndexImage> im(kSD_ImageCount, Unused());
    im[kSD_Frame] = Face();
    im[kSD_Options] = DimButton(kOptions, "Options");
    im[kSD_SimulateUp] = Button(kSimulate, "Simulate", kButtonGreen, kButtonInk, false);
    im[kSD_SimulateDown] = Button(kSimulate, "Simulate", kButtonGreen, kButtonInk, true);
    im[kSD_SimulateCover] = DimButton(kSimulate, "Simulate");
    im[kSD_CancelUp] = Button(kCancel, "Cancel", kButtonRed, kButtonInk, false);
    im[kSD_CancelDown] = Button(kCancel, "Cancel", kButtonRed, kButtonInk, true);
    im[kSD_CancelCover] = DimButton(kCancel, "Cancel");
    im[kSD_OkUp] = Button(kOk, "OK", kButtonGreen, kButtonInk, false);
    im[kSD_OkDown] = Button(kOk, "OK", kButtonGreen, kButtonInk, true);
    im[kSD_OkCover] = DimButton(kOk, "OK");
    im[kSD_SelectMark] = Selector(0, 0, true);
    for (int r = 0; r < 3; ++r) {
        im[kSD_RowSelector + r] = Selector(kSelectorX, kRowTop + kRowPitch * r + 3, false);
        im[kSD_Cells + 3 * r] = Field(Row(kNumber, r));
        im[kSD_Cells + 3 * r + 1] = Field(Row(kWord, r));
        im[kSD_Cells + 3 * r + 2] = Field(Row(kValue, r));
    }
    im[kSD_ScrollUpUp] = Arrow(kScrollUp, true, false);
    im[kSD_ScrollUpDown] = Arrow(kScrollUp, true, true);
    im[kSD_ScrollDownUp] = Arrow(kScrollDown, false, false);
    im[kSD_ScrollDownDown] = Arrow(kScrollDown, false, true);
    im[kSD_IterationBox] = Field(kIterations);

    // The dialog draws only its face and its covers: the released buttons,
    // the selectors and the empty fields are painted into the face.
    std::vector<int> intoFace = {kSD_Options,    kSD_SimulateUp,   kSD_CancelUp, kSD_OkUp,
                                 kSD_ScrollUpUp, kSD_ScrollDownUp, kSD_IterationBox};
    for (int r = 0; r < 3; ++r)
        for (int i : {kSD_RowSelector + r, kSD_Cells + 3 * r, kSD_Cells + 3 * r + 1, kSD_Cells + 3 * r + 2})
            intoFace.push_back(i);
    for (int i : intoFace) Paste(&im[0], im[static_cast<size_t>(i)]);
    for (const IndexImage& image : im)
        if (image.x < 0 || image.y < 0 || image.x + image.width > 640 || image.y + image.height > 480)
            out.Fail("simulate.spr: an image reaches outside the screen");
    out.Write("simulate.spr", SpriteFileBytes(im));
    Verify(out);
}

}  // namespace assets
