/*
 * Draws the images of the game's interface (buttons, chat lines, bubbles, the spinning bag, the
 * communication box) and writes them as one sprite file, with the menu font and menu text beside
 * it. Small painters each fill a Canvas and turn it into an IndexImage that carries its screen
 * place; RenderInterface calls them in a fixed order and appends the results to one vector. An
 * image's position in that vector is its number, so an insertion or removal shifts whatever
 * follows. Menu images and joins come from their own modules and are spliced in at their numbers.
 * Wrong totals throw before the sprite file is written.
 */
#include "ifaceart.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assets.h"
#include "boards.h"
#include "fontrender.h"
#include "ifacelayout.h"
#include "joinart.h"
#include "menuart.h"
#include "modules.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

namespace {

using namespace style;
using namespace layout;

// Built on the first call and shared by the later ones, so the font is set up once for all the
// large buttons.
TypeFace& ButtonFace() {
    static TypeFace f(kSansBold, 12);
    return f;
}

// Centres by the height of capitals, not of the whole line: in a box 30 high, a cap height of 10
// gives baseline 20 and capitals from 10 to 20, with descenders hanging below. A text wider than
// the box sticks out on both sides, as nothing is clipped here.
void CentredText(Canvas& c, TypeFace& f, const std::string& s, int x0, int y0, int x1, int y1, Rgb ink) {
    const int x = x0 + (x1 - x0 - f.TextWidth(s)) / 2;
    const int baseline = y0 + (y1 - y0 + f.capHeight()) / 2;
    f.Draw(c, s, x, baseline, ink);
}

enum class Look { Up, Pressed, Dim, Well };

// What a button place shows without its button: the console it stands on.
IndexImage ConsoleCover(const Box& place) {
    // The black is only a starting value: the loop overwrites each pixel, or throws where the
    // console has none to give.
    IndexImage im(place.right - place.left, place.bottom - place.top, kBlack);
    im.x = place.left;
    im.y = place.top;
    // ConsolePixel is asked in screen coordinates, so the image's own x and y are offset by the
    // place. The cover therefore matches the console exactly where it is laid down.
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if (!ConsolePixel(place.left + x, place.top + y, &im.at(x, y)))
                throw std::logic_error("a button place lies off the console");
    return im;
}

// Paints a whole button at its place. Dim replaces the body colour and ink and drops the shadow;
// Pressed changes the plate and moves the label one pixel right and down.
IndexImage Button(const Box& place, const std::string& label, Rgb body, Look look) {
    const int w = place.right - place.left, h = place.bottom - place.top;
    Canvas c(w, h);
    const Rgb b = look == Look::Dim ? kButtonDim : body;
    c.Plate(0, 0, w, h, 6, b, look == Look::Pressed);
    // Added to both edges of the box given to CentredText, so the label moves by a full pixel.
    // Shifting one edge alone would move it by half and be lost in the integer division.
    const int shift = look == Look::Pressed ? 1 : 0;
    const Rgb ink = look == Look::Dim ? kButtonInkDim : kButtonInk;
    if (look != Look::Dim) {
        Canvas shadow(w, h);
        CentredText(shadow, ButtonFace(), label, shift + 1, shift + 1, w + shift + 1, h + shift + 1,
                    Hex(0x000000));
        // Relies on Copy leaving the target alone where the source is clear; otherwise the empty
        // part of the shadow canvas would wipe out the plate. It has to come before the label,
        // which lies on top of its shadow.
        c.Copy(shadow, 0, 0, w, h, 0, 0);
    }
    CentredText(c, ButtonFace(), label, shift, shift, w + shift, h + shift, ink);
    // The radius repeats the plate's 6, so a label or shadow that strays past the rounded corners
    // is cut off along the plate's own outline.
    c.ClipToRoundRect(0, 0, w, h, 6);
    return ToImage(c, (place.left), (place.top));
}

IndexImage PlayerBox(bool dim) {
    const int w = kPlayerBoxWidth, h = kPlayerBoxHeight;
    Canvas c(w, h);
    const Rgb face = dim ? kBoxFaceDim : kBoxFace;
    const Rgb rim = dim ? kBoxRimDim : kBoxRim;
    // Built from the outside in, each shape covering the middle of the one before: a dark outline,
    // the graded rim, a shaded inner edge and then the face. Reordering them would hide the inner
    // ones.
    c.RoundRectSolid(0, 0, w, h, 7, Scale(rim, 0.45f));
    c.RoundRectGradient(1, 1, w - 1, h - 1, 6, Mix(rim, Hex(0xffffff), 0.35f), Scale(rim, 0.7f));
    c.RoundRectSolid(3, 3, w - 3, h - 3, 4.5f, Scale(face, 0.6f));
    // The face itself: flat where the text goes, so the fonts' edges (mixed
    // over this colour) sit cleanly on it.
    c.RoundRectSolid(4, 4, w - 4, h - 4, 4, face);
    // The highlight takes just the top row of the face, so the area below it keeps one colour for
    // the text.
    c.HLine(6, w - 6, 4, Mix(face, Hex(0xffffff), 0.18f));
    return ToImage(c, 0, 0);
}

// A pill shape: the radius is half the height, and each inner shape loses as much radius as it is
// inset, which keeps the bands even round the ends. An empty text gives a blank bubble.
IndexImage Bubble(int width, int top, const std::string& text) {
    const int h = kBubbleHeight;
    Canvas c(width, h);
    c.RoundRectSolid(0, 0, width, h, h / 2.0f, Scale(kBoxRim, 0.45f));
    c.RoundRectGradient(1, 1, width - 1, h - 1, h / 2.0f - 1, Mix(kBoxRim, Hex(0xffffff), 0.3f),
                        Scale(kBoxRim, 0.7f));
    c.RoundRectSolid(3, 3, width - 3, h - 3, h / 2.0f - 3, kBoxFace);
    if (!text.empty()) {
        TypeFace f(kSansBold, 11);
        CentredText(c, f, text, 0, 0, width, h, kBoxInkName);
    }
    // Centred on the 640-pixel screen: a width of 330 starts at 320 - 165 = 155 and ends at 485.
    return ToImage(c, (320 - width / 2), (top));
}

// A chat line: a light field with a button at its right end.
struct ChatLine {
    Box field;  // the whole line (background image)
    Box text;   // where the text goes
    Box button;
};

// Works out the three boxes of a line in screen coordinates from its top alone. The text box is
// derived from the button's left edge, so the button has to be set first.
ChatLine ChatLineAt(int top) {
    ChatLine l;
    l.field = Box{kChatLeft, top, kChatRight, top + kChatLineHeight};
    l.button = Box{kChatRight - kChatButtonWidth - 2, top + 2, kChatRight - 2,
                   top + kChatLineHeight - 2};
    // Starts three rows down, below the border and the shaded row that ChatBackground draws, and
    // ends four short of the button. Filling it clears the text without harming either.
    l.text = Box{kChatLeft + 4, top + 3, l.button.left - 4, top + kChatLineHeight - 3};
    return l;
}

// Paints on a canvas of its own starting at 0, 0 and then copies it to the target, so the same
// code serves both a button inside a chat line and a separate button image.
void PaintSmallButton(Canvas& c, int x0, int y0, int x1, int y1, const std::string& label, Rgb body,
                      bool pressed) {
    Canvas b(x1 - x0, y1 - y0);
    b.Plate(0, 0, b.width(), b.height(), 4, body, pressed);
    TypeFace f(kSansBold, 10);
    const int s = pressed ? 1 : 0;
    CentredText(b, f, label, s, s, b.width() + s, b.height() + s, kButtonInk);
    c.Copy(b, 0, 0, b.width(), b.height(), x0, y0);
}

// The background already contains the released button. Coordinates come in as screen places, so
// the field's corner is subtracted to get positions on this canvas.
IndexImage ChatBackground(const ChatLine& l, const std::string& label, Rgb body) {
    const int w = l.field.right - l.field.left, h = l.field.bottom - l.field.top;
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, Scale(kFieldEdge, 0.7f));
    c.FillRect(1, 1, w - 1, h - 1, kField);
    c.HLine(1, w - 1, 1, Mix(kField, kFieldEdge, 0.35f));
    PaintSmallButton(c, l.button.left - l.field.left, l.button.top - l.field.top,
                     l.button.right - l.field.left, l.button.bottom - l.field.top, label, body, false);
    return ToImage(c, (l.field.left), (l.field.top));
}

IndexImage SmallButton(const Box& b, const std::string& label, Rgb body, bool pressed) {
    Canvas c(b.right - b.left, b.bottom - b.top);
    PaintSmallButton(c, 0, 0, c.width(), c.height(), label, body, pressed);
    return ToImage(c, (b.left), (b.top));
}

// A plain one-colour rectangle. In kField over a chat line's text box it restores what the
// background shows there.
IndexImage Area(const Box& b, Rgb colour) {
    Canvas c(b.right - b.left, b.bottom - b.top);
    c.FillRect(0, 0, c.width(), c.height(), colour);
    return ToImage(c, (b.left), (b.top));
}

// The spinning bag: a small tile seen turning about its upright axis.
// phase 0 faces the player; 1..6 turn it through half a revolution.
constexpr Rgb kSpinWood = Hex(0xd9a55b);
constexpr Rgb kSpinWoodDark = Hex(0x8a5a26);
constexpr Rgb kSpinOut = Hex(0x4c4740);

// Phase times a seventh of half a turn, so phase 7 would look like phase 0 again and seven frames
// make a loop. The face's width follows the cosine and the side's the sine. No phase is exactly
// edge-on: at 3 and 4 half is still about 1.45.
IndexImage SpinTile(int phase, bool inBag) {
    Canvas c(kSpinWidth, kSpinHeight);
    const float angle = float(M_PI) * phase / 7.0f;
    const float cosA = std::cos(angle);
    const float half = 6.5f * std::fabs(cosA);
    const float cx = kSpinWidth / 2.0f;
    const float edge = 2.0f * std::fabs(std::sin(angle));  // the tile's thickness seen edge-on
    const Rgb face = inBag ? kSpinWood : kSpinOut;
    const Rgb side = inBag ? kSpinWoodDark : Scale(kSpinOut, 0.6f);
    const Rgb rim = Scale(side, 0.6f);
    // The block: its side strip on the trailing edge, its face in front.
    const float x0 = std::max(1.0f, cx - half - edge / 2);
    // Keeps a pixel free at the right as the line above does at the left, and gives the block at
    // least 1.5 of width so that it cannot vanish.
    const float x1 = std::min(kSpinWidth - 1.0f, std::max(cx + half + edge / 2, x0 + 1.5f));
    c.RoundRectSolid(x0, 1, x1, kSpinHeight - 1, 2, rim);
    if (edge > 0.3f) {
        // Past edge-on the cosine turns negative and the side strip changes from the right of the
        // face to the left; phases 0 to 3 have it on the right, 4 to 6 on the left.
        const bool sideLeft = cosA < 0;
        const float sx0 = sideLeft ? x0 : std::max(x0, x1 - edge - 1);
        const float sx1 = sideLeft ? std::min(x1, x0 + edge + 1) : x1;
        c.RoundRectSolid(sx0 + 0.5f, 1.5f, sx1 - 0.5f, kSpinHeight - 1.5f, 1, side);
    }
    if (half > 0.8f) {
        const float fx0 = cosA >= 0 ? x0 + 1 : x0 + edge + 1;
        const float fx1 = cosA >= 0 ? x1 - edge - 1 : x1 - 1;
        // Unclamped, the face is 2 * half - 2 wide: about 0.9 at phase 3, which just passes this
        // test, and about 6.1 at phase 2, which also passes the diamond's limit of 5.
        if (fx1 - fx0 > 0.8f) {
            c.RoundRectGradient(fx0, 2, fx1, kSpinHeight - 2, 1.5f, Mix(face, Hex(0xffffff), 0.3f),
                                Scale(face, 0.88f));
            if (inBag && fx1 - fx0 > 5) {
                // A small diamond printed on the face, narrowing with the turn.
                const float mx = (fx0 + fx1) / 2, my = kSpinHeight / 2.0f;
                // The horizontal radius is a share of the visible face while the vertical one is
                // fixed; that is what narrows the diamond as the tile turns.
                const float rx = (fx1 - fx0) * 0.22f, ry = 2.6f;
                for (int y = 0; y < kSpinHeight; ++y)
                    for (int x = 0; x < kSpinWidth; ++x) {
                        // Distance in diamond form, measured from pixel centres: 0 in the middle
                        // and 1 on the outline. The blend below is full up to d = 2/3 and fades
                        // from there, so d = 0.9 gets 0.3, which softens the edge.
                        const float d = std::fabs(x + 0.5f - mx) / rx + std::fabs(y + 0.5f - my) / ry;
                        if (d < 1.0f) c.Blend(x, y, Scale(face, 0.5f), std::min(1.0f, (1.0f - d) * 3));
                    }
            }
        }
    }
    return ToImage(c, 0, 0);
}

// The taken tile bursts: the tile flares gold, rays spread and fade, and
// the tile is left as the dark "out" tile.
IndexImage SpinNova(int frame) {
    // Frames 0 to 9 run t from 0 to 1, both ends included.
    Canvas c(kSpinWidth, kSpinHeight);
    const float t = frame / 9.0f;
    const float cx = kSpinWidth / 2.0f, cy = kSpinHeight / 2.0f;
    // Two fades one after the other: wood to pale gold while t goes to 0.5, then gold to the dark
    // colour. Frame 3 is two thirds of the way to gold; frame 6 is fully gold and a third of the
    // way to dark.
    const Rgb base = Mix(Mix(kSpinWood, Hex(0xfff2b0), std::min(1.0f, 2 * t)), kSpinOut,
                         std::max(0.0f, 2 * t - 1));
    c.RoundRectSolid(cx - 6.5f, 1, cx + 6.5f, kSpinHeight - 1, 2, base);
    const float r = 1.5f + 6.5f * t;
    // Reaches 0 at frame 9, so rays and centre disc add nothing there and the plain dark tile is
    // left.
    const float glow = 1.0f - t;
    for (int k = 0; k < 8; ++k) {
        // Eight rays 45 degrees apart, turning together by up to 0.4 radians over the burst.
        const float a = float(M_PI) * k / 4.0f + 0.4f * t;
        // Rays leave the inner 35 percent of their length free. The half-pixel steps can hit one
        // pixel twice, and the blends then add up, so the brightness depends on the step as well
        // as on glow.
        for (float s = r * 0.35f; s < r; s += 0.5f) {
            const int x = int(cx + std::cos(a) * s), y = int(cy + std::sin(a) * s);
            if (x >= 1 && x < kSpinWidth - 1) c.Blend(x, y, Hex(0xfff8d0), glow);
        }
    }
    c.Disc(cx, cy, 2.5f * (1 - t) + 0.5f, Hex(0xffffff), glow);
    return ToImage(c, 0, 0);
}

// Lines are 22 high at a pitch of 28, which leaves 6 between them: 14 to 36 and 42 to 64 below the
// top of the box.
Box ComLine(int i) {
    return Box{kComBox.left + 14, kComBox.top + 14 + 28 * i, kComBox.right - 14,
               kComBox.top + 14 + 28 * i + 22};
}
Box ComButton(int i) {  // 0 Abort, 1 OK
    const int w = 96, h = 30, y = kComBox.bottom - 14 - h;
    const int x = i == 0 ? kComBox.left + 30 : kComBox.right - 30 - w;
    return Box{x, y, x + w, y + h};
}

// The field is given in screen coordinates; ox and oy are the screen position of the canvas's
// corner. The edge colour fills the whole box first, and the lighter inside leaves one pixel of it
// as a border.
void PaintField(Canvas& c, const Box& f, int ox, int oy) {
    c.FillRect(f.left - ox, f.top - oy, f.right - ox, f.bottom - oy, kFieldEdge);
    c.FillRect(f.left - ox + 1, f.top - oy + 1, f.right - ox - 1, f.bottom - oy - 1, kField);
    c.HLine(f.left - ox + 1, f.right - ox - 1, f.top - oy + 1, Mix(kField, kFieldEdge, 0.3f));
}

}  // namespace

// Returns the complete set, the number of each image noted beside its line. It throws instead of
// returning a set of the wrong length.
std::vector<IndexImage> RenderInterface() {
    std::vector<IndexImage> out;
    const Box& s = kShufflePlace;
    const Box& p = kPlayPlace;
    // Cancel, Take Back and Shuffle all fill the place s, while Done, Play and Auto Pick fill p,
    // so one button drawn at a place replaces another of the same size.
    out.push_back(Button(s, "Cancel", kButtonRed, Look::Up));            // 0
    out.push_back(Button(s, "Cancel", kButtonRed, Look::Pressed));       // 1
    out.push_back(Button(p, "Done", kButtonGreen, Look::Up));            // 2
    out.push_back(Button(p, "Done", kButtonGreen, Look::Pressed));       // 3
    out.push_back(Button(s, "Take Back", kButtonAmber, Look::Up));       // 4
    out.push_back(Button(s, "Take Back", kButtonAmber, Look::Pressed));  // 5
    out.push_back(Button(s, "Shuffle", kButtonBlue, Look::Dim));         // 6
    out.push_back(Button(s, "Shuffle", kButtonBlue, Look::Up));          // 7
    out.push_back(Button(s, "Shuffle", kButtonBlue, Look::Pressed));     // 8
    out.push_back(Button(p, "Play", kButtonGreen, Look::Dim));           // 9
    out.push_back(Button(p, "Play", kButtonGreen, Look::Up));            // 10
    out.push_back(Button(p, "Play", kButtonGreen, Look::Pressed));       // 11
    out.push_back(Button(p, "Auto Pick", kButtonBlue, Look::Up));        // 12
    out.push_back(Button(p, "Auto Pick", kButtonBlue, Look::Pressed));   // 13
    // The cover for Play's place comes first, although Shuffle's buttons lead the list above.
    out.push_back(ConsoleCover(p));                                      // 14
    out.push_back(ConsoleCover(s));                                      // 15
    out.push_back(PlayerBox(false));                                     // 16

    const ChatLine in = ChatLineAt(kChatTop);
    // This line stands below the other on the screen, yet its images come first, as 17 to 19 and
    // 23.
    const ChatLine outLine = ChatLineAt(kChatTop + kChatLineHeight + kChatGap);
    out.push_back(ChatBackground(outLine, "Send", kButtonGreen));             // 17
    out.push_back(SmallButton(outLine.button, "Send", kButtonGreen, false));  // 18
    out.push_back(SmallButton(outLine.button, "Send", kButtonGreen, true));   // 19
    out.push_back(ChatBackground(in, "Close", kButtonRed));                   // 20
    out.push_back(SmallButton(in.button, "Close", kButtonRed, false));        // 21
    out.push_back(SmallButton(in.button, "Close", kButtonRed, true));         // 22
    out.push_back(Area(outLine.text, kField));                                // 23
    out.push_back(Area(in.text, kField));                                     // 24

    for (int i = 0; i < 3; ++i) out.push_back(Bubble(kBubbleWidths[i], kBubbleTop, ""));  // 25-27
    out.push_back(PlayerBox(true));                                                       // 28
    // Drawn two pixels below its stored place, level with the other bubbles.
    out.push_back(Bubble(330, kBubbleTop - 2, "Pick your tiles from the spinning bag"));  // 29

    // Bright and dark frames run through the same phases, so a tile's dark frame is 7 numbers
    // after its bright one.
    for (int f = 0; f < 7; ++f) out.push_back(SpinTile(f, true));   // 30-36
    for (int f = 0; f < 7; ++f) out.push_back(SpinTile(f, false));  // 37-43
    for (int f = 0; f < 10; ++f) out.push_back(SpinNova(f));        // 44-53

    // The number of menu images is not tested here; a change in it would move everything after 170
    // and show up in the total at the end.
    const std::vector<IndexImage> menus = RenderMenuImages();  // 54-170
    out.insert(out.end(), menus.begin(), menus.end());

    // The communication box, its buttons, covers and line areas.
    {
        const Box& b = kComBox;
        Canvas face(b.right - b.left, b.bottom - b.top);
        face.RoundRectSolid(0, 0, face.width(), face.height(), 8, kParchmentEdge);
        face.RoundRectGradient(1, 1, face.width() - 1, face.height() - 1, 7, Hex(0xfbf4e2),
                               kParchmentShade);
        face.RoundRectSolid(3, 3, face.width() - 3, face.height() - 3, 6, kParchment);
        // The fields and the two released buttons become part of the face, so they must be painted
        // before the face is turned into an image and before buttonImage reads it.
        PaintField(face, ComLine(0), b.left, b.top);
        PaintField(face, ComLine(1), b.left, b.top);
        const Box ab = ComButton(0), ok = ComButton(1);
        Canvas abort(ab.right - ab.left, ab.bottom - ab.top),
            okc(ok.right - ok.left, ok.bottom - ok.top);
        auto paintButton = [&](Canvas& c, const char* label, Rgb body, bool pressed) {
            c.Plate(0, 0, c.width(), c.height(), 6, body, pressed);
            const int sh = pressed ? 1 : 0;
            CentredText(c, ButtonFace(), label, sh, sh, c.width() + sh, c.height() + sh, kButtonInk);
        };
        paintButton(abort, "Abort", kButtonRed, false);
        paintButton(okc, "OK", kButtonGreen, false);
        face.Copy(abort, 0, 0, abort.width(), abort.height(), ab.left - b.left, ab.top - b.top);
        face.Copy(okc, 0, 0, okc.width(), okc.height(), ok.left - b.left, ok.top - b.top);
        out.push_back(ToImage(face, (b.left), (b.top)));  // 171

        auto buttonImage = [&](const Box& bx, const char* label, Rgb body, bool pressed) {
            Canvas c(bx.right - bx.left, bx.bottom - bx.top);
            // The piece of the face under the button comes first, so the corners outside the
            // rounded plate show the box's parchment instead of being clear.
            c.Copy(face, bx.left - b.left, bx.top - b.top, c.width(), c.height(), 0, 0);
            Canvas top(c.width(), c.height());
            paintButton(top, label, body, pressed);
            c.Copy(top, 0, 0, c.width(), c.height(), 0, 0);
            return ToImage(c, (bx.left), (bx.top));
        };
        // A cover is the box's own face over the button's whole rectangle.
        auto cover = [&](const Box& bx) {
            Canvas c(bx.right - bx.left, bx.bottom - bx.top);
            // The same flat colour as the inner part of the face, so no seam shows where a button
            // is covered.
            c.FillRect(0, 0, c.width(), c.height(), kParchment);
            return ToImage(c, (bx.left), (bx.top));
        };
        out.push_back(buttonImage(ab, "Abort", kButtonRed, false));  // 172
        out.push_back(buttonImage(ab, "Abort", kButtonRed, true));   // 173
        out.push_back(cover(ab));                                    // 174
        out.push_back(buttonImage(ok, "OK", kButtonGreen, false));   // 175
        out.push_back(buttonImage(ok, "OK", kButtonGreen, true));    // 176
        out.push_back(cover(ok));                                    // 177
        out.push_back(Area(ComLine(0), kField));                     // 178
        out.push_back(Area(ComLine(1), kField));                     // 179
        out.push_back(Area(Box{0, 0, 1, 1}, kParchment));            // 180, unused
        out.push_back(Area(Box{0, 0, 1, 1}, kParchment));            // 181, unused
    }

    const std::vector<IndexImage> stone = RenderJoins(true);
    const std::vector<IndexImage> wood = RenderJoins(false);
    // Each kind is tested by itself, since a surplus in one and an equal shortage in the other
    // would leave the total right and the second kind misnumbered.
    if (int(stone.size()) != kJoinsPerKind || int(wood.size()) != kJoinsPerKind)
        throw std::runtime_error("joins: wrong count");
    out.insert(out.end(), stone.begin(), stone.end());  // 182-616
    out.insert(out.end(), wood.begin(), wood.end());    // 617-1051
    if (int(out.size()) != kIfaceCount) throw std::runtime_error("interface: wrong count");
    return out;
}

// The images are rendered before Write is entered, so if RenderInterface throws, IFACEPC.SPR is
// not written and the two menu files after it are not reached.
void BuildInterface(DataFolder& out) {
    out.Write("IFACEPC.SPR", SpriteFileBytes(RenderInterface()));
    out.Write("MENUFONT.SPR", SpriteFileBytes(RenderMenuFont()));
    out.Write("MENUENG.TXT", MenuFileText());
}

}  // namespace assets
