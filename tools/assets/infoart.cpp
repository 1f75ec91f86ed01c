// The information dialogs: "remain.spr" (the unseen tiles, a row of small
// wooden tiles per letter), "winner.spr" (the final standings for one to four
// players, with ten frames of two trumpets sounding over the title),
// "about.spr" (the about picture) and "hiscore.spr" (the three high-score
// tables with their radios, Clear and Reset). Each is read back through the
// core's loaders and its places checked against what the game draws there.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "dialogkit.h"
#include "lxdsrc/lxdinfo.h"
#include "lxdsrc/lxdtiles.h"
#include "modules.h"
#include "uistyle.h"

namespace assets {

namespace {

using namespace style;
using kit::Place;

// The entry fonts' line: the game centres 13-pixel text in the fields.
constexpr int kLine = 13;

// Edges that coincide count as inside, since x + width is the first column past an image.
bool Within(const CoreSprite* s, const CoreSprite* face) {
    return s->x() >= face->x() && s->y() >= face->y() &&
           s->x() + s->width() <= face->x() + face->width() &&
           s->y() + s->height() <= face->y() + face->height();
}

// Compares place and size only, not pixels. The builders use it for images that take turns in one
// spot, such as a button's released and pressed pictures.
bool SameRect(const CoreSprite* a, const CoreSprite* b) {
    return a->x() == b->x() && a->y() == b->y() && a->width() == b->width() &&
           a->height() == b->height();
}

// A small wooden tile with its letter (none for the blank).
void Tile(Canvas& c, int x, int y, int w, int h, char letter, TypeFace& face = kit::ButtonFace()) {
    // The dark shape is painted in full and the lighter wood one pixel further in, which leaves a
    // one-pixel rim.
    c.RoundRectSolid(x, y, x + w, y + h, 3, Hex(0x6e4219));
    c.RoundRectGradient(x + 1, y + 1, x + w - 1, y + h - 1, 2.5f, Hex(0xf2cd8c), Hex(0xb07a42));
    // The height passed on centres a capital in the tile: for a tile 20 high and capitals 10 high
    // it is y + 15, with 5 pixels left above and below the letter.
    if (letter != 0)
        kit::Centred(c, face, std::string(1, letter), x, x + w, y + (h + face.capHeight()) / 2,
                     Hex(0x3a2210));
}

// ---------------------------------------------------------------------------
// Tiles remaining

constexpr Place kRemainFace{20, 28, 620, 452};
// The 27 sets fill 14 rows on the left and 13 on the right. The last left row starts at 94 + 13 *
// 22 = 380 and its tile ends at 400, above the OK button at 414.
constexpr int kRemainRowTop = 94, kRemainRowPitch = 22, kRemainRows = 14;
// The tile height must stay at or below the row pitch of 22, or the overlap check in BuildRemain
// fails.
constexpr int kTileW = 18, kTileH = 20;

// The row and column of a tile set: a to n on the left, o to z and the
// blank on the right.
void RemainPlace(int set, int* x, int* y) {
    // Set 13 (n) gives column 0, row 13; set 14 (o) starts the second column at x = 360, y = 94;
    // the blank, set 26, lands in row 12 there.
    const int col = set < kRemainRows ? 0 : 1, row = set - col * kRemainRows;
    *x = 70 + col * 290;
    *y = kRemainRowTop + row * kRemainRowPitch;
}

// Draws the face and its 27 labelled rows, stores one tile image per set, then loads the written
// file again and checks the places. RemainPlace gives screen coordinates, so everything drawn into
// the face has f.left and f.top taken off, while the separate images keep their screen place.
void BuildRemain(DataFolder& out) {
    const Place& f = kRemainFace;
    Canvas face = kit::Face(f, "Tiles Remaining");
    kit::Centred(face, kit::BodyFace(),
                 "The tiles you have not seen: in the bag and on the other players' racks.", 0, f.w(),
                 56, kInk);
    for (int col = 0; col < 2; ++col) {
        const int x = 36 + col * 290 - f.left;
        face.HLine(x, x + 268, kRemainRowTop - 8 - f.top, Mix(kParchmentShade, kParchmentEdge, 0.5f));
    }
    // The vector index is the image number the game uses, so each slot needs a picture; those not
    // filled below keep the placeholder.
    std::vector<IndexImage> im(kTRD_ImageCount, kit::Unused());
    for (int set = 0; set < 27; ++set) {
        int x, y;
        RemainPlace(set, &x, &y);
        const std::string label = set == 26 ? "?" : std::string(1, char('A' + set));
        kit::BodyFace().Draw(face, label, x - 30 - f.left, y + 15 - f.top, kInk);
        // Appended rather than "x" + count: gcc 12 reads that insert as an
        // overlapping copy (-Wrestrict).
        std::string count = "x";
        // The count is the size of the whole set from gTileDist, not the number still unseen, so
        // it can be painted into the face for good.
        count += std::to_string(gTileDist[set]);
        kit::SmallFace().Draw(face, count, x - 20 - f.left, y + 15 - f.top, kInkDim);
        Canvas t(kTileW, kTileH);
        Tile(t, 0, 0, kTileW, kTileH, set == 26 ? 0 : char('A' + set));
        // The tile is drawn at the origin of its own small canvas; its place on the screen is
        // given only here.
        im[kTRD_Tiles + set] = ToImage(t, x, y);
    }
    // The face is converted only now because the loop above was still writing labels and counts
    // into it.
    im[kTRD_Frame] = ToImage(face, f.left, f.top);
    const Place ok{270, 414, 370, 442};
    im[kTRD_OkUp] = kit::Button(ok, "OK", kButtonGreen, false);
    im[kTRD_OkDown] = kit::Button(ok, "OK", kButtonGreen, true);
    kit::WriteDialog(out, "remain.spr", im, {kTRD_OkUp});

    LoadedSprites s;
    // Without a loaded file there are no sprites to measure, so the place checks are skipped.
    if (!kit::ReadBack(out, "remain.spr", &s, kTRD_ImageCount)) return;
    const CoreSprite* fs = s.sprites[kTRD_Frame];
    for (int set = 0; set < 27; ++set) {
        // Every tile of a set may be unseen: the last copy stays in the face.
        const CoreSprite* t = s.sprites[kTRD_Tiles + set];
        // The copies of a tile stand one pixel apart. Twelve copies of an 18-pixel tile from x =
        // 70 end at 70 + 19 * 11 + 18 = 297. A larger count in gTileDist can therefore push a row
        // off the face.
        const int right = t->x() + (t->width() + 1) * (gTileDist[set] - 1) + t->width();
        if (!Within(t, fs) || right > fs->x() + fs->width())
            out.Fail("remain.spr: the row of set " + std::to_string(set) + " leaves the face");
        // The top row of each column is exempt, because the set before it stands at the foot of
        // the other column: o at y = 94 would otherwise be compared with n at y = 380 and reported
        // as an overlap.
        if (set % kRemainRows != 0 && t->y() < s.sprites[kTRD_Tiles + set - 1]->y() + t->height())
            out.Fail("remain.spr: rows overlap");
    }
    if (!SameRect(s.sprites[kTRD_OkUp], s.sprites[kTRD_OkDown]) || !Within(s.sprites[kTRD_OkUp], fs))
        out.Fail("remain.spr: the OK images differ in place or leave the face");
}

// ---------------------------------------------------------------------------
// Winner

constexpr Place kWinnerFace{130, 96, 510, 376};
// Lies inside the winner face and ends at 156, clear of the column labels and of the first row at
// 188, so the animation does not touch the standings.
constexpr Place kTrumpets{140, 100, 500, 156};
// Four rows start at 188, 222, 256 and 290; the last ends at 314, above the OK button at 336.
constexpr int kWinnerRowTop = 188, kWinnerRowPitch = 34, kFieldH = 24;
// Only left, right and height count in these cells. The top of 0 is a stand-by value that Row
// replaces.
constexpr Place kWinName{168, 0, 328, kFieldH}, kWinScore{338, 0, 408, kFieldH},
    kWinAdjust{418, 0, 488, kFieldH};

// Row 2 gives a top of 188 + 2 * 34 = 256 and a bottom of 280. Both the painted cells and the
// field images use this, so they stay aligned.
Place Row(const Place& cell, int r) {
    const int top = kWinnerRowTop + kWinnerRowPitch * r;
    return {cell.left, top, cell.right, top + cell.h()};
}

// Paints the face for a given number of players. The face keeps its full size whatever the number,
// and only the rows in use are drawn, so the four faces can stand in for each other at one place.
Canvas WinnerFace(int players) {
    const Place& f = kWinnerFace;
    Canvas c = kit::Face(f, "");
    kit::Centred(c, kit::TitleFace(), "Game Over", 0, f.w(), 36, kInk);
    kit::Centred(c, kit::SmallFace(), "Final standings", 0, f.w(), 52, kInkDim);
    c.HLine(16, f.w() - 16, 62, Mix(kParchmentShade, kParchmentEdge, 0.5f));
    // Eight pixels above the first row, in face coordinates: 188 - 8 - 96 = 84.
    const int labels = kWinnerRowTop - 8 - f.top;
    kit::SmallFace().Draw(c, "Player", kWinName.left - f.left + 4, labels, kInkDim);
    kit::Centred(c, kit::SmallFace(), "Final Score", kWinScore.left - f.left - 8,
                 kWinScore.right - f.left + 8, labels, kInkDim);
    kit::Centred(c, kit::SmallFace(), "Adjustment", kWinAdjust.left - f.left - 8,
                 kWinAdjust.right - f.left + 8, labels, kInkDim);
    for (int r = 0; r < players; ++r) {
        const int top = kWinnerRowTop + kWinnerRowPitch * r - f.top;
        kit::Centred(c, kit::BodyFace(), std::to_string(r + 1) + ".", 8, kWinName.left - f.left - 4,
                     top + 17, r == 0 ? kLit : kInk);
        for (const Place& cell : {kWinName, kWinScore, kWinAdjust}) {
            const Place p = Row(cell, r);
            // The cell is filled with the edge colour first and again one pixel smaller with the
            // field colour, leaving a thin frame. The first row gets a slight tint of kLit.
            c.FillRect(p.left - f.left, p.top - f.top, p.right - f.left, p.bottom - f.top,
                       Scale(kFieldEdge, 0.7f));
            c.FillRect(p.left - f.left + 1, p.top - f.top + 1, p.right - f.left - 1,
                       p.bottom - f.top - 1, r == 0 ? Mix(kField, kLit, 0.12f) : kField);
        }
    }
    return c;
}

// An ellipse centred at (cx, cy) with semi-axis a along the unit direction
// (ux, uy) and b across it, painted with 4x4 coverage.
void Ellipse(Canvas& c, float cx, float cy, float ux, float uy, float a, float b, Rgb colour,
             float alpha = 1.0f) {
    // The longer semi-axis plus a pixel bounds the shape at any angle, so the scan needs no
    // rotated box.
    const float r = std::max(a, b) + 1;
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            // Notes drift past the edge of the trumpet canvas, so pixels outside it have to be
            // skipped.
            if (x < 0 || y < 0 || x >= c.width() || y >= c.height()) continue;
            int hits = 0;
            // Sixteen sample points per pixel, at 0.125, 0.375, 0.625 and 0.875 both ways, smooth
            // the rim.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = x + (sx + 0.5f) / 4 - cx, py = y + (sy + 0.5f) / 4 - cy;
                    // Projects the sample onto the two axes. This gives true distances only if
                    // (ux, uy) has length 1.
                    const float along = px * ux + py * uy, across = -px * uy + py * ux;
                    if ((along * along) / (a * a) + (across * across) / (b * b) <= 1) ++hits;
                }
            // The share of samples hit scales the alpha: 8 of 16 at an alpha of 0.5 blends at
            // 0.25.
            if (hits) c.Blend(x, y, colour, alpha * hits / 16.0f);
        }
}

// One trumpet seen from the side: the mouthpiece at (mx, my), the middle
// of the bell's mouth at (bx, by); swell 0..1 widens the flare as the note
// sounds. The valves stand up from the tube.
void Trumpet(Canvas& c, float mx, float my, float bx, float by, float swell) {
    // Builds the instrument from overlapping discs along the line from mouthpiece to bell, then
    // adds the bell's mouth, valves, tubing loop and mouthpiece on top. All positions along the
    // tube are fractions t of that line, so the parts follow when the trumpet is tilted.
    const Rgb brass = Hex(0xe6b438), shade = Hex(0xa8741c), outline = Hex(0x5a3a0c),
              light = Hex(0xfff2b8);
    // The two ends must differ, since the direction and the step along the tube both divide by
    // this length.
    const float dx = bx - mx, dy = by - my, len = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / len, uy = dy / len;
    // The normal that points up the picture.
    float nx = -uy, ny = ux;
    // Screen y grows downwards, so up means a negative ny. The trumpet pointing left already has
    // that; the one pointing right starts with a positive ny and is flipped, which keeps the
    // valves on top of both.
    if (ny > 0) nx = -nx, ny = -ny;
    // The mouth's half-width runs from 11 at rest to 13.5 at full swell.
    const float mouth = 11.0f + 2.5f * swell;
    // Tube radius at fraction t: constant up to 0.64, then a cubic flare that stays slim and opens
    // late. With a mouth of 11, t = 0.82 gives k = 0.5 and a radius of about 3.0, and t = 1 gives
    // the full 11.
    auto radius = [&](float t) {
        if (t < 0.64f) return 1.9f;
        const float k = (t - 0.64f) / 0.36f;
        return 1.9f + (mouth - 1.9f) * k * k * k;
    };
    // Outline, body and shading, then the light along the upper edge.
    for (int pass = 0; pass < 3; ++pass)
        for (float t = 0.0f; t <= 1.0f; t += 0.4f / len) {
            // Each pass runs the whole length before the next begins. Painting all three layers at
            // every step would let the outline disc of one step cover the brass of the step
            // before. Steps are 0.4 pixel apart, so the discs merge into a smooth tube.
            const float x = mx + dx * t, y = my + dy * t, r = radius(t);
            if (pass == 0) c.Disc(x, y, r + 1.1f, outline);
            if (pass == 1) {
                // The brass disc is three quarters as wide and shifted up by a quarter of the
                // radius, so it just reaches the upper edge and leaves a band of shade below.
                c.Disc(x, y, r, shade);
                c.Disc(x + nx * r * 0.25f, y + ny * r * 0.25f, r * 0.75f, brass);
            }
            // The minimum of 0.5 keeps the light visible on the thin tube, where 1.9 * 0.22 is
            // only about 0.42.
            if (pass == 2)
                c.Disc(x + nx * r * 0.55f, y + ny * r * 0.55f, std::max(0.5f, r * 0.22f), light, 0.85f);
        }
    // The mouth of the bell, its inside dark, its rim bright.
    Ellipse(c, bx, by, ux, uy, 3.6f, mouth + 1.2f, outline);
    Ellipse(c, bx, by, ux, uy, 3.0f, mouth, light);
    // The dark inside is moved slightly outwards along the tube and is 2 pixels shorter at each
    // end, so the bright ellipse beneath it remains as a rim.
    Ellipse(c, bx + ux * 0.8f, by + uy * 0.8f, ux, uy, 2.2f, mouth - 2.0f, Hex(0x7a4a10));
    // Three valves.
    for (int v = 0; v < 3; ++v) {
        // Valves stand at 0.34, 0.415 and 0.49 of the length, all on the straight part before the
        // flare at 0.64.
        const float t = 0.34f + 0.075f * v;
        const float x = mx + dx * t, y = my + dy * t;
        for (float h = 0; h <= 7; h += 0.5f) {
            // The outline disc is wider than the brass one, which leaves a dark line at both
            // sides; above a height of 6 the colour changes to form a bright cap.
            c.Disc(x + nx * h, y + ny * h, 2.0f, outline);
            c.Disc(x + nx * h, y + ny * h, 1.3f, h > 6 ? light : brass);
        }
    }
    // The loop of tubing under the valves.
    for (float t = 0.30f; t <= 0.56f; t += 0.004f) {
        // Half a sine wave: zero at both ends, where the loop meets the tube, and 6 pixels at the
        // middle. Subtracting the normal makes it hang down.
        const float bend = std::sin((t - 0.30f) / 0.26f * 3.1416f) * 6.0f;
        c.Disc(mx + dx * t - nx * bend, my + dy * t - ny * bend, 1.7f, outline);
        c.Disc(mx + dx * t - nx * bend, my + dy * t - ny * bend, 1.0f, brass);
    }
    // The mouthpiece.
    c.Disc(mx, my, 2.6f, outline);
    c.Disc(mx, my, 1.8f, light);
}

// A pennant hanging from the tube of a trumpet, fluttering with the phase.
void Pennant(Canvas& c, float x0, float y0, float x1, float y1, float phase) {
    // Draws 25 narrow strips of cloth from the line (x0, y0) to (x1, y1) downwards. Phase enters
    // only through sines of phase * 6.283, so phases 0 and 1 look alike and the flutter repeats
    // without a jump.
    const Rgb cloth = Hex(0xb83a30), fold = Hex(0x82241c), fringe = Hex(0xf0c850);
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const float t = i / float(n);
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        // The cloth hangs 15 pixels in the middle and 6.75 at either end, give or take a ripple of
        // 2, so the length stays positive.
        const float drop = 15.0f * (1.0f - 0.55f * std::fabs(t - 0.5f) * 2) +
                           2.0f * std::sin(phase * 6.283f + t * 7);
        // The sign of a second wave picks the shade, which makes the folds travel along the cloth.
        const Rgb col = std::sin(phase * 6.283f + t * 9) > 0 ? cloth : fold;
        // The sideways sway grows with the depth k, so the top edge stays fixed to the tube while
        // the lower edge moves.
        for (float k = 0; k < drop; k += 0.6f)
            c.Disc(x + std::sin(phase * 6.283f + t * 5) * k * 0.08f, y + k, 0.9f, col);
        c.Disc(x, y + drop, 1.1f, fringe);
    }
}

// Notes flying out of a bell at (bx, by) in direction sx (-1 left, 1
// right), at a phase of the cycle, with a sparkle between them.
void Notes(Canvas& c, float bx, float by, float sx, float phase) {
    const Rgb ink = Hex(0x3a2210), gold = Hex(0xe8a820);
    for (int k = 0; k < 2; ++k) {
        // The second note runs half a cycle behind the first. The phase may exceed 1, so only the
        // fraction is kept: 0.9 + 0.5 becomes 0.4.
        float t = phase + k * 0.5f;
        t -= std::floor(t);
        // Over a cycle a note moves from 4 to 20 pixels outwards and from 4 to 24 upwards, with a
        // small wobble, while its alpha falls from 1 to 0.3.
        const float x = bx + sx * (4 + 16 * t), y = by - 4 - 20 * t + std::sin(t * 8 + k) * 2;
        const float a = 1.0f - t * 0.7f;
        // The direction (0.8, -0.6) has length 1, as Ellipse needs, and tilts the head of the
        // note.
        Ellipse(c, x, y, 0.8f, -0.6f, 3.2f, 2.3f, ink, a);
        c.VLine(int(x + 2.5f), int(y - 11), int(y), ink, a);
        c.VLine(int(x + 3.5f), int(y - 11), int(y - 7), ink, a * 0.9f);
        c.HLine(int(x + 3), int(x + 6), int(y - 10), ink, a);
        // The sparkle is a quarter of a cycle ahead of its note, wrapped in the same way, so the
        // two are not at the same stage.
        const float st = t + 0.25f - std::floor(t + 0.25f);
        const float gx = bx + sx * (8 + 18 * st), gy = by + 10 - 14 * st;
        const float ga = 1.0f - st * 0.8f;
        c.HLine(int(gx - 3), int(gx + 4), int(gy), gold, ga);
        c.VLine(int(gx), int(gy - 3), int(gy + 4), gold, ga);
        c.Disc(gx, gy, 1.2f, Hex(0xfff2b8), ga);
    }
}

// Paints frame k of the ten-step cycle. A frame 10 would equal frame 0, so playing 0 to 9 over and
// over has no seam. Coordinates are relative to kTrumpets, and the right half mirrors the left
// through p.w() - x.
IndexImage TrumpetFrame(int k) {
    const Place& p = kTrumpets;
    Canvas c(p.w(), p.h());
    const float phase = k / 10.0f;
    const float lift = std::sin(phase * 6.283f) * 1.5f;
    const float swell = 0.5f + 0.5f * std::sin(phase * 6.283f);
    // Mouthpieces towards the title, bells raised to the edges.
    const float my = 34 + lift, by = 20 + lift;
    // The pennants go first so that the tubes cover their upper edges.
    Pennant(c, 48, 27 + lift, 84, 32 + lift, phase);
    Pennant(c, p.w() - 84, 32 + lift, p.w() - 48, 27 + lift, phase + 0.3f);
    Trumpet(c, 104, my, 26, by, swell);
    // The right trumpet gets the opposite swell, so one bell widens while the other narrows.
    Trumpet(c, p.w() - 104, my, p.w() - 26, by, 1.0f - swell);
    Notes(c, 15, by, -1, phase);
    Notes(c, p.w() - 15, by, 1, phase + 0.5f);
    return ToImage(c, p.left, p.top);
}

// Makes one face per number of players, the OK images, twelve fields and ten trumpet frames, then
// checks the file as loaded again. The checks rely on the order of the image numbers, with the
// fields directly before the trumpets.
void BuildWinner(DataFolder& out) {
    std::vector<IndexImage> im(kWD_ImageCount, kit::Unused());
    for (int n = 1; n <= 4; ++n)
        im[kWD_Frames + n - 1] = ToImage(WinnerFace(n), kWinnerFace.left, kWinnerFace.top);
    const Place ok{270, 336, 370, 364};
    im[kWD_OkUp] = kit::Button(ok, "OK", kButtonGreen, false);
    im[kWD_OkDown] = kit::Button(ok, "OK", kButtonGreen, true);
    for (int r = 0; r < 4; ++r) {
        // Three fields per row in the order name, score, adjustment: the score of row 2 is
        // kWD_Fields + 7.
        im[kWD_Fields + 3 * r] = kit::Solid(Row(kWinName, r), kField);
        im[kWD_Fields + 3 * r + 1] = kit::Solid(Row(kWinScore, r), kField);
        im[kWD_Fields + 3 * r + 2] = kit::Solid(Row(kWinAdjust, r), kField);
    }
    for (int k = 0; k < 10; ++k) im[kWD_FirstTrumpet + k] = TrumpetFrame(k);
    // Every face carries the released OK button.
    for (int n = 1; n < 4; ++n) Paste(&im[kWD_Frames + n], im[kWD_OkUp]);
    kit::WriteDialog(out, "winner.spr", im, {kWD_OkUp});

    LoadedSprites s;
    if (!kit::ReadBack(out, "winner.spr", &s, kWD_ImageCount)) return;
    const CoreSprite* face = s.sprites[kWD_Frames];
    // The faces must coincide because the checks that follow measure against the first one only.
    for (int n = 1; n < 4; ++n)
        if (!SameRect(s.sprites[kWD_Frames + n], face))
            out.Fail("winner.spr: the faces differ in place");
    // The height test ensures that a line of the entry font fits in the field.
    for (int i = kWD_Fields; i < kWD_FirstTrumpet; ++i)
        if (!Within(s.sprites[i], face) || s.sprites[i]->height() < kLine)
            out.Fail("winner.spr: field " + std::to_string(i) +
                     " leaves the face or is lower than a line");
    if (!SameRect(s.sprites[kWD_OkUp], s.sprites[kWD_OkDown]))
        out.Fail("winner.spr: the OK images differ in place");
    for (int t = kWD_FirstTrumpet; t <= kWD_LastTrumpet; ++t) {
        const CoreSprite* f = s.sprites[t];
        // Each frame is erased from the scratch memory before the next is
        // drawn in the same place.
        if (!SameRect(f, s.sprites[kWD_FirstTrumpet]) || !Within(f, face))
            out.Fail("winner.spr: trumpet frame " + std::to_string(t) + " is not in the common place");
        // Counts one byte per pixel: a frame of 360 by 56 takes 20160.
        if (int64_t{f->width()} * f->height() > 307200)
            out.Fail("winner.spr: a trumpet frame is larger than the scratch");
    }
}

// ---------------------------------------------------------------------------
// About

void BuildAbout(DataFolder& out) {
    const Place f{110, 40, 530, 440};
    Canvas c = kit::Face(f, "");
    const char* word = "LEXIDOME";
    // Eight tiles 32 wide at a pitch of 37 run from 66 to 357, about the middle of the 420-pixel
    // face. The count must match the length of word.
    for (int i = 0; i < 8; ++i) Tile(c, 66 + i * 37, 26, 32, 34, word[i], kit::TitleFace());
    kit::Centred(c, kit::TitleFace(), "The Crossword Board Game", 0, f.w(), 90, kInk);
    c.HLine(30, f.w() - 30, 102, Mix(kParchmentShade, kParchmentEdge, 0.5f));
    const std::vector<std::string> lines = {
        "One to four players lay lettered tiles on a board of",
        "premium squares: people at this computer, people on",
        "other computers, and Kivra, the computer opponent,",
        "at seventeen levels of play.",
        "",
        "Kivra, the word engine, finds and scores every move",
        "from compressed graphs of the word list.",
        "",
        "Made by the Lexidome project from openly licensed data:",
        "word lists from SCOWL, definitions from WordNet, type",
        "from the DejaVu fonts, music played with the TimGM6mb",
        "sound font and voices from espeak-ng.",
    };
    int y = 128;
    for (const std::string& line : lines) {
        kit::Centred(c, kit::BodyFace(), line, 0, f.w(), y, kInk);
        y += 17;
    }
    kit::Centred(c, kit::SmallFace(), "Report problems on the project's issue tracker.", 0, f.w(),
                 f.h() - 38, kInk);
    kit::Centred(c, kit::SmallFace(), "Click or press any key to close.", 0, f.w(), f.h() - 20, kInkDim);
    kit::WriteDialog(out, "about.spr", {ToImage(c, f.left, f.top)}, {});
    // The dialog is a single picture without buttons or fields, so there are no places to compare
    // after loading it.
    LoadedSprites s;
    kit::ReadBack(out, "about.spr", &s, 1);
}

// ---------------------------------------------------------------------------
// High scores

constexpr Place kScoresFace{110, 30, 530, 450};
// Ten rows start at 128 and the last spans 353 to 375, above the buttons at 392.
constexpr int kScoreRowTop = 128, kScoreRowPitch = 25;
constexpr Place kScoreName{176, 0, 376, 22}, kScoreValue{388, 0, 468, 22};

// Like Row, but on this table's pitch: row 9 gives a top of 128 + 9 * 25 = 353. The cells painted
// in the face and the field images both come from here.
Place ScoreRow(const Place& cell, int i) {
    const int top = kScoreRowTop + kScoreRowPitch * i;
    return {cell.left, top, cell.right, top + cell.h()};
}

// Builds one face for all three tables, with the radios, three button pairs, the mark and twenty
// fields as separate images. After loading the file again it checks the places, and also the
// memory needed when a second dialog lies on top.
void BuildHiScores(DataFolder& out) {
    const Place& f = kScoresFace;
    Canvas c = kit::Face(f, "High Scores");
    kit::Centred(c, kit::SmallFace(), "The ten best games of people, for each number of players.", 0,
                 f.w(), 54, kInkDim);
    kit::SmallFace().Draw(c, "Name", kScoreName.left - f.left + 4, kScoreRowTop - 6 - f.top, kInkDim);
    kit::Centred(c, kit::SmallFace(), "Score", kScoreValue.left - f.left, kScoreValue.right - f.left,
                 kScoreRowTop - 6 - f.top, kInkDim);
    for (int i = 0; i < 10; ++i) {
        const int top = kScoreRowTop + kScoreRowPitch * i - f.top;
        kit::Centred(c, kit::BodyFace(), std::to_string(i + 1) + ".", 20, kScoreName.left - f.left - 6,
                     top + 16, i == 0 ? kLit : kInk);
        for (const Place& cell : {kScoreName, kScoreValue}) {
            const Place p = ScoreRow(cell, i);
            c.FillRect(p.left - f.left, p.top - f.top, p.right - f.left, p.bottom - f.top,
                       Scale(kFieldEdge, 0.7f));
            c.FillRect(p.left - f.left + 1, p.top - f.top + 1, p.right - f.left - 1,
                       p.bottom - f.top - 1, i == 0 ? Mix(kField, kLit, 0.12f) : kField);
        }
    }
    std::vector<IndexImage> im(kHSD_ImageCount, kit::Unused());
    im[kHSD_Frame] = ToImage(c, f.left, f.top);
    im[kHSD_Mark] = kit::Mark();
    const char* labels[3] = {"2 Players", "3 Players", "4 Players"};
    for (int i = 0; i < 3; ++i) im[kHSD_Radios + i] = kit::Radio(170 + 110 * i, 94, labels[i], 84);
    const int buttonTop = 392, buttonBottom = 422;
    // Each button is 90 wide with a gap of 35 between neighbours, all within the face from 110 to
    // 530.
    const Place clear{150, buttonTop, 240, buttonBottom}, reset{275, buttonTop, 365, buttonBottom},
        ok{400, buttonTop, 490, buttonBottom};
    im[kHSD_OkUp] = kit::Button(ok, "OK", kButtonGreen, false);
    im[kHSD_OkDown] = kit::Button(ok, "OK", kButtonGreen, true);
    im[kHSD_ClearUp] = kit::Button(clear, "Clear", kButtonRed, false);
    im[kHSD_ClearDown] = kit::Button(clear, "Clear", kButtonRed, true);
    im[kHSD_ResetUp] = kit::Button(reset, "Reset", kButtonAmber, false);
    im[kHSD_ResetDown] = kit::Button(reset, "Reset", kButtonAmber, true);
    for (int i = 0; i < 10; ++i) {
        // Name and score alternate, so row i owns fields 2 * i and 2 * i + 1.
        im[kHSD_Fields + 2 * i] = kit::Solid(ScoreRow(kScoreName, i), kField);
        im[kHSD_Fields + 2 * i + 1] = kit::Solid(ScoreRow(kScoreValue, i), kField);
    }
    kit::WriteDialog(
        out, "hiscore.spr", im,
        {kHSD_Radios, kHSD_Radios + 1, kHSD_Radios + 2, kHSD_OkUp, kHSD_ClearUp, kHSD_ResetUp});

    LoadedSprites s;
    if (!kit::ReadBack(out, "hiscore.spr", &s, kHSD_ImageCount)) return;
    const CoreSprite* face = s.sprites[kHSD_Frame];
    // Covers every image from the first radio to the end of the file, so an image added there must
    // also lie within the face.
    for (int i = kHSD_Radios; i < kHSD_ImageCount; ++i)
        if (!Within(s.sprites[i], face))
            out.Fail("hiscore.spr: image " + std::to_string(i) + " leaves the face");
    for (auto [up, down] : {std::pair{kHSD_OkUp, kHSD_OkDown},
                            {kHSD_ClearUp, kHSD_ClearDown},
                            {kHSD_ResetUp, kHSD_ResetDown}})
        if (!SameRect(s.sprites[up], s.sprites[down]))
            out.Fail("hiscore.spr: a button's images differ in place");
    // The mark is drawn at a radio's corner and must hide its circle.
    if (!kit::FullyOpaque(s.sprites[kHSD_Mark]) ||
        s.sprites[kHSD_Mark]->height() > s.sprites[kHSD_Radios]->height())
        out.Fail("hiscore.spr: the mark does not cover a radio");
    // Twenty fields are ten rows of a name and a score.
    for (int i = 0; i < 20; ++i)
        if (s.sprites[kHSD_Fields + i]->height() < kLine)
            out.Fail("hiscore.spr: a field is lower than a line");
    // The table with the question about clearing or resetting over it.
    LoadedSprites q;
    // Reads a dialog that none of the builders here writes, so it has to be in the data folder
    // already. If it cannot be loaded, the memory check is passed over.
    if (kit::ReadBack(out, "suclear.spr", &q, 5)) {
        // Both dialogs are held at the same time, so their sizes add up. The total is noted even
        // when it is within the limit.
        const int64_t nest = kit::DialogBytes(s) + kit::DialogBytes(q);
        out.Note("high scores with the question over them: " + std::to_string(nest) +
                 " bytes of dialog memory");
        if (nest > 300000) out.Fail("hiscore.spr: the nest of dialogs needs too much memory");
    }
}

}  // namespace

// The four builders do not depend on each other's output, but BuildHiScores needs suclear.spr to
// be written before this call.
void BuildInfoDialogs(DataFolder& out) {
    BuildRemain(out);
    BuildWinner(out);
    BuildAbout(out);
    BuildHiScores(out);
}

}  // namespace assets
