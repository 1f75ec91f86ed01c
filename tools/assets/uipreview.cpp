// Composes play screens from the generated interface data, drawn through the
// core's sprite drawing, and writes them as PNG files for a look:
//   uipreview <lexidome folder> <output folder>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bitfonts.h"
#include "coredefs.h"
#include "corepcx.h"
#include "corevars.h"
#include "ifacelayout.h"
#include "platform.h"
#include "posixfiles.h"
#include "uicheck.h"
#include "image.h"
#include "uistyle.h"

using namespace assets;

namespace {

// A 640 by 480 canvas of one-byte palette indices with a Port over it, so the core's sprite and
// PCX routines write straight into pixels. The port holds the address of this object's own vector,
// so a copy would go on drawing into the original; pass a Screen by reference.
struct Screen {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480, 0);
    Port port{};
    Screen() {
        port.rect = Rect{0, 0, 640, 480};
        port.width = 640;
        port.height = 480;
        port.RowBytes = 640;
        port.BaseAddr = pixels.data();
    }
    // Uses the position stored in the sprite itself. dy moves it down, or up when negative.
    void Draw(const LoadedSet& s, int i, int dy = 0) {
        CoreSprite* sp = s.sprites[size_t(i)];
        SpriteDrawXY(&port, sp, sp->x(), sp->y() + dy);
    }
    // Ignores the sprite's stored position and puts it at x, y.
    void DrawAt(const LoadedSet& s, int i, int x, int y) {
        SpriteDrawXY(&port, s.sprites[size_t(i)], x, y);
    }
    // Sets the glyphs side by side, moving x on by each glyph's width. A character without a glyph
    // is skipped and takes no space.
    void Text(const LoadedFont& f, const std::string& t, int x, int y) {
        for (unsigned char c : t) {
            // The range test has to come first because spriteIDs has 128 entries. The loop
            // variable is unsigned so that bytes above 127 fail this test instead of becoming
            // negative indexes.
            if (c >= 128 || f.spriteIDs[c] < 0) continue;
            CoreSprite* g = f.glyphs.sprites[size_t(f.spriteIDs[c])];
            SpriteDrawXY(&port, g, x, y);
            x += g->width();
        }
    }
    // Writes the canvas with each pixel repeated scale times both ways, without smoothing.
    void Save(const std::string& path, int scale = 1) {
        IndexImage im(640 * scale, 480 * scale);
        // At scale 2, output pixel (5, 3) reads canvas pixel (2, 1).
        for (int y = 0; y < 480 * scale; ++y)
            for (int x = 0; x < 640 * scale; ++x)
                im.at(x, y) = pixels[size_t(y / scale) * 640 + x / scale];
        WritePng(path, im, false);
    }
};

// Fills the screen with the board picture when the folder has one, otherwise with a vertical blend
// of two greens, so a preview can be made before the board is built. It covers the whole canvas,
// so it goes before any other drawing.
void Background(Screen& s, const std::string& lexidome) {
    // Working space for pcxload, 640 * 480 bytes plus 1024, kept between calls so that it is not
    // allocated for each screen.
    static std::vector<uint8_t> buffer(307200 + 1024);
    const std::string board = lexidome + "/pcx/BOARD.PCX";
    // The open only tests that the file exists; pcxload opens it again by its path.
    if (FILE* f = std::fopen(board.c_str(), "rb")) {
        std::fclose(f);
        pcxload(board.c_str(), &s.port, buffer.data());
        return;
    }
    // The blend factor depends on the row alone: 0 at the top, 0.5 at row 240 and just under 1 at
    // the bottom.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            s.pixels[size_t(y) * 640 + x] = Quantize(Mix(Hex(0x2c4a3e), Hex(0x16251f), y / 480.0f));
}

}  // namespace

// Returns 2 for wrong arguments, 1 when an exception ends the run and 0 otherwise. Sheets are
// saved one by one, so those written before a failure stay in the output folder.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: uipreview <lexidome folder> <output folder>\n");
        return 2;
    }
    // gPlatform keeps only the address, so the object is static. It has to be in place before the
    // first LoadSet.
    static PosixFiles files;
    gPlatform.files = &files;
    gSpriteBounds = Rect{0, 0, 640, 480};
    const std::string root = argv[1], out = argv[2];
    try {
        // This file and the fonts are required: a throw here goes to the outer catch and ends the
        // run, while a missing BOARD.PCX or RACK.SPR only leaves out part of a picture.
        const LoadedSet iface = LoadSet(root + "/spr/IFACEPC.SPR");
        // The f fonts write on the lit player box, sprite 16, and the d fonts on the dim one,
        // sprite 28. e1 serves the communication box and e3 the chat lines.
        const LoadedFont f14 = LoadFont(root, "pbfnt14.fnt"), f12 = LoadFont(root, "pbfnt12.fnt"),
                         f10 = LoadFont(root, "pbfnt10.fnt"), d14 = LoadFont(root, "pbdfnt14.fnt"),
                         d12 = LoadFont(root, "pbdfnt12.fnt"), d10 = LoadFont(root, "pbdfnt10.fnt"),
                         e1 = LoadFont(root, "ENTRFNT1.FNT"), e3 = LoadFont(root, "ENTRFNT3.FNT");

        // 1: a game in progress with the Play menu open.
        Screen a;
        Background(a, root);
        // Lays 100 small sprites along three sides: 30 down the left edge, 40 along the top, 30
        // down the right edge, all 15 pixels apart. The top row runs from x = 19 to 604.
        for (int i = 0; i < 100; ++i) {
            // Below 70 the frame cycles through 30 to 36; i = 4 gives 30 + 12 % 7 = 35. From 70 on
            // it is 37.
            const int frame = i < 70 ? 30 + (i * 3) % 7 : 37 + (i % 7 == 0 ? 0 : 0);
            int x, y;
            if (i < 30)
                x = 3, y = 4 + 15 * i;
            else if (i < 70)
                x = 19 + 15 * (i - 30), y = 4;
            else
                x = 620, y = 4 + 15 * (i - 70);
            // One place in the top row, x = 19 + 15 * 25 = 394, shows frame 47 instead.
            a.DrawAt(iface, i == 55 ? 47 : frame, x, y);
        }
        const int anchors[2][2] = {{30, 40}, {513, 40}};
        const char* names[2] = {"Alice", "Kivra"};
        for (int p = 0; p < 2; ++p) {
            const bool dim = p == 1;
            a.DrawAt(iface, dim ? 28 : 16, anchors[p][0], anchors[p][1]);
            const int x = anchors[p][0] + 12, y = anchors[p][1];
            a.Text(dim ? d14 : f14, names[p], x, y + 7);
            a.Text(dim ? d12 : f12, p ? "Score: 187" : "Score: 203", x, y + 21);
            a.Text(dim ? d10 : f10, p ? "Time: 3:07" : "LastPlay: 24", x, y + 33);
        }
        a.Draw(iface, 10);
        a.Draw(iface, 7);
        // LoadSet throws when the file is absent. Catching it here keeps the rest of the screen,
        // which is then saved without the rack letters.
        try {
            const LoadedSet rack = LoadSet(root + "/spr/RACK.SPR");
            const int letters[] = {11, 4, 23, 8, 3, 14, 26};
            // Seven letters 42 pixels apart, from x = 174 to 426.
            for (int i = 0; i < 7; ++i) a.DrawAt(rack, letters[i], 174 + 42 * i, 418);
        } catch (const std::exception&) {
        }
        {
            const std::string msg = "Current Score: 24";
            const int w = f12.StringWidth(msg);
            // Takes the first bubble wider than the text by more than 6 pixels: a text 94 wide
            // needs a sprite at least 101 wide. Sprite 27 is the last resort and is not tested.
            // The message sheets further down repeat this choice, so change both together.
            const int b = w < iface.sprites[25]->width() - 6   ? 25
                          : w < iface.sprites[26]->width() - 6 ? 26
                                                               : 27;
            a.Draw(iface, b);
            CoreSprite* s = iface.sprites[size_t(b)];
            // Half the spare width goes on each side: a 120-pixel text in a 200-pixel bubble
            // starts 40 pixels in.
            a.Text(f12, msg, s->x() + (s->width() - w) / 2, s->y() + 5);
        }
        a.Draw(iface, 54);
        // Menu m has sprite 60 + m here and 55 + m for its open panel, the numbering the loop over
        // menus 2 to 4 also uses, so 61 and 56 belong to menu 1.
        a.Draw(iface, 61);
        // The panel goes down before its rows because they are drawn over it. Panel and rows share
        // the shift of 2, which keeps them aligned.
        a.Draw(iface, 56, 2);
        // Row sprites are numbered from a base for each menu, 74 here, with a second run 53
        // further on. Row 3 of the second run is 74 + 53 + 3 = 130.
        for (int j : {0, 1, 3, 4, 6, 8, 10, 12}) a.Draw(iface, 74 + 53 + j, 2);
        a.Draw(iface, 74 + 2 + 53, 2);
        a.Save(out + "/screen-menu.png");

        // 2: the chat box, the File menu and the communication box.
        Screen b;
        Background(b, root);
        b.Draw(iface, 20);
        b.Draw(iface, 17);
        // The text starts one pixel inside the left edge of the rectangle of sprite 24 and is
        // centred in its height: a 12-pixel font in a 20-pixel field starts 4 pixels down. Sprite
        // 23 gives the place of the other line in the same way.
        b.Text(e3, "Kivra: good luck, have fun!", iface.RectOf(24).left + 1,
               iface.RectOf(24).top +
                   (iface.RectOf(24).bottom - iface.RectOf(24).top - e3.Height()) / 2);
        b.Text(e3, "Thanks, you too", iface.RectOf(23).left + 1,
               iface.RectOf(23).top +
                   (iface.RectOf(23).bottom - iface.RectOf(23).top - e3.Height()) / 2);
        b.Draw(iface, 171);
        b.Draw(iface, 177);
        for (int line = 0; line < 2; ++line) {
            const std::string t = line ? "Press Abort to stop waiting"
                                       : "Waiting For The Other Computer";
            const Box r = iface.RectOf(178 + line);
            b.Text(e1, t, r.left + ((r.right - r.left) - e1.StringWidth(t)) / 2, r.top + 4);
        }
        b.Draw(iface, 54);
        b.Draw(iface, 60);
        b.Draw(iface, 55, 2);
        // The File menu's rows start at 65, so rows 1 and 3 come from the second run and row 2, on
        // the next line, from the first.
        for (int j : {1, 3}) b.Draw(iface, 65 + 53 + j, 2);
        b.Draw(iface, 65 + 2, 2);
        b.Draw(iface, 29, 2);
        b.Draw(iface, 0);
        b.Draw(iface, 12);
        b.Save(out + "/screen-chat.png");

        // 2b: words of stone and wood tiles on the board, with their joins.
        {
            Screen t;
            Background(t, root);
            std::vector<uint8_t> tiles;
            FILE* f = std::fopen((root + "/spr/BRDTILES.SPR").c_str(), "rb");
            if (f) {
                // Makes room for all 24,300 records, then shrinks to the bytes really read, so
                // that tile() can tell from the size which records are there. Without the file the
                // vector stays empty and no tiles appear.
                tiles.resize(24300 * 1152);
                tiles.resize(std::fread(tiles.data(), 1, tiles.size(), f));
                std::fclose(f);
            }
            // A zero marks an empty square; stone matters only where a letter stands.
            char board[15][15] = {};
            bool stone[15][15] = {};
            // Writes a word one square at a time, across or down. There is no bounds test, so the
            // word must end within 15 squares, and a later word replaces the letters it crosses.
            auto put = [&](const char* w, int x, int y, bool across, bool st) {
                for (int i = 0; w[i]; ++i) {
                    const int bx = across ? x + i : x, by = across ? y : y + i;
                    board[by][bx] = w[i];
                    stone[by][bx] = st;
                }
            };
            put("lexidome", 4, 7, true, true);
            put("tiles", 6, 3, false, true);
            put("wooden", 8, 8, false, false);
            put("bag", 2, 12, true, false);
            auto tile = [&](int bx, int by) {
                // Each letter has 450 records: 15 rows of 15 squares, with wood and stone side by
                // side. A wooden b at column 2, row 12 is 450 + 360 + 4 = 814, and stone would be
                // 815.
                const int rec = (board[by][bx] - 'a') * 450 + by * 30 + bx * 2 + (stone[by][bx] ? 1 : 0);
                // Skips a record that was not read in full.
                if (tiles.size() < size_t(rec + 1) * 1152) return;
                CoreSprite* sp = reinterpret_cast<CoreSprite*>(tiles.data() + size_t(rec) * 1152);
                SpriteBlit(&t.port, sp);
                // Draws the join to one neighbour, where k numbers the border between the two
                // squares. Stone joins start at sprite 182 and wood joins at 617, which leaves 435
                // numbers for stone, 29 for each of 15 rows.
                auto join = [&](int nx, int ny, int k) {
                    // The range tests come before the board lookup, so squares on the edge can ask
                    // for neighbours outside it.
                    if (nx < 0 || ny < 0 || nx > 14 || ny > 14 || !board[ny][nx]) return;
                    // Stone and wood tiles that touch get no join.
                    if (stone[ny][nx] != stone[by][bx]) return;
                    SpriteBlit(&t.port, iface.sprites[size_t((stone[by][bx] ? 182 : 617) + k)]);
                };
                // A border has the same number from both sides. For columns 4 and 5 of row 7, the
                // left tile finds 29 * 7 + 2 * 4 + 1 = 212 and the right tile the same through bx
                // - 1. Borders below a square are even and those to its right odd. The later tile
                // draws the join again, so it lies on top of both.
                join(bx, by - 1, 29 * (by - 1) + 2 * bx);
                join(bx, by + 1, 29 * by + 2 * bx);
                join(bx - 1, by, 29 * by + 2 * (bx - 1) + 1);
                join(bx + 1, by, 29 * by + 2 * bx + 1);
            };
            // Far rows first; within a row the game's depth order.
            for (int by = 0; by < 15; ++by)
                for (int i = 0; i < 15; ++i) {
                    // Visits columns 7 to 14 first, then 0 to 6.
                    const int bx = i < 8 ? 7 + i : i - 8;
                    if (board[by][bx]) tile(bx, by);
                }
            t.Save(out + "/board-joins.png");
            Screen z;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x) z.pixels[size_t(y) * 640 + x] = 0;
            // Enlarges three times the part of the board that starts at (180, 120); the last pixel
            // comes from (393, 279).
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                    z.pixels[size_t(y) * 640 + x] = t.pixels[size_t(120 + y / 3) * 640 + 180 + x / 3];
            z.Save(out + "/board-joins-zoom.png");
        }

        // 2c: four seats and the longest message.
        {
            Screen q;
            Background(q, root);
            const int at[4][2] = {{20, 20}, {524, 20}, {20, 70}, {524, 70}};
            const char* who[4] = {"Alice", "Kivra", "Bertrand", "Chloe"};
            for (int p = 0; p < 4; ++p) {
                // Only the third seat is lit; the others use the dim box and fonts.
                const bool dim = p != 2;
                q.DrawAt(iface, dim ? 28 : 16, at[p][0], at[p][1]);
                const int x = at[p][0] + 12, y = at[p][1];
                q.Text(dim ? d14 : f14, who[p], x, y + 7);
                q.Text(dim ? d12 : f12, "Score: 1234", x, y + 21);
                q.Text(dim ? d10 : f10, "Time: 12:07", x, y + 33);
            }
            const std::string msg = "Cannot Pass Turn While Wood Tiles Are On The Board";
            // Uses the widest choice, sprite 27, directly, without the width test.
            q.Draw(iface, 27);
            CoreSprite* b = iface.sprites[27];
            q.Text(f12, msg, b->x() + (b->width() - f12.StringWidth(msg)) / 2, b->y() + 5);
            q.Save(out + "/screen-four.png");
        }

        // 3: the other menus side by side, and every button.
        for (int m = 2; m < 5; ++m) {
            Screen c;
            Background(c, root);
            c.Draw(iface, 54);
            // For menu 2 these are sprites 62 and 57, then row 1 of the first run and row 3 of the
            // second.
            c.Draw(iface, 60 + m);
            c.Draw(iface, 55 + m, 2);
            c.Draw(iface, MenuRowBase(m) + 1, 2);
            c.Draw(iface, MenuRowBase(m) + 53 + 3, 2);
            char name[32];
            std::snprintf(name, sizeof name, "/screen-menu%d.png", m);
            c.Save(out + name);
        }
        Screen d;
        Background(d, root);
        const int buttons[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        int k = 0;
        for (int i : buttons) {
            // Four buttons to a row: the seventh, k = 6, lands at x = 240, y = 110.
            d.DrawAt(iface, i, 40 + (k % 4) * 100, 60 + (k / 4) * 50);
            ++k;
        }
        // The 24 frames from 30 to 53 in one line, 20 pixels apart.
        for (int i = 30; i <= 53; ++i) d.DrawAt(iface, i, 40 + (i - 30) * 20, 280);
        d.Save(out + "/buttons.png", 2);

        // Every font on the colour it is drawn on, twice the size.
        {
            Screen f;
            for (auto& p : f.pixels) p = Quantize(Hex(0x808080));
            int y = 4;
            const char* sample =
                "Score: 187  Time: 3:07  The Quick Brown Fox jumps over (lazy) dogs? 0123456789";
            for (const BitFontLook& look : BitFontLooks()) {
                const LoadedFont font = LoadFont(root, look.fntName);
                const uint8_t paper = Quantize(look.paper);
                // Lays a strip of the font's paper colour from 2 rows above the text to 2 below,
                // since the glyphs are meant to be seen on that colour. The rows are written
                // straight into pixels, so y must start at 2 or more and all strips together must
                // fit in 480 rows.
                for (int yy = y - 2; yy < y + font.Height() + 2; ++yy)
                    for (int x = 0; x < 640; ++x) f.pixels[size_t(yy) * 640 + x] = paper;
                f.Text(font, sample, 4, y);
                // A step of height + 6 leaves 2 grey rows between one strip and the next.
                y += font.Height() + 6;
            }
            f.Text(e1, "ENTRFNT1 on the menu paper colour", 4, y + 4);
            Screen z;
            // Shows the top left corner, 214 by 160 pixels, at three times its size.
            for (int yy = 0; yy < 480; ++yy)
                for (int x = 0; x < 640; ++x)
                    z.pixels[size_t(yy) * 640 + x] = f.pixels[size_t(yy / 3) * 640 + x / 3];
            z.Save(out + "/fonts-zoom.png");
            f.Save(out + "/fonts.png");
        }

        // Every message of the game in the bubble the game picks for it,
        // sixteen to a sheet.
        {
            const int count = int(std::size(layout::kBubbleMessages));
            // Rounds the number of sheets up: 17 messages give two sheets, the second with one
            // bubble.
            for (int sheet = 0; sheet * 16 < count; ++sheet) {
                Screen m;
                for (auto& p : m.pixels) p = Quantize(Hex(0x6a4a2c));
                for (int i = 0; i < 16 && sheet * 16 + i < count; ++i) {
                    const std::string msg = layout::kBubbleMessages[sheet * 16 + i];
                    const int w = f12.StringWidth(msg);
                    const int b = w < iface.sprites[25]->width() - 6   ? 25
                                  : w < iface.sprites[26]->width() - 6 ? 26
                                                                       : 27;
                    // Cancels the sprite's own y so that bubble i starts at row 4 + 29 * i. With a
                    // stored y of 300, i = 2 gives 62 - 300 = -238. The text below needs the same
                    // shift.
                    const int dy = 4 + 29 * i - iface.sprites[size_t(b)]->y();
                    m.Draw(iface, b, dy);
                    CoreSprite* sp = iface.sprites[size_t(b)];
                    m.Text(f12, msg, sp->x() + (sp->width() - w) / 2, sp->y() + dy + 5);
                }
                char name[32];
                std::snprintf(name, sizeof name, "/bubbles%d.png", sheet + 1);
                m.Save(out + name);
            }
        }

        // The title pictures, decoded by the core's PCX reader.
        static std::vector<uint8_t> buffer(307200 + 1024);
        // Pictures that are not in the folder are passed over.
        for (const char* name : {"LX#1.PCX", "LX#2.PCX", "TOMLAR.PCX", "ferrun.pcx"}) {
            Screen t;
            const std::string path = root + "/pcx/" + name;
            if (FILE* f = std::fopen(path.c_str(), "rb")) {
                std::fclose(f);
                pcxload(path.c_str(), &t.port, buffer.data());
                std::string png = name;
                // Keeps both marks out of the output name: LX#1.PCX is saved as LX_1_PCX.png.
                for (char& ch : png)
                    if (ch == '#' || ch == '.') ch = '_';
                t.Save(out + "/" + png + ".png");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uipreview: %s\n", e.what());
        return 1;
    }
    return 0;
}
