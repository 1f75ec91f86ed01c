// Two dialogs of the Guides menu: the hint dialog "hint.spr", a strip over
// the rack below the board (so the keyboard cursor it places on the board
// never lands on it), and the word lister "wordlist.spr". Every face lies at
// its own place on the 640 by 480 screen; buttons are an up and a down image
// (the lister's also a dimmed one) over the face.
#include <cstdint>
#include <string>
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
using kit::Field;
using kit::Inside;
using kit::Place;
using kit::SmallFace;
using kit::Solid;
using kit::TitleFace;

TypeFace& HeadFace() {
    static TypeFace f(kSansBold, 10);
    return f;
}
// Writes text placed in screen coordinates onto a face canvas at p.
void Label(Canvas& face, const Place& p, TypeFace& f, const std::string& s, int x, int baseline,
           Rgb ink = kInk) {
    f.Draw(face, s, x - p.left, baseline - p.top, ink);
}

// The scroll arrows of these narrow buttons: a tighter corner than the kit's
// and a head of five rows, the plate left unclipped.
IndexImage SlimArrow(const Place& p, bool up, bool pressed) {
    Canvas c(p.w(), p.h());
    c.Plate(0, 0, p.w(), p.h(), 3, kButtonBlue, pressed);
    const int s = pressed ? 1 : 0, cx = p.w() / 2, cy = p.h() / 2;
    for (int row = 0; row < 5; ++row) {
        const int yy = up ? cy - 3 + row : cy + 2 - row;
        c.HLine(cx - row + s, cx + row + s + 1, yy + s, kButtonInk);
    }
    return ToImage(c, p.left, p.top);
}

// ---------------------------------------------------------------------------
// Hints

namespace hint {
const Place kFace{40, 400, 600, 478};
constexpr int kRowsLeft = 116, kRowsRight = 452, kRowTop = 416, kRowPitch = 19, kRowHeight = 18;
// Columns of a row: rank, word, score, leave (left edges of their text places).
constexpr int kColumn[4] = {118, 166, 310, 356};
const Place kUp{458, 416, 476, 434};
const Place kDown{458, 454, 476, 472};
const Place kOk{488, 412, 590, 438};
const Place kCancel{488, 445, 590, 471};
}  // namespace hint

IndexImage HintRow(int r, bool lit) {
    using namespace hint;
    const Place p{kRowsLeft, kRowTop + kRowPitch * r, kRowsRight, kRowTop + kRowPitch * r + kRowHeight};
    const Rgb tint = lit ? Hex(0xf7e2b2) : kField;
    const Rgb edge = lit ? kLit : kFieldEdge;
    Canvas c(p.w(), p.h());
    c.FillRect(0, 0, p.w(), p.h(), Scale(edge, lit ? 1.0f : 0.7f));
    c.FillRect(1, 1, p.w() - 1, p.h() - 1, tint);
    for (int k = 1; k < 4; ++k)
        c.VLine(kColumn[k] - 3 - p.left, 3, p.h() - 3, Mix(tint, kFieldEdge, 0.3f));
    return ToImage(c, p.left, p.top);
}

void BuildHint(DataFolder& out) {
    using namespace hint;
    Canvas fc = kit::Face(kFace, "");
    TitleFace().Draw(fc, "Hints", 16, 46, kInk);
    const char* heads[4] = {"RANK", "WORD", "SCORE", "LEAVE"};
    for (int k = 0; k < 4; ++k) Label(fc, kFace, HeadFace(), heads[k], kColumn[k] + 1, 413, kInkDim);

    std::vector<IndexImage> im(25);
    im[0] = ToImage(fc, kFace.left, kFace.top);
    im[1] = HintRow(0, true);  // drawn at the selected row's place
    for (int r = 0; r < 3; ++r) im[2 + r] = HintRow(r, false);
    im[5] = SlimArrow(kUp, true, false);
    im[6] = SlimArrow(kUp, true, true);
    im[7] = SlimArrow(kDown, false, false);
    im[8] = SlimArrow(kDown, false, true);
    // The places of the texts: only their corners are read.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) {
            const int x = kColumn[k] - (k == 0 ? 2 : (k == 2 ? 4 : 3));
            const int y = kRowTop + kRowPitch * r;
            im[9 + 4 * r + k] = Solid(Place{x, y, x + 1, y + 1}, kField);
        }
    im[21] = Button(kCancel, "Cancel", kButtonRed, false);
    im[22] = Button(kCancel, "Cancel", kButtonRed, true);
    im[23] = Button(kOk, "OK", kButtonGreen, false);
    im[24] = Button(kOk, "OK", kButtonGreen, true);

    for (const Place& p : {kUp, kDown, kOk, kCancel})
        if (!Inside(p, kFace)) out.Fail("hint.spr: a button lies outside the face");
    // The highlight is drawn at a row's place and must cover it exactly; the
    // texts start inside their rows.
    for (int r = 0; r < 3; ++r) {
        const IndexImage& row = im[2 + r];
        if (im[1].width != row.width || im[1].height != row.height)
            out.Fail("hint.spr: the highlight and a row differ in size");
        for (int k = 0; k < 4; ++k) {
            const IndexImage& t = im[9 + 4 * r + k];
            if (t.x < row.x || t.x >= row.x + row.width || t.y != row.y)
                out.Fail("hint.spr: a text place lies outside its row");
        }
    }
    // Below the board's last line (and the keyboard cursor's images on it).
    if (kFace.top < 398) out.Fail("hint.spr: the face reaches over the board");
    kit::WriteDialog(out, "hint.spr", im, {2, 3, 4, 5, 7, 21, 23});
}

// ---------------------------------------------------------------------------
// Word lister

namespace lister {
const Place kFace{40, 24, 600, 456};
// The six fields: background, then the text box inside it.
const Place kRack{56, 84, 316, 104};
const Place kBoard{56, 128, 316, 148};
const Place kPrefix{56, 172, 180, 192};
const Place kSuffix{192, 172, 316, 192};
const Place kMin{150, 204, 180, 224};
const Place kMax{206, 204, 236, 224};
constexpr int kRadioTop = 262, kRadioPitch = 22;
const Place kCount{432, 66, 512, 86};
const Place kList{332, 92, 568, 404};
const Place kScrollUp{570, 92, 586, 108};
const Place kBar{570, 108, 586, 388};
const Place kScrollDown{570, 388, 586, 404};
constexpr int kTabHeight = 28;
const Place kListButton{56, 412, 146, 440};
const Place kSave{156, 412, 246, 440};
const Place kCancel{400, 412, 490, 440};
const Place kOk{500, 412, 590, 440};
}  // namespace lister

// A radio: its circle, and its label's place (the label itself stands in
// the face) as the rest of its hit area.
IndexImage Radio(int x, int y, int width) {
    Canvas c(width, 14);
    c.Disc(7, 7, 6.5f, kParchmentEdge);
    c.Disc(7, 7, 5, kField);
    return ToImage(c, x, y);
}

IndexImage Mark() {
    Canvas c(14, 14);
    c.Disc(7, 7, 6.5f, kParchmentEdge);
    c.Disc(7, 7, 5, kField);
    c.Disc(7, 7, 3, kLit);
    return ToImage(c, 0, 0);
}

void AddButton(std::vector<IndexImage>& im, int first, const Place& p, const std::string& label,
               Rgb body) {
    im[first] = Button(p, label, body, false);
    // The dimmed one: released, its faint label without a shadow.
    im[first + 1] = Button(p, label, kButtonDim, kButtonInkDim, false, false);
    im[first + 2] = Button(p, label, body, true);
}

void BuildWordLister(DataFolder& out) {
    using namespace lister;
    Canvas fc = kit::Face(kFace, "Word Lister");
    Label(fc, kFace, SmallFace(), "Letters on your rack", kRack.left, kRack.top - 5);
    Label(fc, kFace, SmallFace(), "Letters on the board", kBoard.left, kBoard.top - 5);
    Label(fc, kFace, SmallFace(), "Starts with", kPrefix.left, kPrefix.top - 5);
    Label(fc, kFace, SmallFace(), "Ends with", kSuffix.left, kSuffix.top - 5);
    Label(fc, kFace, SmallFace(), "Lengths from", kRack.left, kMin.bottom - 6);
    Label(fc, kFace, SmallFace(), "to", kMin.right + 9, kMin.bottom - 6);
    Label(fc, kFace, SmallFace(), "letters", kMax.right + 8, kMax.bottom - 6);
    Label(fc, kFace, HeadFace(), "WHAT TO LIST", kRack.left, kRadioTop - 8, kInkDim);
    Label(fc, kFace, SmallFace(), "Words found:", kList.left, kCount.bottom - 6);

    std::vector<IndexImage> im(47);
    im[0] = ToImage(fc, kFace.left, kFace.top);
    const Rgb dim = Mix(kParchmentShade, kInkDim, 0.25f);
    auto cover = [&](const Place& p) { return Field(p, dim, kInkDim); };
    im[1] = cover(kMin);
    im[2] = cover(kMax);
    AddButton(im, 3, kListButton, "List", kButtonBlue);
    AddButton(im, 6, kSave, "Save", kButtonAmber);
    AddButton(im, 9, kCancel, "Cancel", kButtonRed);
    AddButton(im, 12, kOk, "OK", kButtonGreen);
    // The bar: a sunken track.
    {
        Canvas c(kBar.w(), kBar.h());
        c.FillRect(0, 0, kBar.w(), kBar.h(), Scale(kParchmentEdge, 0.8f));
        c.FillRect(1, 1, kBar.w() - 1, kBar.h() - 1, Mix(kParchmentShade, kParchmentEdge, 0.35f));
        c.VLine(1, 1, kBar.h() - 1, Scale(kParchmentEdge, 0.6f));
        im[15] = ToImage(c, kBar.left, kBar.top);
    }
    im[16] = SlimArrow(kScrollUp, true, false);
    im[17] = SlimArrow(kScrollUp, true, true);
    im[18] = SlimArrow(kScrollDown, false, false);
    im[19] = SlimArrow(kScrollDown, false, true);
    {
        Canvas c(kBar.w() - 2, kTabHeight);
        c.Plate(0, 0, c.width(), c.height(), 3, kButtonBlue, false);
        for (int k = -1; k <= 1; ++k)
            c.HLine(4, c.width() - 4, kTabHeight / 2 + 3 * k, Mix(kButtonBlue, kButtonInk, 0.6f));
        im[20] = ToImage(c, kBar.left + 1, kBar.top);
    }
    const Place fields[6] = {kRack, kBoard, kPrefix, kSuffix, kMin, kMax};
    const int back[6] = {21, 23, 25, 27, 30, 32};
    const int box[6] = {34, 35, 36, 37, 31, 33};
    const int covers[4] = {22, 24, 26, 28};
    for (int k = 0; k < 6; ++k) {
        im[back[k]] = Field(fields[k], kField);
        const Place& f = fields[k];
        im[box[k]] = Solid(Place{f.left + 2, f.top + 1, f.right - 2, f.bottom - 1}, kField);
        if (k < 4) im[covers[k]] = cover(f);
    }
    im[29] = Field(kCount, kField);
    // The count's one row, its text lowered to the middle of the box.
    im[38] = Solid(Place{kCount.left + 2, kCount.top + 3, kCount.right - 2, kCount.bottom}, kField);
    {
        // The list, with a faint line between its two columns.
        Canvas c = kit::FieldCanvas(kList, kField, kFieldEdge);
        const int textWidth = kList.w() - 6;  // the list's text area: left + 2 to right - 4
        c.VLine(2 + textWidth / 2 - 4, 6, kList.h() - 6, Mix(kField, kFieldEdge, 0.25f));
        im[39] = ToImage(c, kList.left, kList.top);
    }
    im[40] = Mark();
    const char* modes[6] = {"Words from your rack",    "Bingos: your rack and one more",
                            "Words with Q and no U",   "Hooks: a letter before or after",
                            "Words with J, Q, X or Z", "Vowel dumps"};
    for (int k = 0; k < 6; ++k) {
        im[41 + k] = Radio(kRack.left, kRadioTop + kRadioPitch * k, kRack.w());
        Label(fc, kFace, SmallFace(), modes[k], kRack.left + 20, kRadioTop + kRadioPitch * k + 11);
    }
    im[0] = ToImage(fc, kFace.left, kFace.top);

    for (const Place& p : {kListButton, kSave, kCancel, kOk, kList, kBar, kCount})
        if (!Inside(p, kFace)) out.Fail("wordlist.spr: a part lies outside the face");
    // Each field's box lies inside its background, which its cover covers.
    for (int k = 0; k < 6; ++k) {
        const IndexImage& b = im[box[k]];
        const IndexImage& bg = im[back[k]];
        if (b.x < bg.x || b.y < bg.y || b.x + b.width > bg.x + bg.width ||
            b.y + b.height > bg.y + bg.height)
            out.Fail("wordlist.spr: a field's box reaches outside its background");
        const IndexImage& c = im[k < 4 ? covers[k] : k - 3];
        if (c.x != bg.x || c.y != bg.y || c.width != bg.width || c.height != bg.height)
            out.Fail("wordlist.spr: a cover does not lie over its field");
    }
    if (im[20].width > kBar.w() - 2 || im[20].height >= kBar.h())
        out.Fail("wordlist.spr: the scroll tab does not fit its bar");
    kit::WriteDialog(out, "wordlist.spr", im,
                     {3, 6, 10, 12, 15, 16, 18, 21, 23, 25, 27, 29, 30, 32, 39, 41, 42, 43, 44, 45, 46});

    // Saving opens the file-name dialog over the lister and then perhaps the
    // question whether to replace a file: the three must fit the room the
    // interface check keeps for dialogs. A loaded dialog takes its records,
    // its index and 8 bytes of pointer per sprite.
    int64_t nest = 0;
    for (const char* name : {"wordlist.spr", "getfile.spr", "fileexis.spr"}) {
        std::vector<uint8_t> bytes;
        if (!ReadBytes(out.PathOf(name), &bytes) || bytes.size() < 32) {
            out.Fail(std::string("wordlist.spr: cannot read back ") + name);
            return;
        }
        const int64_t n = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | int64_t{bytes[3]} << 24;
        nest += static_cast<int64_t>(bytes.size()) - 32 + 8 * n + 8;
    }
    out.Note("word lister with the file name and the question over it: " + std::to_string(nest) +
             " bytes of dialog memory");
    if (nest > 300000) out.Fail("wordlist.spr: the lister's nest of dialogs needs too much memory");
}

}  // namespace

void BuildHintDialog(DataFolder& out) { BuildHint(out); }
void BuildWordListerDialog(DataFolder& out) { BuildWordLister(out); }

}  // namespace assets
