// The connection dialogs: "network.spr" (the two IPX socket numbers),
// "internet.spr" (the TCP port), "modem.spr" (port, line settings, cable or
// modem and the modem's three command strings) and "join.spr" (how to join,
// the player's name and the host's address). The same parchment faces,
// buttons, fields and radios as the other dialogs; every face lies at its
// own place on the screen, and the released buttons, the radios and the
// empty fields are painted into it. Each file is read back through the
// core's sprite readers and checked against what the dialogs draw.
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
#include "verify.h"

namespace assets {

namespace {

using namespace style;
using kit::Centred;
using kit::Mark;
using kit::Place;
using kit::PutButton;
using kit::SmallFace;
using kit::Solid;
using kit::Unused;
using kit::WriteDialog;

TypeFace& LabelFace() {
    static TypeFace f(kSansBold, 11);
    return f;
}

// A face at its place, its title at the top. Text and panels are drawn in
// the face's own coordinates: X() and Y() turn screen ones into them.
struct Face {
    Place place;
    Canvas canvas;
    Face(const Place& p, const std::string& title) : place(p), canvas(kit::Face(p, title)) {}
    int X(int screenX) const { return screenX - place.left; }
    int Y(int screenY) const { return screenY - place.top; }
    void Text(TypeFace& f, const std::string& s, int x, int baseline, Rgb ink = kInk) {
        f.Draw(canvas, s, X(x), Y(baseline), ink);
    }
    void CentredText(TypeFace& f, const std::string& s, int baseline, Rgb ink = kInk) {
        Centred(canvas, f, s, 0, place.w(), Y(baseline), ink);
    }
    // A flat panel with a thin rim: radios and marks sit on its colour.
    void Panel(const Place& p) {
        canvas.RoundRectSolid(X(p.left), Y(p.top), X(p.right), Y(p.bottom), 5,
                              Scale(kParchmentEdge, 0.8f));
        canvas.RoundRectSolid(X(p.left) + 1, Y(p.top) + 1, X(p.right) - 1, Y(p.bottom) - 1, 4,
                              kParchment);
    }
    IndexImage Image() const { return ToImage(canvas, place.left, place.top); }
};

// Where the text of a field goes: 3 pixels in at the sides, 2 at top and
// bottom (the entry font's line of 13 pixels fits a field 20 high).
Place Inside(const Place& field) {
    return {field.left + 3, field.top + 2, field.right - 3, field.bottom - 2};
}

constexpr int kMarkSize = 14;

// From a radio's left edge to its label; radios are opaque on the panel
// colour over their whole place.
constexpr int kRadioLabel = 19;

IndexImage CheckBox(int x, int y, const std::string& label, int width, bool ticked) {
    Canvas c(width, kMarkSize);
    c.FillRect(0, 0, width, kMarkSize, kParchment);
    c.FillRect(0, 0, kMarkSize, kMarkSize, kParchmentEdge);
    c.FillRect(1, 1, kMarkSize - 1, kMarkSize - 1, kField);
    if (ticked)
        for (int i = 0; i < 7; ++i) {
            // A tick: a short stroke down, a long one up.
            const int x0 = 3 + i, y0 = i < 3 ? 6 + i : 8 - (i - 3) * 1;
            c.FillRect(x0, y0, x0 + 2, y0 + 2, kLit);
        }
    SmallFace().Draw(c, label, 20, 11, kInk);
    return ToImage(c, x, y);
}

// ---- Reading back

struct Checker {
    DataFolder& out;
    std::string name;
    LoadedSprites s;
    bool loaded = false;

    Checker(DataFolder& o, const std::string& file, size_t count) : out(o), name(file) {
        std::string why;
        if (!LoadSpriteFile(out.PathOf(file), &s, &why)) {
            out.Fail(file + " " + why);
            return;
        }
        loaded = s.sprites.size() == count;
        if (!loaded) out.Fail(file + ": " + std::to_string(count) + " images expected");
    }
    const CoreSprite* At(int i) const { return s.sprites[static_cast<size_t>(i)]; }
    void Check(bool ok, const std::string& what) {
        if (!ok) out.Fail(name + ": " + what);
    }
    bool Inside(int i, int of) const {
        const CoreSprite* a = At(i);
        const CoreSprite* b = At(of);
        return a->x() >= b->x() && a->y() >= b->y() && a->x() + a->width() <= b->x() + b->width() &&
               a->y() + a->height() <= b->y() + b->height();
    }
    bool Same(int i, int j) const {
        const CoreSprite* a = At(i);
        const CoreSprite* b = At(j);
        return a->x() == b->x() && a->y() == b->y() && a->width() == b->width() &&
               a->height() == b->height();
    }
    void Buttons(std::initializer_list<int> ups) {
        for (int up : ups) {
            Check(Inside(up, 0), "button " + std::to_string(up) + " lies outside the face");
            Check(Same(up, up + 1),
                  "button " + std::to_string(up) + " and its pressed image differ in place");
        }
    }
    // A field's text box (the rectangle it is given) inside its background,
    // high enough for a line of the entry font.
    void Field(int back, int rect, int insetRight = 0) {
        Check(Inside(back, 0), "field " + std::to_string(back) + " lies outside the face");
        if (rect >= 0)
            Check(Inside(rect, back), "text place " + std::to_string(rect) + " lies outside its field");
        const int high = rect >= 0 ? At(rect)->height() : At(back)->height() - insetRight;
        Check(high >= 15, "field " + std::to_string(back) + " is lower than a line of text");
    }
    // Radios the mark is drawn over: each must hide the mark when redrawn.
    void Radios(int mark, int first, int count) {
        for (int i = first; i < first + count; ++i) {
            Check(Inside(i, 0), "radio " + std::to_string(i) + " lies outside the face");
            Check(At(i)->width() >= At(mark)->width() && At(i)->height() >= At(mark)->height(),
                  "radio " + std::to_string(i) + " does not cover the mark");
        }
    }
};

// ---- network.spr

void BuildNetwork(DataFolder& out) {
    const Place place{150, 140, 490, 340};
    Face face(place, "IPX Network Settings");
    const Place broad{320, 190, 460, 210}, link{320, 222, 460, 242};
    face.Text(LabelFace(), "Broadcast socket:", 176, broad.top + 14);
    face.Text(LabelFace(), "Link socket:", 176, link.top + 14);
    face.CentredText(SmallFace(), "Every computer of a game uses the same two", 264, kInkDim);
    face.CentredText(SmallFace(), "socket numbers; they always differ.", 278, kInkDim);
    std::vector<IndexImage> im(9, Unused());
    im[0] = face.Image();
    PutButton(im, 1, Place{330, 296, 430, 326}, "Cancel", kButtonRed);
    PutButton(im, 3, Place{210, 296, 310, 326}, "OK", kButtonGreen);
    im[5] = kit::Field(broad, kField);
    im[6] = kit::Field(link, kField);
    const Place broadText = Inside(broad), linkText = Inside(link);
    im[7] = Solid(broadText, kField);
    im[8] = Solid(linkText, kField);
    WriteDialog(out, "network.spr", im, {1, 3, 5, 6});

    Checker c(out, "network.spr", 9);
    if (!c.loaded) return;
    c.Buttons({1, 3});
    c.Field(5, 7);
    c.Field(6, 8);
}

// ---- internet.spr

void BuildInternet(DataFolder& out) {
    const Place place{150, 160, 490, 330};
    Face face(place, "TCP/IP Settings");
    const Place port{250, 212, 400, 232};
    face.Text(LabelFace(), "Port:", 200, port.top + 14);
    face.CentredText(SmallFace(), "The host and every computer that joins it", 256, kInkDim);
    face.CentredText(SmallFace(), "use this port number.", 270, kInkDim);
    std::vector<IndexImage> im(7, Unused());
    im[0] = face.Image();
    PutButton(im, 1, Place{330, 286, 430, 316}, "Cancel", kButtonRed);
    PutButton(im, 3, Place{210, 286, 310, 316}, "OK", kButtonGreen);
    im[5] = kit::Field(port, kField);
    im[6] = Solid(Inside(port), kField);
    WriteDialog(out, "internet.spr", im, {1, 3, 5});

    Checker c(out, "internet.spr", 7);
    if (!c.loaded) return;
    c.Buttons({1, 3});
    c.Field(5, 6);
}

// ---- modem.spr

void BuildModem(DataFolder& out) {
    const Place place{70, 20, 570, 456};
    Face face(place, "Modem And Serial Cable");
    struct Group {
        const char* title;
        int first;
        std::vector<std::string> labels;
        int x, width;
    };
    const std::vector<Group> groups = {
        {"Port", 2, {"COM1", "COM2", "COM3", "COM4"}, 96, 70},
        {"Speed", 6, {"1200", "2400", "9600", "14400", "19200", "28800", "38400"}, 186, 76},
        {"Stop Bits", 13, {"1", "1.5", "2"}, 282, 70},
        {"Parity", 16, {"None", "Even", "Odd"}, 372, 70},
        {"Data Bits", 19, {"7", "8"}, 462, 70},
    };
    const int groupTop = 70, radioTop = 94, pitch = 20;
    for (const Group& g : groups) {
        const int bottom = radioTop + pitch * static_cast<int>(g.labels.size()) + 4;
        face.Panel(Place{g.x - 8, groupTop, g.x + g.width + 4, bottom});
        face.Text(LabelFace(), g.title, g.x, groupTop + 17);
    }
    const Place cable{96, 254, 330, 254 + kMarkSize};
    face.Panel(Place{cable.left - 8, cable.top - 6, cable.right + 8, cable.bottom + 6});
    struct Field {
        const char* label;
        Place place;
    };
    const Field fields[3] = {
        {"Initialisation:", {230, 288, 540, 310}},
        {"Before the number:", {230, 318, 540, 340}},
        {"After the number:", {230, 348, 540, 370}},
    };
    for (const Field& f : fields) face.Text(LabelFace(), f.label, 96, f.place.top + 15);
    face.CentredText(SmallFace(),
                     "A modem seat is dialled at the telephone number of the New Game dialog;", 390,
                     kInkDim);
    face.CentredText(SmallFace(), "the computer that joins answers the call.", 404, kInkDim);

    std::vector<IndexImage> im(34, Unused());
    im[0] = face.Image();
    im[1] = Mark();
    for (const Group& g : groups)
        for (size_t i = 0; i < g.labels.size(); ++i)
            im[static_cast<size_t>(g.first) + i] = kit::Radio(
                g.x, radioTop + pitch * static_cast<int>(i), g.labels[i], g.width, kRadioLabel);
    im[21] = CheckBox(cable.left, cable.top, "Serial cable (no modem)", cable.w(), true);
    im[30] = CheckBox(cable.left, cable.top, "Serial cable (no modem)", cable.w(), false);
    // The unused "select" area: the speed panel.
    im[22] = Solid(Place{178, groupTop, 266, groupTop + 2}, kParchment);
    PutButton(im, 24, Place{108, 414, 208, 444}, "Default", kButtonBlue);
    PutButton(im, 26, Place{270, 414, 370, 444}, "Cancel", kButtonRed);
    PutButton(im, 28, Place{432, 414, 532, 444}, "OK", kButtonGreen);
    for (int i = 0; i < 3; ++i) im[static_cast<size_t>(31 + i)] = kit::Field(fields[i].place, kField);
    std::vector<int> intoFace = {24, 26, 28, 30, 31, 32, 33};
    for (const Group& g : groups)
        for (size_t i = 0; i < g.labels.size(); ++i) intoFace.push_back(g.first + static_cast<int>(i));
    WriteDialog(out, "modem.spr", im, intoFace);

    Checker c(out, "modem.spr", 34);
    if (!c.loaded) return;
    c.Buttons({24, 26, 28});
    c.Radios(1, 2, 19);
    c.Check(c.Same(21, 30), "the ticked and the empty cable box differ in place");
    c.Check(kit::FullyOpaque(c.At(21)) && kit::FullyOpaque(c.At(30)),
            "a cable box lets the face show through");
    // The text box of a field: its sprite less 2 at the left and top and 4
    // at the right and bottom.
    for (int i = 31; i <= 33; ++i) c.Field(i, -1, 6);
}

// ---- join.spr

void BuildJoin(DataFolder& out) {
    const Place place{150, 100, 490, 380};
    Face face(place, "Join A Game");
    const Place radios{168, 150, 472, 216};
    face.Panel(radios);
    face.Text(LabelFace(), "Connect by:", 178, 164);
    const Place name{280, 228, 470, 248};
    face.Text(LabelFace(), "Your name:", 178, name.top + 14);
    const Place panel{168, 258, 472, 290};
    const Place address{280, 264, 470, 284};
    face.CentredText(SmallFace(), "The host chooses New and waits for you; then", 310, kInkDim);
    face.CentredText(SmallFace(), "OK connects to it.", 324, kInkDim);

    std::vector<IndexImage> im(15, Unused());
    im[0] = face.Image();
    im[1] = Mark();
    const char* labels[3] = {"Serial cable or modem", "IPX network", "TCP/IP (Internet)"};
    for (int i = 0; i < 3; ++i)
        im[static_cast<size_t>(2 + i)] = kit::Radio(270, 160 + 18 * i, labels[i], 190, kRadioLabel);
    PutButton(im, 5, Place{330, 338, 430, 368}, "Cancel", kButtonRed);
    PutButton(im, 7, Place{210, 338, 310, 368}, "OK", kButtonGreen);
    // The address panel for TCP/IP, and the cover that hides it for the
    // other two: both opaque over the same place.
    {
        // A square rim, so that both stay opaque to their corners.
        auto framed = [&]() {
            Canvas c(panel.w(), panel.h());
            c.FillRect(0, 0, panel.w(), panel.h(), Scale(kParchmentEdge, 0.8f));
            c.FillRect(1, 1, panel.w() - 1, panel.h() - 1, kParchment);
            return c;
        };
        Canvas c = framed();
        LabelFace().Draw(c, "Host's address:", 178 - panel.left, address.top + 14 - panel.top, kInk);
        c.FillRect(address.left - panel.left, address.top - panel.top, address.right - panel.left,
                   address.bottom - panel.top, Scale(kFieldEdge, 0.7f));
        c.FillRect(address.left - panel.left + 1, address.top - panel.top + 1,
                   address.right - panel.left - 1, address.bottom - panel.top - 1, kField);
        im[9] = ToImage(c, panel.left, panel.top);
        Canvas cover = framed();
        Centred(cover, SmallFace(), "The host is found without an address.", 0, panel.w(), 20, kInkDim);
        im[10] = ToImage(cover, panel.left, panel.top);
    }
    im[11] = kit::Field(address, kField);
    im[12] = Solid(Inside(address), kField);
    im[13] = kit::Field(name, kField);
    im[14] = Solid(Inside(name), kField);
    WriteDialog(out, "join.spr", im, {2, 3, 4, 5, 7, 13});

    Checker c(out, "join.spr", 15);
    if (!c.loaded) return;
    c.Buttons({5, 7});
    c.Radios(1, 2, 3);
    c.Check(c.Same(9, 10), "the address panel and its cover differ in place");
    c.Check(c.Inside(11, 9), "the address field lies outside its panel");
    c.Field(11, 12);
    c.Field(13, 14);
    // The panel and the cover hide each other, and the field, entirely.
    c.Check(kit::FullyOpaque(c.At(9)) && kit::FullyOpaque(c.At(10)),
            "the address panel or its cover lets the face show through");
}

}  // namespace

void BuildConnectionDialogs(DataFolder& out) {
    BuildNetwork(out);
    BuildInternet(out);
    BuildModem(out);
    BuildJoin(out);
}

}  // namespace assets
