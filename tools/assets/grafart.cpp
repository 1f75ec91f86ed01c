// "graphics.spr", "genpref.spr" and "timers.spr": the graphics options with
// the five board pictures shown small under their radios, the general
// preferences with Kivra's speed, and the timed or untimed game. Each file
// is read back and checked against what the game draws into it.
#include <string>
#include <vector>

#include "assets.h"
#include "boards.h"
#include "lxdsrc/lxdgrafd.h"
#include "modules.h"
#include "optkit.h"
#include "uistyle.h"

namespace assets {

namespace {

using namespace style;
using namespace optkit;

// Top of row i, counted from 0, so row 0 lies at first itself.
int RowY(int first, int i) { return first + kRowPitch * i; }

// ---------------------------------------------------------------------------
// Graphics

constexpr Place kGrafFace{70, 70, 570, 402};
constexpr Place kAnimations{86, 116, 554, 210};
constexpr Place kPictures{86, 220, 554, 340};
constexpr Place kGrafOk{270, 354, 370, 384};
// A board picture's card: the radio's circle and name, and under them the
// picture in a frame that turns to the mark's colour when it is chosen.
constexpr int kCardW = 84, kCardH = 82, kCardTop = 246;
// The picture fits exactly inside the card's two-pixel frame: 84 - 2 * 2 leaves 80 across, and 20
// + 60 = 80 ends where the bottom bar starts, two above kCardH. A change to one of these sizes has
// to be carried through to the others.
constexpr int kThumbW = 80, kThumbH = 60, kThumbDy = 20;
// Cards 84 wide at a pitch of 91 leave gaps of 7. The fifth begins at 96 + 4 * 91 = 460 and ends
// at 544, ten short of the panel's right edge at 554.
int CardX(int i) { return 96 + 91 * i; }

// The card's circle and the frame around its picture; inside the frame and
// right of the circle the card is clear, so the picture and the name stay.
Canvas CardCanvas(bool chosen) {
    Canvas c(kCardW, kCardH);
    c.FillRect(0, 0, kControlSize, kControlSize, kParchment);
    c.Disc(7, 7, 6.5f, kParchmentEdge);
    c.Disc(7, 7, 5, kField);
    if (chosen) c.Disc(7, 7, 3, kLit);
    const Rgb ring = chosen ? kLit : Scale(kParchmentEdge, 0.8f);
    // The frame starts two rows above the picture, at 18. Its bars take rows 18 and 19, rows 80
    // and 81, and two columns at either side, which leaves 80 by 60 clear.
    const int top = kThumbDy - 2;
    c.FillRect(0, top, kCardW, top + 2, ring);
    c.FillRect(0, kCardH - 2, kCardW, kCardH, ring);
    c.FillRect(0, top, 2, kCardH, ring);
    c.FillRect(kCardW - 2, top, kCardW, kCardH, ring);
    return c;
}

// Panels and labels go onto the face first, then the face becomes image 0, and the thumbnails are
// pasted onto that image. The rules at the end describe the finished set for CheckDialog, so a new
// control needs an entry there as well.
void BuildGraphics(DataFolder& out) {
    const char* boxes[5] = {"Gold flash of the tiles just played", "Novas of the spinning tiles",
                            "Drawn tiles fly around the board", "Bingo animation",
                            "Challenged words blow away"};
    const char* pictures[kBoardPictures] = {"Classic", "City Night", "Sailing", "Canyon", "Waterfall"};
    Face face(kGrafFace, "Graphics");
    face.Panel(kAnimations, "Animations");
    face.Panel(kPictures, "Board Picture");
    // The 15 has to agree with r.count and the ImagesBut call below.
    std::vector<IndexImage> im(15, Unused());
    im[kGD_Tick] = Check();
    for (int i = 0; i < 5; ++i) {
        // Boxes 0 to 2 fill the left column, 3 and 4 the right: box 4 gets x = 330 and row 4 % 3 =
        // 1.
        const int x = i < 3 ? 100 : 330, y = RowY(kAnimations.top + 24, i % 3);
        im[kGD_Boxes + i] = CheckBox(x, y, HitWidth(boxes[i]));
        face.ControlLabel(boxes[i], x, y, kInk);
    }
    // The mark is a whole card, the same 84 by 82 as the radios' images, so at a radio's place it
    // changes circle and frame together. One image serves all the cards, hence the neutral place
    // 0, 0.
    im[kGD_Mark] = ToImage(CardCanvas(true), 0, 0);
    for (int i = 0; i < kBoardPictures; ++i) {
        im[kGD_Radios + i] = ToImage(CardCanvas(false), CardX(i), kCardTop);
        face.ControlLabel(pictures[i], CardX(i), kCardTop, kInk);
    }
    // Taken once the last label is drawn; text put on the face after this would be missing from
    // image 0.
    im[0] = face.Image();
    for (int i = 0; i < kBoardPictures; ++i)
        Paste(&im[0], Thumbnail(BoardPicture(i), CardX(i) + 2, kCardTop + kThumbDy, kThumbW, kThumbH));
    PutButton(im, kGD_OkUp, kGrafOk, "OK", kButtonGreen);
    // The up button, the empty boxes and the radios: the dialog's resting state. Tick, mark and
    // pressed button belong to a changed state and stay out of the list.
    std::vector<int> intoFace = {kGD_OkUp};
    for (int i = 0; i < 5; ++i) intoFace.push_back(kGD_Boxes + i);
    for (int i = 0; i < kBoardPictures; ++i) intoFace.push_back(kGD_Radios + i);
    WriteDialog(out, "graphics.spr", im, intoFace);

    Rules r;
    r.count = 15;
    // Tick and mark are excepted because they have no single place; the mark's stored 0, 0 even
    // lies outside the face, which starts at 70, 70.
    r.inFace = ImagesBut(15, {kGD_Tick, kGD_Mark});
    r.same = {{kGD_OkUp, kGD_OkDown}};
    // The one tick serves all five boxes, so it is paired with each of them, as the mark is with
    // each card below.
    for (int i = 0; i < 5; ++i) r.covers.push_back({kGD_Tick, kGD_Boxes + i});
    for (int i = 0; i < kBoardPictures; ++i) r.covers.push_back({kGD_Mark, kGD_Radios + i});
    CheckDialog(out, "graphics.spr", r);
}

// ---------------------------------------------------------------------------
// General preferences

constexpr Place kPrefFace{110, 64, 530, 412};
constexpr Place kPlay{126, 108, 514, 244};
constexpr Place kSpeed{126, 254, 514, 324};
// The fifth speed radio is the OK button's own image.
constexpr Place kPrefOk{270, 360, 370, 390};

// Takes the same course as BuildGraphics, but with plain radios and no thumbnails to paste.
void BuildGeneral(DataFolder& out) {
    const char* boxes[5] = {"Show the score of the move being laid", "Draw new tiles without a click",
                            "Put the rack in order after drawing", "Show Kivra's messages",
                            "Show Kivra's tiles"};
    const char* speeds[4] = {"Slowest", "Slow", "Fast", "Fastest"};
    Face face(kPrefFace, "Preferences");
    face.Panel(kPlay, "Play");
    face.Panel(kSpeed, "Kivra's Speed");
    std::vector<IndexImage> im(14, Unused());
    im[kPD_Tick] = Check();
    for (int i = 0; i < 5; ++i) {
        const int x = 142, y = RowY(kPlay.top + 24, i);
        im[kPD_Boxes + i] = CheckBox(x, y, HitWidth(boxes[i]));
        face.ControlLabel(boxes[i], x, y, kInk);
    }
    im[kPD_Mark] = RadioMark();
    for (int i = 0; i < 4; ++i) {
        // Four radios share one row, 94 apart: 142, 236, 330 and 424. A longer name has to stay
        // within that pitch or it runs into the next circle.
        const int x = 142 + 94 * i, y = kSpeed.top + 24;
        im[kPD_Radios + i] = Radio(x, y, HitWidth(speeds[i]));
        face.ControlLabel(speeds[i], x, y, kInk);
    }
    face.Text(SmallFace(), "The pauses while Kivra lays its tiles and thinks.", 142, kSpeed.top + 58,
              kInkDim);
    im[0] = face.Image();
    PutButton(im, kPD_OkUp, kPrefOk, "OK", kButtonGreen);
    // Boxes and radios are given as bare numbers here, while the rules below count from kPD_Boxes
    // and kPD_Radios. If those constants move, this list does not follow.
    WriteDialog(out, "genpref.spr", im, {kPD_OkUp, 2, 3, 4, 5, 6, 8, 9, 10, 11});

    Rules r;
    r.count = 14;
    r.inFace = ImagesBut(14, {kPD_Tick, kPD_Mark});
    r.same = {{kPD_OkUp, kPD_OkDown}};
    for (int i = 0; i < 5; ++i) r.covers.push_back({kPD_Tick, kPD_Boxes + i});
    for (int i = 0; i < 4; ++i) r.covers.push_back({kPD_Mark, kPD_Radios + i});
    CheckDialog(out, "genpref.spr", r);
}

// ---------------------------------------------------------------------------
// Timers

constexpr Place kTimFace{140, 134, 500, 350};
constexpr Place kTimPanel{156, 178, 484, 292};
// OK and Cancel stand equally far in from the face's sides: 196 - 140 = 56 and 500 - 444 = 56.
constexpr Place kTimOk{196, 306, 296, 336};
constexpr Place kTimCancel{344, 306, 444, 336};

void BuildTimers(DataFolder& out) {
    Face face(kTimFace, "Timers");
    face.Panel(kTimPanel, "Games On This Computer");
    std::vector<IndexImage> im(8, Unused());
    const char* radios[2] = {"Untimed games", "Timed games"};
    for (int i = 0; i < 2; ++i) {
        const int x = 172, y = RowY(kTimPanel.top + 26, i);
        im[kTimD_Radios + i] = Radio(x, y, HitWidth(radios[i]));
        face.ControlLabel(radios[i], x, y, kInk);
    }
    face.Text(SmallFace(), "Each player has 25 minutes for the game; every", 191, kTimPanel.top + 84,
              kInkDim);
    face.Text(SmallFace(), "minute or part of one over costs 10 points.", 191, kTimPanel.top + 99,
              kInkDim);
    im[kTimD_Mark] = RadioMark();
    // Both the radio labels and the note must be on the face by now, since image 0 is taken here.
    im[0] = face.Image();
    PutButton(im, kTimD_CancelUp, kTimCancel, "Cancel", kButtonRed);
    PutButton(im, kTimD_OkUp, kTimOk, "OK", kButtonGreen);
    WriteDialog(out, "timers.spr", im, {kTimD_Radios, kTimD_Radios + 1, kTimD_CancelUp, kTimD_OkUp});

    Rules r;
    r.count = 8;
    r.inFace = ImagesBut(8, {kTimD_Mark});
    r.same = {{kTimD_OkUp, kTimD_OkDown}, {kTimD_CancelUp, kTimD_CancelDown}};
    r.covers = {{kTimD_Mark, kTimD_Radios}, {kTimD_Mark, kTimD_Radios + 1}};
    CheckDialog(out, "timers.spr", r);
}

}  // namespace

// The builders above have internal linkage; these three functions are how other modules reach
// them.
void BuildGraphicsDialog(DataFolder& out) { BuildGraphics(out); }
void BuildPrefDialog(DataFolder& out) { BuildGeneral(out); }
void BuildTimersDialog(DataFolder& out) { BuildTimers(out); }

}  // namespace assets
