/*
 * Draws the game's smaller dialogs as lists of images and writes each list as one sprite file. A
 * builder states its places in screen coordinates, draws the face on a canvas whose origin is the
 * face's own corner, and adds buttons and fields as separate images that carry their screen
 * places. kit::WriteDialog then pastes the chosen parts into image 0 and saves the list, so a
 * part's number is simply its index in the vector. The smaller builders number their images by the
 * order of appending, while BuildNewGame fills fixed numbers from 0 to 43.
 */
#include "dialogart.h"

#include <string>
#include <vector>

#include "assets.h"
#include "dialogkit.h"
#include "fontrender.h"
#include "image.h"
#include "lxdsrc/lxdtiles.h"
#include "modules.h"
#include "premium.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

namespace {

using namespace style;
using kit::BodyFace;
using kit::Button;
using kit::ButtonFace;
using kit::Centred;
using kit::Field;
using kit::Place;
using kit::SmallFace;
using kit::Solid;
using kit::TitleFace;

// Baselines go down in steps of 17 in the canvas's own coordinates. The yes/no faces start at 62,
// so two lines stand at 62 and 79; a third at 96 would run into the buttons, whose tops lie 92
// below the top of the face. Nothing wraps here, so a long text has to be split by the caller.
void BodyLines(Canvas& c, const std::vector<std::string>& lines, int firstBaseline) {
    int y = firstBaseline;
    for (const std::string& s : lines) {
        Centred(c, BodyFace(), s, 0, c.width(), y, kInk);
        y += 17;
    }
}

// Appends the released image, then the pressed one. Behind a face at 0 the first button becomes 1
// and 2 and the second 3 and 4, which is why the callers hand odd numbers to WriteDialog.
void AddButton(std::vector<IndexImage>& out, const Place& p, const std::string& label, Rgb body) {
    out.push_back(Button(p, label, body, false));
    out.push_back(Button(p, label, body, true));
}

// ---------------------------------------------------------------------------

struct Question {
    const char* file;
    const char* title;
    std::vector<std::string> lines;
};

void BuildYesNo(DataFolder& out) {
    const Question questions[] = {
        {"endgame.spr", "End This Game?", {"The game in progress ends now", "and nobody wins it."}},
        {"rusureq.spr", "Quit Lexidome?", {"Are you sure you want to quit?"}},
        {"youpass.spr", "Pass Your Turn?", {"You score nothing this turn", "and keep your tiles."}},
        {"fileexis.spr", "File Exists", {"A file of that name exists.", "Replace it?"}},
        {"sureset.spr", "Reset High Scores?", {"The table shown goes back", "to its starting scores."}},
        {"suclear.spr", "Clear High Scores?", {"The table shown is emptied."}},
    };
    const Place face{170, 170, 470, 310};
    const Place yes{200, 262, 300, 292};
    const Place no{340, 262, 440, 292};
    for (const Question& q : questions) {
        Canvas c = kit::Face(face, q.title);
        BodyLines(c, q.lines, 62);
        std::vector<IndexImage> images = {ToImage(c, face.left, face.top)};
        // No is added first although it stands on the right, so it is 1 and 2 and Yes is 3 and 4
        // in each of these files. Swapping the two calls would swap the numbers, and the face
        // would look the same.
        AddButton(images, no, "No", kButtonRed);
        AddButton(images, yes, "Yes", kButtonGreen);
        kit::WriteDialog(out, q.file, images, {1, 3});
    }
}

// A 5 by 5 corner of the board with tiles laid to show the rule.
void RuleSketch(Canvas& c, int x0, int y0, const std::vector<std::pair<int, int>>& tiles,
                bool centreStar) {
    const int cell = 14;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const int px = x0 + x * cell, py = y0 + y * cell;
            c.FillRect(px, py, px + cell, py + cell, Scale(kParchmentEdge, 0.8f));
            // The inset leaves a one-pixel edge around each square, so two neighbours are parted
            // by a dark line two pixels wide.
            c.FillRect(px + 1, py + 1, px + cell - 1, py + cell - 1, Hex(0x5f7f5a));
        }
    // Square 2, 2 is the middle one, its centre 35 pixels in from the sketch's corner. The star is
    // drawn after the squares and before the tiles, so a tile laid there would hide it;
    // "nopass.spr" lays its tiles in row 1 and the star stays bare.
    if (centreStar) c.Disc(x0 + 2 * cell + cell / 2.0f, y0 + 2 * cell + cell / 2.0f, 4, Hex(0xe0b040));
    for (auto [x, y] : tiles) {
        const int px = x0 + x * cell, py = y0 + y * cell;
        c.RoundRectSolid(px + 1, py + 1, px + cell - 1, py + cell - 1, 2, Hex(0xd8b77a));
    }
}

void BuildRulePictures(DataFolder& out) {
    struct Rule {
        const char* file;
        const char* title;
        std::vector<std::string> lines;
        std::vector<std::pair<int, int>> tiles;
        bool star;
    };
    const Rule rules[] = {
        {"letrow.spr",
         "Tiles Must Be In A Line",
         {"All the tiles you lay must stand", "in one row or in one column."},
         {{1, 1}, {2, 2}, {3, 2}},
         false},
        {"noadj.spr",
         "No Gaps Between Tiles",
         {"The tiles you lay may not leave", "an empty square between them."},
         {{0, 2}, {1, 2}, {3, 2}},
         false},
        {"nocont.spr",
         "Touch The Tiles On The Board",
         {"At least one tile you lay must", "touch a tile already played."},
         {{0, 0}, {1, 0}, {3, 4}, {4, 4}},
         false},
        {"nopass.spr",
         "Cover The Center Star",
         {"The first word of the game must", "cover the center square."},
         {{0, 1}, {1, 1}, {2, 1}},
         true},
    };
    const Place face{150, 150, 490, 330};
    const Place ok{270, 282, 370, 312};
    for (const Rule& r : rules) {
        Canvas c = kit::Face(face, r.title);
        // The sketch is 70 pixels wide and ends at x 90, and the text begins at 104. BodyLines
        // would centre the text over the whole face and across the sketch, so the lines are drawn
        // from a left edge instead.
        RuleSketch(c, 20, 52, r.tiles, r.star);
        int y = 70;
        for (const std::string& s : r.lines) {
            BodyFace().Draw(c, s, 104, y, kInk);
            y += 17;
        }
        std::vector<IndexImage> images = {ToImage(c, face.left, face.top)};
        AddButton(images, ok, "OK", kButtonGreen);
        kit::WriteDialog(out, r.file, images, {1});
    }
}

void BuildPremiumPicture(DataFolder& out) {
    const Place face{150, 40, 490, 440};
    Canvas c = kit::Face(face, "Premium Squares");
    // The board takes 15 * 18 = 270 of the face's 340 pixels, so x0 is 35. It starts at 46, below
    // the rule under the title, and ends at 316, which puts the legend's baseline at 332 and
    // leaves the button, 358 down, clear of it.
    const int cell = 18, x0 = (face.w() - 15 * cell) / 2, y0 = 46;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            Rgb col = Hex(0x5f7f5a);
            // The four letter and word colours are written again in the legend below, so a change
            // here needs the same change there. The centre has a colour but no legend entry.
            switch (PremiumAt(x, y)) {
                case Premium::DoubleLetter: col = Hex(0x8fb8d8); break;
                case Premium::TripleLetter: col = Hex(0x3a6ea8); break;
                case Premium::DoubleWord: col = Hex(0xe0a0a0); break;
                case Premium::TripleWord: col = Hex(0xb83a30); break;
                case Premium::Centre: col = Hex(0xe0b040); break;
                case Premium::None: break;
            }
            const int px = x0 + x * cell, py = y0 + y * cell;
            c.FillRect(px, py, px + cell, py + cell, Scale(kParchmentEdge, 0.8f));
            c.FillRect(px + 1, py + 1, px + cell - 1, py + cell - 1, col);
        }
    const int ly = y0 + 15 * cell + 16;
    const struct {
        Rgb c;
        const char* t;
    } legend[] = {{Hex(0x8fb8d8), "2x letter"},
                  {Hex(0x3a6ea8), "3x letter"},
                  {Hex(0xe0a0a0), "2x word"},
                  {Hex(0xb83a30), "3x word"}};
    for (int i = 0; i < 4; ++i) {
        // The swatches start at 24, 100, 176 and 252. A text begins 14 pixels after its swatch and
        // so has 62 pixels before the next one.
        const int lx = 24 + i * 76;
        c.FillRect(lx, ly - 9, lx + 10, ly + 1, legend[i].c);
        SmallFace().Draw(c, legend[i].t, lx + 14, ly, kInk);
    }
    std::vector<IndexImage> images = {ToImage(c, face.left, face.top)};
    AddButton(images, Place{270, 398, 370, 428}, "OK", kButtonGreen);
    kit::WriteDialog(out, "premium.spr", images, {1});
}

// The values and the numbers of the tiles in the bag, from the game's own
// tables.
void BuildTilePicture(DataFolder& out) {
    const Place face{110, 90, 530, 390};
    Canvas c = kit::Face(face, "Tile Values And Distribution");
    int total = 0;
    // Three rows of nine: A to Z are 0 to 25 and the blank comes last at 26, the order in which
    // both game tables are read here.
    for (int i = 0; i < 27; ++i) {
        const int row = i / 9, col = i % 9;
        const int x = 22 + col * 43, y = 50 + row * 64;
        c.RoundRectSolid(x, y, x + 34, y + 34, 4, Scale(kParchmentEdge, 0.7f));
        c.RoundRectSolid(x + 1, y + 1, x + 33, y + 33, 3, Hex(0xd8b77a));
        const std::string letter = i == 26 ? "?" : std::string(1, char('A' + i));
        // Centring over 30 of the tile's 34 pixels moves the letter two pixels left, away from the
        // value in the lower right corner. The value is set from its right end, at x + 31, so one
        // digit and two digits end at the same place.
        Centred(c, TitleFace(), letter, x, x + 30, y + 25, kInk);
        const std::string value = std::to_string(gTileValues[i]);
        SmallFace().Draw(c, value, x + 33 - SmallFace().TextWidth(value) - 2, y + 31, kInk);
        Centred(c, BodyFace(), "x " + std::to_string(gTileDist[i]), x - 4, x + 38, y + 50, kInk);
        total += gTileDist[i];
    }
    // The counts are summed as they are drawn, so a changed table is reported here and does not
    // slip into the picture unnoticed.
    if (total != 100) out.Fail("tlvldstb.spr: the bag does not hold 100 tiles");
    Centred(c, SmallFace(), "The blank (?) counts no points and stands for any letter.", 0, face.w(),
            250, kInkDim);
    std::vector<IndexImage> images = {ToImage(c, face.left, face.top)};
    AddButton(images, Place{270, 352, 370, 380}, "OK", kButtonGreen);
    kit::WriteDialog(out, "tlvldstb.spr", images, {1});
}

void BuildFileName(DataFolder& out) {
    const Place face{140, 170, 500, 310};
    Canvas c = kit::Face(face, "File Name");
    BodyFace().Draw(c, "Type the name of the file:", 20, 58, kInk);
    std::vector<IndexImage> images = {ToImage(c, face.left, face.top)};
    AddButton(images, Place{330, 262, 420, 292}, "Cancel", kButtonRed);
    AddButton(images, Place{220, 262, 310, 292}, "OK", kButtonGreen);
    images.push_back(Field(Place{160, 236, 480, 256}, kField));
    // Image 6 lies inside the field, in the field's colour, and starts two rows below its top, so
    // it covers what is written there without touching the edge or the shaded line under it. It
    // stays out of the list below because the field already looks like this.
    images.push_back(Solid(Place{163, 238, 477, 254}, kField));
    kit::WriteDialog(out, "getfile.spr", images, {1, 3, 5});
}

void BuildBlankLetter(DataFolder& out) {
    const Place face{90, 150, 550, 320};
    Canvas c = kit::Face(face, "Choose A Letter For The Blank");
    BodyLines(c, {"Click a letter or type it."}, 58);
    std::vector<IndexImage> images = {ToImage(c, face.left, face.top)};
    TypeFace& f = ButtonFace();
    for (int i = 0; i < 26; ++i) {
        const int row = i / 13, col = i % 13;
        // Keys are 30 pixels square, 34 apart across and 40 apart down. The thirteenth runs from
        // 509 to 539, inside the face's right edge at 550.
        const Place p{101 + col * 34, 222 + row * 40, 131 + col * 34, 252 + row * 40};
        const std::string letter(1, char('A' + i));
        for (bool lit : {false, true}) {
            Canvas t(p.w(), p.h());
            t.RoundRectSolid(0, 0, p.w(), p.h(), 4, Scale(kParchmentEdge, 0.7f));
            t.RoundRectSolid(1, 1, p.w() - 1, p.h() - 1, 3, lit ? kLit : Hex(0xd8b77a));
            Centred(t, f, letter, 0, p.w(), (p.h() + f.capHeight()) / 2, lit ? kLitInk : kInk);
            images.push_back(ToImage(t, p.left, p.top));
        }
    }
    std::vector<int> letters;
    // The loop above appends each letter unlit, then lit, behind the face. A is therefore 1 and 2,
    // and Z is 51 and 52; the unlit ones go into the face.
    for (int i = 0; i < 26; ++i) letters.push_back(2 * i + 1);
    kit::WriteDialog(out, "specify.spr", images, letters);
}

// ---------------------------------------------------------------------------
// New Game

// The rating's arrows: a 16 by 16 plate with a five-row head, its corners
// left square.
IndexImage Arrow(int x, int y, bool up, bool pressed) {
    // kit has an Arrow too, but it is not among the using declarations above, so the plain name
    // means this one. No clip to the round corners follows the plate here.
    Canvas c(16, 16);
    c.Plate(0, 0, 16, 16, 3, kButtonBlue, pressed);
    const int s = pressed ? 1 : 0;
    for (int row = 0; row < 5; ++row) {
        // Row 0 is the tip and each further row is wider. Pointing up, the rows go down from 5 to
        // 9; pointing down, they go up from 10 to 6.
        const int yy = up ? 5 + row : 10 - row;
        c.HLine(8 - row + s, 8 + row + s, yy + s, kButtonInk);
    }
    return ToImage(c, x, y);
}

void BuildNewGame(DataFolder& out) {
    using namespace newgame;
    // Screen tops of the seat boxes: 64, 138, 212 and 286. Drawing on the face needs face.top
    // taken off again.
    auto seatY = [](int s) { return kSeatTop + kSeatPitch * s; };
    const Place face{40, 24, 600, 456};
    Canvas fc = kit::Face(face, "New Game");
    for (int s = 0; s < 4; ++s) {
        const int y = seatY(s) - face.top;
        fc.RoundRectSolid(kSeatLeft - face.left, y, 580 - face.left, y + kSeatHeight, 6,
                          Scale(kParchmentEdge, 0.8f));
        fc.RoundRectSolid(kSeatLeft - face.left + 1, y + 1, 580 - face.left - 1, y + kSeatHeight - 1, 5,
                          kParchment);
        // The kinds' labels stand in the face; the radios are bare circles.
        const char* kinds[3] = {"Human", "Kivra", "None"};
        // Seat 0 gets no "None" label, so it offers two kinds where the other seats offer three.
        // The baseline, 11 below the radio's top, is the one kit::Radio uses for its own labels.
        for (int i = 0; i < (s == 0 ? 2 : 3); ++i)
            SmallFace().Draw(fc, kinds[i], 68 + 18 - face.left, y + 22 + 16 * i + 11, kInk);
    }
    // Every slot is filled by number below, so the order of the statements is free except where
    // one image is pasted into another.
    std::vector<IndexImage> im(44);
    im[0] = ToImage(fc, face.left, face.top);
    im[1] = kit::Mark();
    // Radios, panels and fields that look alike in all rows are made once, at seat 0's place.
    for (int i = 0; i < 3; ++i) im[2 + i] = kit::Radio(68, seatY(0) + 22 + 16 * i, "", 14);

    // A human's four places and a computer's five strengths share the five
    // radios of a row, spaced evenly; each radio's place holds the longer of
    // its two labels with room to spare before the next radio.
    const char* places[5] = {"Here", "Modem", "IPX", "TCP/IP", nullptr};
    const char* strengths[5] = {"Novice", "Club", "Expert", "Master", "Champ"};
    // The row ends with the panels that hold the labels (the rating follows).
    constexpr int kRadioRowLeft = 178, kRadioRowRight = 496;
    constexpr int kLabelAfter = 17;  // from a radio to its label
    constexpr int kLabelGap = 7;     // from a label to the next radio, at least
    // Solved from the right end: the fifth radio's label must stop at 496. Were "Champ" 33 pixels
    // wide, the pitch would be (318 - 17 - 33) / 4 = 67 and the radios would stand at 178, 245,
    // 312, 379 and 446. The division rounds down, so the last label can end early but not late.
    const int pitch =
        (kRadioRowRight - kRadioRowLeft - kLabelAfter - SmallFace().TextWidth(strengths[4])) / 4;
    int radioX[5];
    for (int k = 0; k < 5; ++k) {
        radioX[k] = kRadioRowLeft + pitch * k;
        int label = SmallFace().TextWidth(strengths[k]);
        if (places[k]) label = std::max(label, SmallFace().TextWidth(places[k]));
        if (k < 4 && kLabelAfter + label + kLabelGap > pitch)
            out.Fail(std::string("newgame.spr: the label ") + strengths[k] +
                     " runs into the next radio");
    }
    for (int k = 0; k < 4; ++k) im[5 + k] = kit::Radio(radioX[k], seatY(0) + 52, "", 14);
    // The fifth radio has its number apart from the other four because 9 to 14 belong to the
    // panels.
    im[23] = kit::Radio(radioX[4], seatY(0) + 52, "", 14);

    // The panels right of the kind radios: empty (per seat), human, computer.
    auto panel = [&](const std::string& main, const char* const labels[5], bool dimMain) {
        // The panel's left edge is screen x 176, hence the 176 taken off radioX below. Its top is
        // 22 below the seat's, so baseline 41 falls 11 below the top of the radios at 52.
        Canvas c(320, 48);
        c.FillRect(0, 0, 320, 48, kParchment);
        if (!main.empty()) BodyFace().Draw(c, main, 8, 17, dimMain ? kInkDim : kInk);
        // A null entry means no label, as for a human's fifth place; the null test has to come
        // before the first character is read.
        for (int k = 0; k < 5; ++k)
            if (labels[k] && labels[k][0])
                SmallFace().Draw(c, labels[k], radioX[k] - 176 + kLabelAfter, 41, kInk);
        return c;
    };
    const char* none[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int s = 0; s < 4; ++s) im[9 + s] = ToImage(panel("Empty seat", none, true), 176, seatY(s) + 22);
    im[13] = ToImage(panel("", places, false), 176, seatY(0) + 22);
    im[14] = ToImage(panel("Kivra, the computer", strengths, false), 176, seatY(0) + 22);
    // Both fields fill the space the human panel leaves free by having no main text; they differ
    // in tint alone.
    im[15] = Field(Place{180, seatY(0) + 26, 360, seatY(0) + 44}, kField);
    im[24] = Field(Place{180, seatY(0) + 26, 360, seatY(0) + 44}, Hex(0xeef3fb));
    im[42] = Solid(Place{182, seatY(0) + 27, 358, seatY(0) + 43}, kField);

    // The champion's rating: arrows and the number's field.
    {
        Canvas c(72, 48);
        c.FillRect(0, 0, 72, 48, kParchment);
        c.FillRect(22, 12, 72, 30, Scale(kFieldEdge, 0.7f));
        c.FillRect(23, 13, 71, 29, kField);
        SmallFace().Draw(c, "Rating", 26, 44, kInkDim);
        im[18] = ToImage(c, 500, seatY(0) + 22);
    }
    // The arrows' places lie within the rating panel's, 500 to 572 across, so they can be pasted
    // into it. The pressed pair further down has the same places and is kept apart.
    im[19] = Arrow(504, seatY(0) + 26, true, false);
    im[20] = Arrow(504, seatY(0) + 50, false, false);
    // The panel brings its arrows along.
    Paste(&im[18], im[19]);
    Paste(&im[18], im[20]);
    im[21] = Arrow(504, seatY(0) + 26, true, true);
    im[22] = Arrow(504, seatY(0) + 50, false, true);
    // Exactly the inside of the rating's number field: 23 to 71 and 13 to 29 in the panel, moved
    // by the panel's place.
    im[43] = Solid(Place{523, seatY(0) + 35, 571, seatY(0) + 51}, kField);

    // Per seat, drawn for every seat: its label, and a blank over the
    // champion's place (a seat that is no longer the computer loses it).
    for (int s = 0; s < 4; ++s) {
        Canvas c(504, 67);
        ButtonFace().Draw(c, "Seat " + std::to_string(s + 1), 0, 13, kInk);
        // Matches the rating panel's 72 by 48 pixels: 68 + 432 is 500, and 3 + 19 is 22 below the
        // seat's top. If the panel moves, this must move with it.
        c.FillRect(432, 19, 504, 67, kParchment);
        im[30 + s] = ToImage(c, 68, seatY(s) + 3);
    }
    kit::PutButton(im, 34, Place{340, 404, 440, 436}, "Cancel", kButtonRed);
    kit::PutButton(im, 36, Place{200, 404, 300, 436}, "OK", kButtonGreen);
    for (int s = 0; s < 4; ++s) {
        const int top = seatY(s) + (s > 0 ? 1 : 0);
        Canvas c(580 - kSeatLeft, kSeatHeight);
        c.FillRect(0, 0, c.width(), c.height(), kParchment);
        im[38 + s] = ToImage(c, kSeatLeft, top);
    }
    // Images the game never draws.
    for (int i : {16, 17, 25, 26, 27, 28, 29}) im[i] = kit::Unused();
    // Just the released Cancel and OK go into the face; what a seat shows depends on its kind and
    // stays in separate images.
    kit::WriteDialog(out, "newgame.spr", im, {34, 36});
}

}  // namespace

// No builder reads what another has made, so their order is free.
void BuildDialogs(DataFolder& out) {
    BuildYesNo(out);
    BuildRulePictures(out);
    BuildPremiumPicture(out);
    BuildTilePicture(out);
    BuildFileName(out);
    BuildBlankLetter(out);
    BuildNewGame(out);
}

}  // namespace assets
