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
#include "dialogkit.h"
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
using kit::Arrow;
using kit::BodyFace;
using kit::Button;
using kit::Centred;
using kit::Field;
using kit::Place;
using kit::SmallFace;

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

Place Row(const Place& cell, int r) {
    const int top = kRowTop + kRowPitch * r + 1;
    return {cell.left, top, cell.right, top + cell.h()};
}

// A dimmed button: the same plate without relief, its label faint.
IndexImage DimButton(const Place& p, const std::string& label) {
    return Button(p, label, kButtonDim, kButtonInkDim, true);
}

IndexImage Face() {
    Canvas c = kit::Face(kFace, "Move Simulation");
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
    BodyFace().Draw(c, "Play-outs of the top move:", kNumber.left - x0, kIterations.top - y0 + 14, kInk);
    Centred(c, SmallFace(), "Esc or Cancel stops a simulation; OK closes.", 0, kFace.w(),
            kButtonTop - 16 - y0, kInkDim);
    return ToImage(c, kFace.left, kFace.top);
}

void Check(DataFolder& out, bool ok, const std::string& what) {
    if (!ok) out.Fail("simulate.spr: " + what);
}

bool SameRect(const CoreSprite* a, const CoreSprite* b) {
    return a->x() == b->x() && a->y() == b->y() && a->width() == b->width() &&
           a->height() == b->height();
}

bool Within(const CoreSprite* s, const CoreSprite* face) {
    return s->x() >= face->x() && s->y() >= face->y() &&
           s->x() + s->width() <= face->x() + face->width() &&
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
    for (auto [a, b] : {std::pair{kSD_SimulateUp, kSD_SimulateCover},
                        {kSD_SimulateUp, kSD_SimulateDown},
                        {kSD_CancelUp, kSD_CancelCover},
                        {kSD_CancelUp, kSD_CancelDown},
                        {kSD_OkUp, kSD_OkCover},
                        {kSD_OkUp, kSD_OkDown},
                        {kSD_ScrollUpUp, kSD_ScrollUpDown},
                        {kSD_ScrollDownUp, kSD_ScrollDownDown}})
        Check(out, SameRect(at(a), at(b)),
              "images " + std::to_string(a) + " and " + std::to_string(b) + " differ in place");
    for (int r = 0; r < 3; ++r) {
        const CoreSprite* selector = at(kSD_RowSelector + r);
        Check(out, Within(selector, face), "a row selector lies outside the face");
        Check(out,
              selector->width() == at(kSD_SelectMark)->width() &&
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
    std::vector<IndexImage> im(kSD_ImageCount, kit::Unused());
    im[kSD_Frame] = Face();
    im[kSD_Options] = DimButton(kOptions, "Options");
    im[kSD_SimulateUp] = Button(kSimulate, "Simulate", kButtonGreen, false);
    im[kSD_SimulateDown] = Button(kSimulate, "Simulate", kButtonGreen, true);
    im[kSD_SimulateCover] = DimButton(kSimulate, "Simulate");
    im[kSD_CancelUp] = Button(kCancel, "Cancel", kButtonRed, false);
    im[kSD_CancelDown] = Button(kCancel, "Cancel", kButtonRed, true);
    im[kSD_CancelCover] = DimButton(kCancel, "Cancel");
    im[kSD_OkUp] = Button(kOk, "OK", kButtonGreen, false);
    im[kSD_OkDown] = Button(kOk, "OK", kButtonGreen, true);
    im[kSD_OkCover] = DimButton(kOk, "OK");
    im[kSD_SelectMark] = kit::Mark();
    for (int r = 0; r < 3; ++r) {
        im[kSD_RowSelector + r] = kit::Radio(kSelectorX, kRowTop + kRowPitch * r + 3, "", 14);
        im[kSD_Cells + 3 * r] = Field(Row(kNumber, r), kField);
        im[kSD_Cells + 3 * r + 1] = Field(Row(kWord, r), kField);
        im[kSD_Cells + 3 * r + 2] = Field(Row(kValue, r), kField);
    }
    im[kSD_ScrollUpUp] = Arrow(kScrollUp, true, false);
    im[kSD_ScrollUpDown] = Arrow(kScrollUp, true, true);
    im[kSD_ScrollDownUp] = Arrow(kScrollDown, false, false);
    im[kSD_ScrollDownDown] = Arrow(kScrollDown, false, true);
    im[kSD_IterationBox] = Field(kIterations, kField);

    // The dialog draws only its face and its covers: the released buttons,
    // the selectors and the empty fields are painted into the face.
    std::vector<int> intoFace = {kSD_Options,    kSD_SimulateUp,   kSD_CancelUp,    kSD_OkUp,
                                 kSD_ScrollUpUp, kSD_ScrollDownUp, kSD_IterationBox};
    for (int r = 0; r < 3; ++r)
        for (int i :
             {kSD_RowSelector + r, kSD_Cells + 3 * r, kSD_Cells + 3 * r + 1, kSD_Cells + 3 * r + 2})
            intoFace.push_back(i);
    kit::WriteDialog(out, "simulate.spr", im, intoFace);
    Verify(out);
}

}  // namespace assets
