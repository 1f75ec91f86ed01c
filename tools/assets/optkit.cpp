/*
 * Paints the option dialogs' faces and control images, and checks a finished file against a set of
 * rules. A Face owns a canvas and its screen position; callers give screen coordinates and the
 * face's corner is subtracted just before drawing. Controls are drawn on canvases of their own and
 * turned into palette indices by ToImage. CheckDialog loads the file again, so it must be written
 * first, and sends each broken rule to DataFolder::Fail.
 */
#include "optkit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assets.h"
#include "uicheck.h"
#include "uistyle.h"

namespace assets::optkit {

using namespace style;

namespace {

// A stroke of width w from (x0, y0) to (x1, y1), stamped with discs.
void Stroke(Canvas& c, float x0, float y0, float x1, float y1, float w, Rgb ink) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    // Four steps per pixel of length make the discs overlap into a line: a length of 3.69 gives 14
    // steps and 15 discs. The minimum of 1 keeps a zero-length stroke from dividing by zero in t.
    const int steps = std::max(1, int(len * 4));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        c.Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w / 2, ink, 0.35f);
    }
}

// The square of a check box, opaque on the panel's colour.
Canvas Square(bool checked) {
    const int n = kControlSize;
    Canvas c(n, n);
    c.FillRect(0, 0, n, n, kParchment);
    c.RoundRectSolid(0.5f, 0.5f, n - 0.5f, n - 0.5f, 2.5f, kParchmentEdge);
    c.RoundRectSolid(2, 2, n - 2, n - 2, 1.5f, kField);
    if (checked) {
        Stroke(c, 3.6f, 7.4f, 6.0f, 10.2f, 2.2f, kLit);
        Stroke(c, 6.0f, 10.2f, 10.8f, 3.6f, 2.2f, kLit);
    }
    return c;
}

// A control: its picture at the top left, the rest of its hit area clear.
IndexImage Control(const Canvas& picture, int x, int y, int hitWidth) {
    // A hit area narrower than the picture is widened to kControlSize, so the picture is never cut
    // off.
    Canvas c(std::max(hitWidth, kControlSize), kControlSize);
    c.Copy(picture, 0, 0, kControlSize, kControlSize, 0, 0);
    return ToImage(c, x, y);
}

}  // namespace

// ---------------------------------------------------------------------------

Face::Face(const Place& p, const std::string& title) : place_(p), canvas_(kit::Face(p, title)) {}

void Face::Panel(const Place& p, const std::string& heading) {
    const int x0 = p.left - place_.left, y0 = p.top - place_.top;
    canvas_.RoundRectSolid(x0, y0, x0 + p.w(), y0 + p.h(), 6, Scale(kParchmentEdge, 0.8f));
    canvas_.RoundRectSolid(x0 + 1, y0 + 1, x0 + p.w() - 1, y0 + p.h() - 1, 5, kParchment);
    // Text subtracts the face's corner itself, so the heading gets p's screen coordinates, not x0
    // and y0.
    if (!heading.empty()) Text(ButtonFace(), heading, p.left + 8, p.top + 16, kInk);
}

void Face::Text(TypeFace& f, const std::string& s, int x, int baseline, Rgb ink) {
    f.Draw(canvas_, s, x - place_.left, baseline - place_.top, ink);
}

void Face::Centred(TypeFace& f, const std::string& s, int x0, int x1, int baseline, Rgb ink) {
    // Half the space left over goes before the text: 41 pixels of text between 100 and 200 start
    // at 129. Text wider than the span sticks out on both sides.
    Text(f, s, x0 + (x1 - x0 - f.TextWidth(s)) / 2, baseline, ink);
}

void Face::ControlLabel(const std::string& s, int x, int y, Rgb ink) {
    Text(SmallFace(), s, x + kControlSize + 5, y + 11, ink);
}

IndexImage Face::Image() const { return ToImage(canvas_, place_.left, place_.top); }

// ---------------------------------------------------------------------------

IndexImage Radio(int x, int y, int hitWidth) { return Control(kit::Circle(false), x, y, hitWidth); }
IndexImage CheckBox(int x, int y, int hitWidth) { return Control(Square(false), x, y, hitWidth); }
IndexImage RadioMark() { return kit::Mark(); }
IndexImage Check() { return ToImage(Square(true), 0, 0); }

// The 5 is the gap ControlLabel leaves after the control, so change both together. A label 40
// pixels wide gives 14 + 5 + 40 + 2 = 61.
int HitWidth(const std::string& label) { return kControlSize + 5 + SmallFace().TextWidth(label) + 2; }

IndexImage Thumbnail(const IndexImage& picture, int x, int y, int w, int h) {
    IndexImage out(w, h);
    out.x = x;
    out.y = y;
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            // A block ends where the next begins, so no source pixel is skipped or counted twice.
            // Shrinking 640 to 150 gives columns 0-3, 4-7, 8-11, then 12-16, as integer division
            // spreads the remainder.
            const int x0 = tx * picture.width / w, x1 = (tx + 1) * picture.width / w;
            const int y0 = ty * picture.height / h, y1 = (ty + 1) * picture.height / h;
            Rgb sum{0, 0, 0};
            int n = 0;
            for (int py = y0; py < y1; ++py)
                for (int px = x0; px < x1; ++px) {
                    const Rgb c = Entry(picture.at(px, py));
                    sum = Rgb{sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++n;
                }
            // The mean is taken over colours, as palette indices cannot be averaged. Blocks can be
            // empty when the picture is enlarged; n then counts as 1 and the pixel comes out
            // black.
            out.at(tx, ty) = Quantize(Scale(sum, 1.0f / float(std::max(n, 1))));
        }
    return out;
}

std::vector<int> ImagesBut(int count, std::initializer_list<int> left) {
    std::vector<int> in;
    // Counting starts at 1 because image 0 is the face. ImagesBut(5, {2}) gives 1, 3, 4.
    for (int i = 1; i < count; ++i)
        if (std::find(left.begin(), left.end(), i) == left.end()) in.push_back(i);
    return in;
}

void CheckDialog(DataFolder& out, const std::string& name, const Rules& rules) {
    LoadedSet set;
    try {
        set = LoadSet(out.PathOf(name));
    } catch (const std::exception& e) {
        out.Fail(e.what());
        return;
    }
    auto fail = [&](const std::string& what) { out.Fail(name + ": " + what); };
    // The rules below address sprites by number, so a wrong count ends the check here. Numbers in
    // the rules must be below rules.count.
    if (int(set.sprites.size()) != rules.count) {
        fail(std::to_string(set.sprites.size()) + " images, not " + std::to_string(rules.count));
        return;
    }
    const Box face = set.RectOf(0);
    for (int i : rules.inFace)
        if (!kit::Inside(set.RectOf(i), face))
            fail("image " + std::to_string(i) + " lies outside the face");
    for (auto [a, b] : rules.same) {
        const Box ra = set.RectOf(a), rb = set.RectOf(b);
        if (ra.left != rb.left || ra.top != rb.top || ra.right != rb.right || ra.bottom != rb.bottom)
            fail("images " + std::to_string(a) + " and " + std::to_string(b) + " differ in place");
    }
    for (auto [mark, control] : rules.covers) {
        std::vector<uint8_t> mp, mo, cp, co;
        set.Decode(mark, &mp, &mo);
        set.Decode(control, &cp, &co);
        const CoreSprite* m = set.sprites[size_t(mark)];
        const CoreSprite* c = set.sprites[size_t(control)];
        // Both pictures are compared with their top left corners together; the mark's own position
        // plays no part. The size test must come first, since a larger mark would index past the
        // end of co.
        bool covered = m->width() <= c->width() && m->height() <= c->height();
        for (int y = 0; covered && y < m->height(); ++y)
            for (int x = 0; covered && x < m->width(); ++x)
                if (mo[size_t(y) * m->width() + x] && !co[size_t(y) * c->width() + x]) covered = false;
        if (!covered)
            fail("image " + std::to_string(control) + " does not cover image " + std::to_string(mark) +
                 " drawn at its place");
    }
    // Used as the line height when the font cannot be loaded.
    int lineHeight = 13;
    try {
        lineHeight = LoadFont(out.Base(), "ENTRFNT1.FNT").Height();
    } catch (const std::exception&) {
        // The fonts module checks its own files.
    }
    for (auto [back, area] : rules.fields) {
        const Box b = set.RectOf(back), a = set.RectOf(area);
        if (!kit::Inside(a, b))
            fail("text area " + std::to_string(area) + " lies outside its background");
        std::vector<uint8_t> px, op;
        set.Decode(back, &px, &op);
        const int w = b.right - b.left;
        bool opaque = true;
        for (int y = a.top; opaque && y < a.bottom; ++y)
            for (int x = a.left; opaque && x < a.right; ++x)
                if (!op[size_t(y - b.top) * w + (x - b.left)]) opaque = false;
        if (!opaque) fail("field background " + std::to_string(back) + " is not opaque over its text");
        if (a.bottom - a.top < lineHeight)
            fail("text area " + std::to_string(area) + " is lower than a line");
    }
}

}  // namespace assets::optkit
