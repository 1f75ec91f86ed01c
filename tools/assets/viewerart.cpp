// The two text viewers, "lxdhelp.spr" (the manual) and "recap.spr" (the game
// recap, with Save): one layout, a wide light text area over most of the
// screen, a scroll column of two arrows, a grooved bar and a tab at its
// right, OK (and Save) below. Both are read back and their places checked:
// the bar hides the tab it is redrawn over, the tab fits the bar, and the
// recap with the file-name dialog and the question over it fits the dialog
// memory.
#include <string>
#include <vector>

#include "assets.h"
#include "dialogkit.h"
#include "lxdsrc/lxdhelp.h"
#include "modules.h"
#include "uistyle.h"

namespace assets {

namespace {

using namespace style;
using kit::Place;

constexpr Place kFace{16, 26, 624, 462};
constexpr Place kTextArea{32, 62, 592, 414};
constexpr Place kUp{596, 62, 614, 80};
constexpr Place kBar{596, 82, 614, 394};
constexpr Place kDown{596, 396, 614, 414};
constexpr int kTabHeight = 26;
constexpr int kButtonTop = 424, kButtonBottom = 452;
// The entry fonts' rows in the text area: 13 pixels and 2 between.
constexpr int kRowHeight = 15;

IndexImage Bar() {
    Canvas c(kBar.w(), kBar.h());
    c.FillRect(0, 0, kBar.w(), kBar.h(), Scale(kParchmentEdge, 0.8f));
    for (int y = 1; y < kBar.h() - 1; ++y)
        c.HLine(1, kBar.w() - 1, y, Mix(kParchmentShade, kParchmentEdge, 0.35f));
    c.VLine(1, 1, kBar.h() - 1, Scale(kParchmentEdge, 0.9f));
    c.MakeOpaque(0, 0, kBar.w(), kBar.h());
    return ToImage(c, kBar.left, kBar.top);
}

IndexImage TabImage() {
    const int w = kBar.w() - 2;
    Canvas c(w, kTabHeight);
    c.Plate(0, 0, w, kTabHeight, 3, kButtonBlue, false);
    for (int k = -1; k <= 1; ++k)
        c.HLine(4, w - 4, kTabHeight / 2 + 3 * k, Mix(kButtonBlue, kButtonInk, 0.55f));
    c.ClipToRoundRect(0, 0, w, kTabHeight, 3);
    return ToImage(c, kBar.left + 1, kBar.top);
}

void Build(DataFolder& out, const std::string& name, const std::string& title, bool recap) {
    Canvas face = kit::Face(kFace, title);
    kit::SmallFace().Draw(
        face, recap ? "Save writes the recap to a text file." : "Page Up, Page Down, Home and End",
        kTextArea.left - kFace.left, 438 - kFace.top, kInkDim);
    kit::SmallFace().Draw(face, recap ? "Page keys, Home and End scroll." : "move through the text.",
                          kTextArea.left - kFace.left, 452 - kFace.top, kInkDim);
    const int count = recap ? kGRD_ImageCount : kHLP_ImageCount;
    std::vector<IndexImage> im(static_cast<size_t>(count), kit::Unused());
    im[kHLP_Frame] = ToImage(face, kFace.left, kFace.top);
    im[kHLP_Bar] = Bar();
    im[kHLP_UpUp] = kit::Arrow(kUp, true, false);
    im[kHLP_UpDown] = kit::Arrow(kUp, true, true);
    im[kHLP_DownUp] = kit::Arrow(kDown, false, false);
    im[kHLP_DownDown] = kit::Arrow(kDown, false, true);
    im[kHLP_Tab] = TabImage();
    const Place ok = recap ? Place{420, kButtonTop, 520, kButtonBottom}
                           : Place{270, kButtonTop, 370, kButtonBottom};
    im[kHLP_OkUp] = kit::Button(ok, "OK", kButtonGreen, false);
    im[kHLP_OkDown] = kit::Button(ok, "OK", kButtonGreen, true);
    std::vector<int> intoFace = {kHLP_Bar, kHLP_UpUp, kHLP_DownUp, kHLP_OkUp};
    if (recap) {
        const Place save{300, kButtonTop, 400, kButtonBottom};
        im[kGRD_SaveUp] = kit::Button(save, "Save", kButtonBlue, false);
        im[kGRD_SaveDown] = kit::Button(save, "Save", kButtonBlue, true);
        intoFace.push_back(kGRD_SaveUp);
    }
    const int area = recap ? kGRD_TextArea : kHLP_TextArea;
    im[static_cast<size_t>(area)] = kit::Field(kTextArea, kField);
    intoFace.push_back(area);
    kit::WriteDialog(out, name, im, intoFace);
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

void Check(DataFolder& out, const std::string& name, bool recap) {
    LoadedSprites s;
    if (!kit::ReadBack(out, name, &s, recap ? kGRD_ImageCount : kHLP_ImageCount)) return;
    auto at = [&](int i) { return s.sprites[static_cast<size_t>(i)]; };
    const CoreSprite* face = at(kHLP_Frame);
    const CoreSprite* bar = at(kHLP_Bar);
    const CoreSprite* tab = at(kHLP_Tab);
    const CoreSprite* area = at(recap ? kGRD_TextArea : kHLP_TextArea);
    for (int i = 1; i < static_cast<int>(s.sprites.size()); ++i)
        if (!Within(at(i), face)) out.Fail(name + ": image " + std::to_string(i) + " leaves the face");
    std::vector<std::pair<int, int>> pairs = {
        {kHLP_UpUp, kHLP_UpDown}, {kHLP_DownUp, kHLP_DownDown}, {kHLP_OkUp, kHLP_OkDown}};
    if (recap) pairs.push_back({kGRD_SaveUp, kGRD_SaveDown});
    for (auto [up, down] : pairs)
        if (!SameRect(at(up), at(down))) out.Fail(name + ": a button's images differ in place");
    // The bar is drawn over the old tab to remove it.
    if (!kit::FullyOpaque(bar)) out.Fail(name + ": the scroll bar does not hide the tab");
    if (bar->x() + 1 + tab->width() > bar->x() + bar->width() || tab->height() >= bar->height())
        out.Fail(name + ": the tab does not fit the bar");
    // The text box: the area less 2, 4 and 4 pixels; rows of the entry font.
    const int rows = (area->height() - 4) / kRowHeight;
    if (rows < 10) out.Fail(name + ": the text area holds fewer than ten rows");
    out.Note(name + ": " + std::to_string(rows) + " rows of " + std::to_string(area->width() - 6) +
             " pixels");
    if (!recap) {
        if (kit::DialogBytes(s) > 300000) out.Fail(name + ": needs too much dialog memory");
        return;
    }
    LoadedSprites file, question;
    if (kit::ReadBack(out, "getfile.spr", &file, 7) &&
        kit::ReadBack(out, "fileexis.spr", &question, 5)) {
        const int64_t nest = kit::DialogBytes(s) + kit::DialogBytes(file) + kit::DialogBytes(question);
        out.Note("recap with the file name and the question over it: " + std::to_string(nest) +
                 " bytes of dialog memory");
        if (nest > 300000) out.Fail(name + ": the recap's nest of dialogs needs too much memory");
    }
}

}  // namespace

void BuildViewers(DataFolder& out) {
    Build(out, "lxdhelp.spr", "Lexidome Help", false);
    Build(out, "recap.spr", "Game Recap", true);
    Check(out, "lxdhelp.spr", false);
    Check(out, "recap.spr", true);
}

}  // namespace assets
