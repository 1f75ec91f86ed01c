/*
 * Lays out a five-menu bar and its drop-down panels in screen pixels, then turns that layout into
 * a text description and numbered sprite images. One static table of rows feeds everything: the
 * layout measures its labels with the same faces that later draw them, and both outputs read the
 * resulting boxes. Painters work on small canvases, so they subtract a panel's or row's origin
 * from the screen boxes. The position of an image in the returned list is its number, which ties
 * the row counts in the table to the order of rendering.
 */
#include "menuart.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "fontrender.h"
#include "uicanvas.h"
#include "uistyle.h"

namespace assets {

namespace {

// Panels begin at kBarHeight - 2, so an open one overlaps the bar's two lowest lines.
constexpr int kBarHeight = 22;
constexpr int kRowHeight = 18;
constexpr int kSeparatorHeight = 9;
constexpr int kPanelPadTop = 5;
constexpr int kPanelPadBottom = 6;
constexpr int kTitlePad = 10;
constexpr int kTitlesLeft = 10;
constexpr int kTitleFacePixels = 12;
constexpr int kRowFacePixels = 12;

bool IsSeparator(const MenuRow& r) { return r.word[0] == '-'; }

// The Alt letter of a row word, 0 when it has none.
char AltLetter(const char* word) {
    // An "&" at the very end marks nothing, so the result is 0. The cast to unsigned char matters
    // because tolower is undefined for negative char values.
    const char* amp = std::strchr(word, '&');
    return amp && amp[1] ? char(std::tolower(static_cast<unsigned char>(amp[1]))) : 0;
}

// The label with its "&" removed, and where the letter was.
std::string PlainLabel(const char* label, size_t* underline) {
    // "Shu&ffle Rack" gives "Shuffle Rack" with *underline = 3, an index into the returned text
    // and not into the label. Without a marked letter it stays npos, which PaintRowText tests
    // before underlining. With several marks the last one wins.
    std::string out;
    *underline = std::string::npos;
    for (const char* p = label; *p; ++p) {
        if (*p == '&' && p[1]) {
            *underline = out.size();
            continue;
        }
        out += *p;
    }
    return out;
}

TypeFace& TitleFace() {
    // Built on the first call and shared from then on, so the layout measures with the very face
    // the painters draw with.
    static TypeFace f(style::kSansBold, kTitleFacePixels);
    return f;
}
TypeFace& RowFace() {
    static TypeFace f(style::kSans, kRowFacePixels);
    return f;
}
TypeFace& KeyFace() {
    static TypeFace f(style::kSans, 10);
    return f;
}

std::string AltText(char letter) {
    return std::string("Alt+") + char(std::toupper(static_cast<unsigned char>(letter)));
}

}  // namespace

// The order and number of rows fix the image numbers. Inserting or removing a row shifts all rows
// after it and needs new values in MenuRowBase.
const std::vector<MenuTable>& MenuTables() {
    // Rows stand at the positions the game's commands expect; separators and
    // the Challenge row (which has no command) fill the rest. Alt letters are
    // unique over the whole bar.
    static const std::vector<MenuTable> menus = {
        {"File",
         "File",
         {{"&New", "&New Game"},
          {"&End", "&End Game"},
          {"&Load", "&Load Game..."},
          {"&Save", "&Save Game..."},
          {"&Join", "&Join Network Game..."},
          {"-", ""},
          {"Intermission", "Intermission"},
          {"-", ""},
          {"&Quit", "&Quit"}}},
        {"Play",
         "Play",
         {{"&Pass", "&Pass Turn"},
          {"E&xchange", "E&xchange Tiles"},
          {"Challenge", "Challenge"},
          {"Shu&ffle", "Shu&ffle Rack"},
          {"&Order", "&Order Rack"},
          {"-", ""},
          {"Pa&use", "Pa&use Game"},
          {"-", ""},
          {"Si&mulate", "Si&mulate..."},
          {"-", ""},
          {"Online", "Play Online"},
          {"-", ""},
          {"&Chat", "&Chat"}}},
        {"Options",
         "Options",
         {{"Music", "Music..."},
          {"Soun&ds", "Soun&ds..."},
          {"&Graphics", "&Graphics..."},
          {"Preferences", "Preferences..."},
          {"-", ""},
          {"Timers", "Timers..."},
          {"RackOrder", "Rack Order..."},
          {"Challenges", "Challenges..."},
          {"-", ""},
          {"Modem", "Modem..."},
          {"Network", "Network..."},
          {"Internet", "Internet..."},
          {"-", ""},
          {"Multipla&yer", "Multipla&yer..."}}},
        {"Guides",
         "Guides",
         {{"&WordLister", "&Word Lister..."},
          {"&Hint", "&Hint..."},
          {"-", ""},
          {"&TilesLeft", "&Tiles Remaining..."},
          {"&Recap", "Game &Recap..."},
          {"-", ""},
          {"Def&ine", "Def&initions..."},
          {"DefineLast", "Define Last Word"},
          {"-", ""},
          {"TileInfo", "Tile Values..."},
          {"Premiums", "Premium Squares..."},
          {"HighScores", "High Scores..."}}},
        {"Help",
         "Help",
         {{"M&anual", "M&anual..."},
          {"-", ""},
          {"Credits", "Credits"},
          {"-", ""},
          {"About", "About Lexidome..."}}},
    };
    return menus;
}

int MenuRowBase(int menu) {
    // Running sums of the row counts, separators included: 65 + 9 rows of File = 74, + 13 = 87, +
    // 14 = 101, + 12 = 113, and the 5 rows of Help end at 117. A menu above 4 is taken as 4; a
    // negative one is not caught and must not be passed.
    static const int base[] = {65, 74, 87, 101, 113};
    return base[std::min(menu, 4)];
}

const MenuLayout& GetMenuLayout() {
    // Computed on the first call and then kept, so references and boxes taken from it stay valid
    // for the whole run.
    static const MenuLayout layout = [] {
        MenuLayout l;
        l.bar = Box{0, 0, 640, kBarHeight};
        int x = kTitlesLeft;
        for (const MenuTable& m : MenuTables()) {
            const int w = TitleFace().TextWidth(m.label) + 2 * kTitlePad;
            l.titles.push_back(Box{x, 3, x + w, kBarHeight - 2});
            // The panel's width holds the widest label and its Alt key.
            int widest = 0;
            for (const MenuRow& r : m.rows) {
                size_t u;
                int w2 = RowFace().TextWidth(PlainLabel(r.label, &u));
                // The key column is measured with "Alt+W" whatever the row's letter, with a gap of
                // 18 between label and key.
                if (AltLetter(r.word)) w2 += 18 + KeyFace().TextWidth(AltText('W'));
                widest = std::max(widest, w2);
            }
            // The 36 covers the row's inset of 4 on both sides, the text's indent of 12 and the
            // key's margin of 8, which leaves 8 to spare.
            const int pw = std::max(150, widest + 36);
            // For File the rows start at 20 + 5 = 25; seven rows of 18 and two separators of 9
            // bring y to 169, and the panel ends at 175.
            int y = kBarHeight - 2 + kPanelPadTop;
            std::vector<Box> rows;
            for (const MenuRow& r : m.rows) {
                const int h = IsSeparator(r) ? kSeparatorHeight : kRowHeight;
                rows.push_back(Box{x + 4, y, x + pw - 4, y + h});
                y += h;
            }
            l.panels.push_back(Box{x, kBarHeight - 2, x + pw, y + kPanelPadBottom});
            l.rows.push_back(rows);
            // The next title starts 4 pixels after this one. Its panel shares its left edge but
            // may be wider, so panels of neighbouring menus can overlap.
            x += w + 4;
        }
        return l;
    }();
    return layout;
}

std::string MenuFileText() {
    const MenuLayout& l = GetMenuLayout();
    // The text is the number of menus, then per menu a line with its word and title box, the
    // number of rows, and one word per line. Separators are written too, as "-", so that a row's
    // position in the file equals its index in the table.
    std::string t = std::to_string(MenuTables().size()) + "\n";
    for (size_t m = 0; m < MenuTables().size(); ++m) {
        const MenuTable& look = MenuTables()[m];
        const Box& b = l.titles[m];
        t += std::string(look.word) + " " + std::to_string(b.left) + " " + std::to_string(b.top) + " " +
             std::to_string(b.right) + " " + std::to_string(b.bottom) + "\n";
        t += std::to_string(look.rows.size()) + "\n";
        for (const MenuRow& r : look.rows) t += std::string(r.word) + "\n";
    }
    return t;
}

namespace {

void PaintBar(Canvas& c) {
    using namespace style;
    c.FillRect(0, 0, c.width(), c.height(), kParchment);
    // The divisor is height - 1 so that the last line reaches the full shade; the canvas must be
    // more than one line high. The edge lines below are drawn over this gradient and have to come
    // after it.
    for (int y = 0; y < c.height(); ++y)
        c.HLine(0, c.width(), y, Mix(Hex(0xf8f0dc), kParchmentShade, y / float(c.height() - 1)));
    c.HLine(0, c.width(), 0, Hex(0xfffaf0));
    c.HLine(0, c.width(), c.height() - 2, Scale(kParchmentShade, 0.8f));
    c.HLine(0, c.width(), c.height() - 1, kParchmentEdge);
}

void PaintTitle(Canvas& c, const Box& b, const char* label, bool lit) {
    using namespace style;
    TypeFace& f = TitleFace();
    // Centres the capitals in the box. With a box from 3 to 20 and a cap height of 9, the baseline
    // is 3 + (17 + 9) / 2 = 16, leaving 4 pixels above and below the letters.
    const int baseline = b.top + (b.bottom - b.top + f.capHeight()) / 2;
    if (lit) {
        c.RoundRectGradient(b.left, b.top, b.right, b.bottom, 4, Mix(kLit, Hex(0xffffff), 0.15f),
                            Scale(kLit, 0.85f));
        f.Draw(c, label, b.left + kTitlePad, baseline, kLitInk);
    } else {
        f.Draw(c, label, b.left + kTitlePad, baseline, kInk);
    }
}

// The panel's background: parchment, a dark edge, a light inner rim and the
// separator grooves.
void PaintPanel(Canvas& c, const MenuTable& look, const std::vector<Box>& rows, int ox, int oy) {
    using namespace style;
    c.FillRect(0, 0, c.width(), c.height(), kParchmentEdge);
    for (int y = 1; y < c.height() - 1; ++y)
        c.HLine(1, c.width() - 1, y, Mix(Hex(0xf6eedb), kParchment, y / float(c.height())));
    c.HLine(1, c.width() - 1, 1, Hex(0xfffbf2));
    c.VLine(1, 1, c.height() - 1, Hex(0xfffbf2));
    c.HLine(1, c.width() - 1, c.height() - 2, kParchmentShade);
    c.VLine(c.width() - 2, 1, c.height() - 1, kParchmentShade);
    for (size_t j = 0; j < rows.size(); ++j) {
        if (!IsSeparator(look.rows[j])) continue;
        // rows and look.rows run in parallel, index for index. The first separator of File spans
        // 115 to 124 on the screen, so y = 239 / 2 - 20 = 99, with the dark line at 98 and the
        // light one at 99.
        const int y = (rows[j].top + rows[j].bottom) / 2 - oy;
        c.HLine(rows[j].left + 6 - ox, rows[j].right - 6 - ox, y - 1, Scale(kParchmentShade, 0.8f));
        c.HLine(rows[j].left + 6 - ox, rows[j].right - 6 - ox, y, Hex(0xfffbf2));
    }
}

// ox and oy are the screen position of the canvas's corner: the panel's origin when a whole panel
// is drawn, the row's own when a single row is. The underlined letter comes from the label, but
// the key text from the word, so the two strings must mark the same letter.
void PaintRowText(Canvas& c, const MenuRow& r, const Box& b, int ox, int oy, Rgb ink, Rgb keyInk) {
    size_t underline;
    const std::string text = PlainLabel(r.label, &underline);
    TypeFace& f = RowFace();
    const int baseline = b.top - oy + (b.bottom - b.top + f.capHeight()) / 2;
    const int x = b.left - ox + 12;
    f.Draw(c, text, x, baseline, ink);
    if (underline != std::string::npos) f.Underline(c, text, underline, x, baseline, ink);
    if (const char a = AltLetter(r.word)) {
        const std::string key = AltText(a);
        KeyFace().Draw(c, key, b.right - ox - 8 - KeyFace().TextWidth(key), baseline, keyInk);
    }
}

}  // namespace

std::vector<IndexImage> RenderMenuImages() {
    using namespace style;
    const MenuLayout& l = GetMenuLayout();
    const auto& menus = MenuTables();
    std::vector<IndexImage> out;  // 54 .. 170

    Canvas bar(l.bar.right - l.bar.left, l.bar.bottom - l.bar.top);
    PaintBar(bar);
    for (size_t m = 0; m < menus.size(); ++m) PaintTitle(bar, l.titles[m], menus[m].label, false);
    {
        TypeFace mark(kSerifBold, 13);
        const std::string name = "Lexidome";
        mark.Draw(bar, name, bar.width() - 14 - mark.TextWidth(name), 15, Hex(0x7a4a1e));
    }
    out.push_back(ToImage(bar, 0, 0));  // 54

    // Panels 55..59, and their row images kept for 65..170.
    std::vector<IndexImage> lit, dim;
    for (size_t m = 0; m < menus.size(); ++m) {
        const Box& p = l.panels[m];
        const int w = p.right - p.left, h = p.bottom - p.top;
        // The panel without any text. Row images are cut from it, so their own text is not painted
        // over an earlier copy in another ink.
        Canvas back(w, h);
        PaintPanel(back, menus[m], l.rows[m], p.left, p.top);
        // The open panel casts a stippled shadow to the lower right (every
        // other pixel dark: the board shows through the rest).
        constexpr int kShadow = 3;
        Canvas panel(w + kShadow, h + kShadow);
        for (int y = kShadow; y < h + kShadow; ++y)
            for (int x = kShadow; x < w + kShadow; ++x)
                if ((x >= w || y >= h) && (x + y) % 2 == 0) panel.Blend(x, y, Hex(0x120a04), 1.0f);
        // Comes before the text, since it overwrites the panel's whole area; the shadow lies
        // outside that area to the right and below.
        panel.Copy(back, 0, 0, w, h, 0, 0);
        for (size_t j = 0; j < menus[m].rows.size(); ++j)
            if (!IsSeparator(menus[m].rows[j]))
                PaintRowText(panel, menus[m].rows[j], l.rows[m][j], p.left, p.top, kInk, Hex(0x7d6a4c));
        out.push_back(ToImage(panel, (p.left), (p.top)));

        // Separators also get a lit and a dim image, both plain cuts of the panel, because an
        // image is found by counting rows. Intermission, row 6 of File, is 65 + 6 = 71 when lit
        // and 71 + 53 = 124 when dimmed.
        for (size_t j = 0; j < menus[m].rows.size(); ++j) {
            const Box& b = l.rows[m][j];
            const int bw = b.right - b.left, bh = b.bottom - b.top;
            Canvas on(bw, bh), off(bw, bh);
            on.Copy(back, b.left - p.left, b.top - p.top, bw, bh, 0, 0);
            off.Copy(back, b.left - p.left, b.top - p.top, bw, bh, 0, 0);
            if (!IsSeparator(menus[m].rows[j])) {
                on.RoundRectGradient(0, 0, bw, bh, 3, Mix(kLit, Hex(0xffffff), 0.12f),
                                     Scale(kLit, 0.88f));
                PaintRowText(on, menus[m].rows[j], b, b.left, b.top, kLitInk, Hex(0xffe2c4));
                PaintRowText(off, menus[m].rows[j], b, b.left, b.top, kInkDim, kInkDim);
            }
            lit.push_back(ToImage(on, (b.left), (b.top)));
            dim.push_back(ToImage(off, (b.left), (b.top)));
        }
    }
    // Lit titles 60..64.
    for (size_t m = 0; m < menus.size(); ++m) {
        const Box& b = l.titles[m];
        Canvas t(b.right - b.left, b.bottom - b.top);
        // Starts from the finished bar so that its shading remains visible at the rounded corners
        // of the lit box.
        t.Copy(bar, b.left, b.top, t.width(), t.height(), 0, 0);
        Box local{0, 0, t.width(), t.height()};
        PaintTitle(t, local, menus[m].label, true);
        out.push_back(ToImage(t, (b.left), (b.top)));
    }
    out.insert(out.end(), lit.begin(), lit.end());  // 65..117
    out.insert(out.end(), dim.begin(), dim.end());  // 118..170
    return out;
}

std::vector<IndexImage> RenderMenuFont() {
    using namespace style;
    TypeFace& f = TitleFace();
    // One spare line lies above the capitals, and the descent fits exactly below the baseline.
    const int height = f.capHeight() + f.descent() + 1;
    const int baseline = f.capHeight() + 1;
    std::vector<IndexImage> plain, lit;
    // The 93 codes fix the positions: 'A' (65) is image 32 plain and 32 + 93 = 125 highlighted.
    for (int code = 33; code <= 125; ++code) {
        const std::string s(1, char(code));
        // A glyph with no advance still gets a canvas one pixel wide, so no code drops out of the
        // sequence.
        const int w = std::max(1, f.Glyph(static_cast<unsigned char>(code)).advance);
        Canvas a(w, height), b(w, height);
        f.Draw(a, s, 0, baseline, kInk);
        f.Draw(b, s, 0, baseline, kLitInk);
        // Each set is converted with the ground colour that belongs to its ink: kInk with
        // parchment, kLitInk with kLit, as in the titles.
        plain.push_back(ToImage(a, 0, 0, 0.14f, &kParchment));
        lit.push_back(ToImage(b, 0, 0, 0.14f, &kLit));
    }
    plain.insert(plain.end(), lit.begin(), lit.end());
    return plain;
}

}  // namespace assets
