/*
 * Loads the built interface sprites, fonts and menu text back from the data folder and tests them
 * against the rules the game's drawing relies on. LoadSet and LoadFont turn files into sprites in
 * memory, LoadedSet::Decode renders one sprite into colours and an opacity mask, and ParseMenuFile
 * reads the menu layout. CheckInterfaceData compares the resulting rectangles and masks by fixed
 * image numbers and collects messages rather than stopping at the first. CheckInterface passes
 * those messages to the data folder, and it must put a file service into gPlatform first, because
 * the sprite reader needs one.
 */
#include "uicheck.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "assets.h"
#include "bitfonts.h"
#include "image.h"
#include "coredefs.h"
#include "corepcx.h"
#include "corevars.h"
#include "ifacelayout.h"
#include "modules.h"
#include "platform.h"
#include "posixfiles.h"
#include "uistyle.h"
#include "verify.h"
#include <cmath>

namespace assets {

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("missing " + path);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Sizes in the game's own 32-bit memory layout.
constexpr int32_t kPointerBytes = 4;
// Comes to 4 + 4 + 512 = 520 bytes. It is spelled out rather than taken from sizeof, which would
// count 8-byte pointers on a 64-bit build machine.
constexpr int32_t kFontRecordBytes = 4 + kPointerBytes + 128 * 4;

}  // namespace

Box LoadedSet::RectOf(int i) const {
    const CoreSprite* s = sprites[size_t(i)];
    return Box{s->x(), s->y(), s->x() + s->width(), s->y() + s->height()};
}

// Draws the sprite twice at the origin: once in its own colours, once flat in colour 1. The second
// buffer is therefore 1 where the sprite paints and 0 elsewhere, which tells painted pixels from
// untouched ones whatever their colour.
void LoadedSet::Decode(int i, std::vector<uint8_t>* pixels, std::vector<uint8_t>* opaque) const {
    CoreSprite* s = sprites[size_t(i)];
    const int w = s->width(), h = s->height();
    std::vector<uint8_t> a(size_t(w) * h, 0), b(size_t(w) * h, 0);
    Port port{};
    port.rect = Rect{0, 0, int16_t(w), int16_t(h)};
    port.width = int16_t(w);
    port.height = int16_t(h);
    port.RowBytes = int16_t(w);
    // gSpriteBounds is global state shared with other drawing. It is set to this small port for
    // both draws and put back afterwards, so two decodes must not run at once.
    const Rect bounds = gSpriteBounds;
    gSpriteBounds = port.rect;
    port.BaseAddr = a.data();
    SpriteDrawXY(&port, s, 0, 0);
    port.BaseAddr = b.data();
    SpriteBlitColor(&port, s, 0, 0, 1);
    gSpriteBounds = bounds;
    *pixels = std::move(a);
    *opaque = std::move(b);
}

// Reads a whole sprite file: the index first, to learn how much memory the records need, then all
// sprites in one block load. The returned pointers lead into the set's own memory, so they are
// good only as long as that buffer lives.
LoadedSet LoadSet(const std::string& path) {
    int32_t id = 0, count = 0;
    if (!SpriteFileOpen(path.c_str(), &id, &count)) throw std::runtime_error("cannot open " + path);
    LoadedSet set;
    // The index has two 32-bit words per sprite, the second being added up below as the sprite's
    // size. An empty file still gets room for one entry.
    std::vector<uint32_t> index(size_t(std::max(count, 1)) * 2);
    int32_t indexSize = 0;
    bool ok = SpriteFileLoadIndex(id, index.data(), &indexSize, int32_t(index.size() * 4)) != 0;
    int32_t total = 0;
    for (int32_t i = 0; ok && i < count; ++i) total += int32_t(index[2 * size_t(i) + 1]);
    set.memory.assign(size_t(total) + 16, 0);
    set.sprites.assign(size_t(count), nullptr);
    int32_t loaded = 0;
    if (ok && count > 0)
        ok = SpriteFileBlockLoad(id, 0, count - 1, reinterpret_cast<CoreSprite*>(set.memory.data()),
                                 set.sprites.data(), &loaded, int32_t(set.memory.size())) != 0;
    // Closed before the result is tested, so a failed load does not leave the file open.
    SpriteFileClose(id);
    if (!ok) throw std::runtime_error("cannot load the sprites of " + path);
    set.recordBytes = loaded;
    // The codes are checked before the set is handed out and drawn from; one unsound sprite
    // rejects the whole file.
    for (int32_t i = 0; i < count; ++i)
        if (!SpriteCheckCodes(set.sprites[size_t(i)]))
            throw std::runtime_error(path + ": sprite " + std::to_string(i) + " has unsound codes");
    return set;
}

// Takes the first code that has a glyph to stand for the font, and gives 0 if there is none. That
// the glyphs share this height is tested separately in CheckInterfaceData.
int LoadedFont::Height() const {
    for (int c = 0; c < 128; ++c)
        if (spriteIDs[c] >= 0) return glyphs.sprites[size_t(spriteIDs[c])]->height();
    return 0;
}

int LoadedFont::StringWidth(const std::string& s) const {
    int w = 0;
    for (unsigned char c : s)
        if (c < 128 && spriteIDs[c] >= 0) w += glyphs.sprites[size_t(spriteIDs[c])]->width();
    return w;
}

// Builds a font in three stages: the description maps codes to sprite numbers in the named file,
// the numbers are replaced by places in a compact list in code order, and just those sprites are
// copied into the font's own memory. spriteIDs thus changes meaning halfway, from file number to
// glyph number, with -1 for no glyph throughout.
LoadedFont LoadFont(const std::string& lexidome, const std::string& fntName) {
    const std::string text = ReadText(lexidome + "/fnt/" + fntName);
    if (text.empty() || text.size() > 4096)
        throw std::runtime_error(fntName + ": a description holds 1 to 4096 bytes");
    LoadedFont font;
    std::fill(std::begin(font.spriteIDs), std::end(font.spriteIDs), -1);
    {
        std::istringstream first(text);
        first >> font.spriteFile;
    }
    if (font.spriteFile.empty() || font.spriteFile.size() > 127)
        throw std::runtime_error(fntName + ": no sprite file name");
    // Line by line, as the game's loader walks it: 'v' and 'r' lines until
    // any other line.
    int count = 0;
    // at stands on the line feed before the line to be read, so the first line, which named the
    // sprite file, is skipped.
    size_t at = text.find('\n');
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        at = text.find('\n', at + 1);
        const size_t blank = line.find(' ');
        if (line.empty() || blank == std::string::npos) break;
        if (line[0] == 'v') {
            short code = 0;
            int sprite = 0;
            if (std::sscanf(line.c_str() + blank, "%hd %d", &code, &sprite) != 2) break;
            if (code >= 0 && code < 128) font.spriteIDs[code] = sprite;
            // Counts each code the description names, also one out of range or named twice;
            // bytesUsed charges a pointer for each.
            ++count;
        } else if (line[0] == 'r') {
            short first = 0, last = 0;
            int sprite = 0, unused = 0;
            if (std::sscanf(line.c_str() + blank, "%hd %hd %d %d", &first, &last, &sprite, &unused) != 4)
                break;
            // A range takes consecutive sprites: 33 35 5 0 maps code 33 to sprite 5, 34 to 6 and
            // 35 to 7. c is an int, so a last of 32767 still ends the loop.
            for (int c = first; c <= last; ++c, ++sprite, ++count)
                if (c >= 0 && c < 128) font.spriteIDs[c] = sprite;
        } else {
            break;
        }
    }
    const LoadedSet all = LoadSet(lexidome + "/spr/" + font.spriteFile);
    // Copy the named glyphs, in code order, like the game does.
    font.bytesUsed = kFontRecordBytes + kPointerBytes * count;
    std::vector<int> order;
    // If code 32 names sprite 40 and code 33 names sprite 2, order becomes {40, 2} and the codes
    // now hold 0 and 1. Two codes naming one sprite get a copy each.
    for (int c = 0; c < 128; ++c)
        if (font.spriteIDs[c] >= 0) {
            if (font.spriteIDs[c] >= int(all.sprites.size()))
                throw std::runtime_error(fntName + ": names a sprite its file lacks");
            order.push_back(font.spriteIDs[c]);
            font.spriteIDs[c] = int(order.size()) - 1;
        }
    size_t total = 0;
    for (int s : order) total += 24 + size_t(all.sprites[size_t(s)]->dataSize());
    font.glyphs.memory.assign(total + 16, 0);
    size_t pos = 0;
    for (int s : order) {
        const CoreSprite* src = all.sprites[size_t(s)];
        const size_t n = 24 + size_t(src->dataSize());
        std::memcpy(font.glyphs.memory.data() + pos, src, n);
        // The buffer got its full size before the loop and does not grow, so the pointers stored
        // here stay valid.
        font.glyphs.sprites.push_back(reinterpret_cast<CoreSprite*>(font.glyphs.memory.data() + pos));
        pos += n;
    }
    font.glyphs.recordBytes = int32_t(total);
    // The total is 520 bytes, 4 for each counted code and the glyph records; 95 codes cost 900
    // bytes before any glyph.
    font.bytesUsed += int32_t(total);
    return font;
}

// Expects the number of menus, then for each menu a title line with four bounds, an item count and
// that many item lines. A line that does not fit throws, so callers never see half a menu.
LoadedMenu ParseMenuFile(const std::string& text) {
    // Each step starts after the next line feed, as in the game's reader.
    LoadedMenu out;
    size_t at = 0;
    // Hands out the next line without its line feed and moves at past it. A last line without a
    // line feed is accepted; asking for more throws. A carriage return stays in the string, but
    // the sscanf formats stop at it as white space.
    auto line = [&]() -> std::string {
        if (at >= text.size()) throw std::runtime_error("MENUENG.TXT ends early");
        const size_t end = text.find('\n', at);
        std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        return l;
    };
    short numMenus = 0;
    if (std::sscanf(line().c_str(), "%hd", &numMenus) != 1 || numMenus < 1 || numMenus > 6)
        throw std::runtime_error("MENUENG.TXT: bad number of menus");
    int totalItems = 0;
    for (int m = 0; m < numMenus; ++m) {
        LoadedMenu::Menu menu;
        const std::string head = line();
        char name[64] = {};
        short l = 0, t = 0, r = 0, b = 0;
        const size_t blank = head.find(' ');
        if (std::sscanf(head.c_str(), "%63s", name) != 1 || blank == std::string::npos ||
            std::sscanf(head.c_str() + blank + 1, "%hd %hd %hd %hd", &l, &t, &r, &b) != 4)
            throw std::runtime_error("MENUENG.TXT: bad title line \"" + head + "\"");
        // Names of 23 characters pass and 24 fail; items follow the same limit, measured after the
        // ampersand is gone.
        if (std::strlen(name) >= 24) throw std::runtime_error("MENUENG.TXT: title too long");
        menu.name = name;
        menu.bounds = Box{l, t, r, b};
        short n = 0;
        if (std::sscanf(line().c_str(), "%hd", &n) != 1 || n < 1)
            throw std::runtime_error("MENUENG.TXT: bad item count");
        totalItems += n;
        if (totalItems > 64) throw std::runtime_error("MENUENG.TXT: more than 64 items");
        for (int j = 0; j < n; ++j) {
            char word[64] = {};
            if (std::sscanf(line().c_str(), "%63s", word) != 1)
                throw std::runtime_error("MENUENG.TXT: empty item line");
            LoadedMenu::Item item;
            item.separator = word[0] == '-';
            std::string w = word;
            const size_t amp = w.find('&');
            // The letter after the ampersand becomes the Alt key: E&xit gives shortCut x and the
            // name Exit. An ampersand at the very end stays part of the name.
            if (amp != std::string::npos && amp + 1 < w.size()) {
                item.shortCut = char(std::tolower(static_cast<unsigned char>(w[amp + 1])));
                w.erase(amp, 1);
            }
            if (w.size() >= 24) throw std::runtime_error("MENUENG.TXT: item name too long");
            item.name = w;
            menu.items.push_back(item);
        }
        out.menus.push_back(menu);
    }
    return out;
}

namespace {

bool Inside(const Box& in, const Box& out) {
    return in.left >= out.left && in.top >= out.top && in.right <= out.right && in.bottom <= out.bottom;
}
bool Same(const Box& a, const Box& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string Str(const Box& b) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", b.left, b.top, b.right, b.bottom);
    return text;
}

// Whether sprite i is opaque over the whole of box (screen coordinates).
bool OpaqueOver(const LoadedSet& s, int i, const Box& box) {
    std::vector<uint8_t> px, op;
    s.Decode(i, &px, &op);
    const Box r = s.RectOf(i);
    // A box that reaches past the sprite counts as not opaque; the test also keeps the indices
    // below within op.
    if (!Inside(box, r)) return false;
    const int w = r.right - r.left;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (!op[size_t(y - r.top) * w + (x - r.left)]) return false;
    return true;
}

// One byte per pixel, row by row, 1 where painted. Masks say nothing of width or place, so equal
// masks prove a shared outline only together with equal rectangles.
std::vector<uint8_t> Mask(const LoadedSet& s, int i) {
    std::vector<uint8_t> px, op;
    s.Decode(i, &px, &op);
    return op;
}

}  // namespace

// Runs the checks in order and returns one message per broken rule, an empty list meaning none was
// found. It returns early, leaving summary untouched, when IFACEPC.SPR cannot be loaded or has too
// few images, because the later checks index it by fixed numbers. Trouble in the menu file or a
// font adds messages and the later checks still run.
std::vector<std::string> CheckInterfaceData(const DataFolder& data, std::string* summary) {
    const std::string& lexidome = data.Base();
    using namespace layout;
    std::vector<std::string> errors;
    auto fail = [&](const std::string& e) { errors.push_back(e); };
    std::ostringstream sum;

    // ---- IFACEPC.SPR
    LoadedSet iface;
    try {
        iface = LoadSet(lexidome + "/spr/IFACEPC.SPR");
    } catch (const std::exception& e) {
        fail(e.what());
        return errors;
    }
    const int n = int(iface.sprites.size());
    if (n != kIfaceCount) fail("IFACEPC.SPR holds " + std::to_string(n) + " images, not 1052");
    const Box screen{0, 0, 640, 480};
    for (int i = 0; i < n; ++i)
        if (!Inside(iface.RectOf(i), screen))
            fail("IFACEPC image " + std::to_string(i) + " leaves the screen: " + Str(iface.RectOf(i)));
    if (n < kIfaceCount) return errors;

    // Button places: one rectangle and one outline per place; the covers
    // (14 and 15) hide every pixel a button of their place can leave.
    auto covers = [](const std::vector<uint8_t>& cover, const std::vector<uint8_t>& button) {
        // Masks of different size cannot be compared pixel by pixel. A cover may paint more than
        // the button, but not less.
        if (cover.size() != button.size()) return false;
        for (size_t k = 0; k < cover.size(); ++k)
            if (button[k] && !cover[k]) return false;
        return true;
    };
    // Image 10 sets the rectangle and outline for this list and image 7 for the next. Buttons must
    // match the outline exactly, so drawing one leaves nothing of another behind; the covers 14
    // and 15 need only contain it.
    const int playPlace[] = {2, 3, 9, 10, 11, 12, 13, 14};
    const int shufflePlace[] = {0, 1, 4, 5, 6, 7, 8, 15};
    for (int i : playPlace) {
        const bool outline = i == 14 ? covers(Mask(iface, i), Mask(iface, 10))
                                     : Mask(iface, i) == Mask(iface, 10);
        if (!Same(iface.RectOf(i), iface.RectOf(10)) || !outline)
            fail("button " + std::to_string(i) + " does not share the Play place");
    }
    for (int i : shufflePlace) {
        const bool outline = i == 15 ? covers(Mask(iface, i), Mask(iface, 7))
                                     : Mask(iface, i) == Mask(iface, 7);
        if (!Same(iface.RectOf(i), iface.RectOf(7)) || !outline)
            fail("button " + std::to_string(i) + " does not share the Shuffle place");
    }
    // Without its buttons a board picture shows the console they stand on,
    // as it does before the first game: the covers are that console.
    for (const char* board :
         {"BOARD.PCX", "CITYNITE.PCX", "SAILING.PCX", "CANYON2.PCX", "WATERFAL.PCX"}) {
        const std::string path = lexidome + "/pcx/" + board;
        // A board picture that is not in the folder is skipped without a message.
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
        } else {
            continue;
        }
        std::vector<uint8_t> pixels(640 * 480), scratch(307200 + 1024);
        Port port{};
        port.rect = Rect{0, 0, 640, 480};
        port.width = 640;
        port.height = 480;
        port.RowBytes = 640;
        port.BaseAddr = pixels.data();
        pcxload(path.c_str(), &port, scratch.data());
        for (int cover : {14, 15}) {
            std::vector<uint8_t> px, op;
            iface.Decode(cover, &px, &op);
            const Box r = iface.RectOf(cover);
            bool same = true;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    // k counts within the cover's rectangle, while the board is indexed by full
                    // 640-pixel rows. Pixels the cover leaves unpainted are not compared.
                    const size_t k = size_t(y - r.top) * (r.right - r.left) + (x - r.left);
                    if (op[k] && px[k] != pixels[size_t(y) * 640 + x]) same = false;
                }
            if (!same) fail("button cover " + std::to_string(cover) + " differs from " + board);
        }
    }
    // The button places stay clear of the rack slots (174 + 42 i, 418, the
    // size of rack image 0) and of each other.
    {
        int slotW = 40, slotH = 40;
        try {
            const LoadedSet rack = LoadSet(lexidome + "/spr/RACK.SPR");
            if (!rack.sprites.empty())
                slotW = rack.sprites[0]->width(), slotH = rack.sprites[0]->height();
        } catch (const std::exception&) {
            // Checked by the rack module; the usual size stands in.
        }
        const Box p = iface.RectOf(10), s = iface.RectOf(7);
        auto overlaps = [](const Box& a, const Box& b) {
            return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        };
        for (int slot = 0; slot < 7; ++slot) {
            const Box r{174 + 42 * slot, 418, 174 + 42 * slot + slotW, 418 + slotH};
            if (overlaps(p, r) || overlaps(s, r))
                fail("a button place covers rack slot " + std::to_string(slot));
        }
        if (overlaps(p, s)) fail("the button places overlap");
    }
    // Player boxes: the same size, small enough for four seats, opaque where
    // the text goes (a redraw of the box erases the old text).
    {
        const Box a = iface.RectOf(16), b = iface.RectOf(28);
        const int w = a.right - a.left, h = a.bottom - a.top;
        if (w != b.right - b.left || h != b.bottom - b.top)
            fail("player boxes 16 and 28 differ in size");
        if (w > 96 || h > 50) fail("player box larger than 96 x 50");
        // The text area starts 12 pixels in and 7 down and stops 4 short of the right and bottom
        // edges; the font check further down uses the same left, top and right margins.
        const Box text{a.left + 12, a.top + 7, a.right - 4, a.bottom - 4};
        if (!OpaqueOver(iface, 16, text) ||
            !OpaqueOver(iface, 28, Box{b.left + 12, b.top + 7, b.right - 4, b.bottom - 4}))
            fail("player box not opaque under its text");
    }
    // Bubbles: 25 and 26 inside 27 (which is restored before each message).
    for (int i : {25, 26})
        if (!Inside(iface.RectOf(i), iface.RectOf(27)))
            fail("bubble " + std::to_string(i) + " outside 27");
    // The pick-your-tiles bubble (drawn two pixels low) goes away with the
    // next message, which restores the large bubble's rectangle.
    {
        // Moved to where it is drawn before the test, since its stored rectangle is two pixels
        // higher.
        Box b = iface.RectOf(29);
        b.top += 2;
        b.bottom += 2;
        if (!Inside(b, iface.RectOf(27))) fail("bubble 29 outside 27");
    }
    // Chat: buttons inside their lines; lines opaque under their text.
    if (!Inside(iface.RectOf(18), iface.RectOf(17)) || !Inside(iface.RectOf(19), iface.RectOf(17)) ||
        !Same(iface.RectOf(18), iface.RectOf(19)))
        fail("chat Send button not on the outgoing line");
    if (!Inside(iface.RectOf(21), iface.RectOf(20)) || !Inside(iface.RectOf(22), iface.RectOf(20)) ||
        !Same(iface.RectOf(21), iface.RectOf(22)))
        fail("chat Close button not on the incoming line");
    if (!OpaqueOver(iface, 17, iface.RectOf(23)) || !OpaqueOver(iface, 20, iface.RectOf(24)))
        fail("chat line background not opaque under its text");
    // Spinning bag frames: one size, clear outer columns (the step restores
    // only the inner columns), within the strips' pitch.
    for (int i = 30; i <= 53; ++i) {
        const CoreSprite* s = iface.sprites[size_t(i)];
        if (s->width() != kSpinWidth || s->height() != kSpinHeight) {
            fail("spin frame " + std::to_string(i) + " has the wrong size");
            // The column test indexes with kSpinWidth and kSpinHeight, which would be wrong for a
            // frame of another size.
            continue;
        }
        const std::vector<uint8_t> m = Mask(iface, i);
        for (int y = 0; y < kSpinHeight; ++y)
            if (m[size_t(y) * kSpinWidth] || m[size_t(y) * kSpinWidth + kSpinWidth - 1])
                fail("spin frame " + std::to_string(i) + " paints an outer column");
    }
    // Menu bar, panels, titles and rows against the menu file.
    std::string menuText;
    try {
        menuText = ReadText(lexidome + "/txt/MENUENG.TXT");
    } catch (const std::exception& e) {
        fail(e.what());
    }
    if (menuText.size() > 307200) fail("MENUENG.TXT larger than the scratch memory");
    try {
        const LoadedMenu menu = ParseMenuFile(menuText);
        const char* names[] = {"File", "Play", "Options", "Guides", "Help"};
        const size_t counts[] = {9, 13, 14, 12, 5};
        const std::vector<std::vector<int>> separators = {
            {5, 7}, {5, 7, 9, 11}, {4, 8, 12}, {2, 5, 8}, {1, 3}};
        if (menu.menus.size() != 5) fail("MENUENG.TXT: not five menus");
        // One set for all five menus, so an Alt letter may appear just once in the whole bar.
        std::set<char> letters;
        const Box bar = iface.RectOf(54);
        if (bar.left != 0 || bar.top != 0) fail("menu bar not at the top left");
        for (size_t m = 0; m < std::min<size_t>(5, menu.menus.size()); ++m) {
            const LoadedMenu::Menu& mm = menu.menus[m];
            if (mm.name != names[m]) fail("menu " + std::to_string(m) + " is not " + names[m]);
            if (mm.items.size() != counts[m]) {
                fail(std::string("menu ") + names[m] + " has the wrong number of rows");
                // With a different row count the image numbers computed below would belong to
                // other rows.
                continue;
            }
            if (!Same(mm.bounds, iface.RectOf(60 + int(m))) || !Inside(mm.bounds, bar))
                fail(std::string("title of ") + names[m] + " does not match its images");
            const Box panel = iface.RectOf(55 + int(m));
            for (size_t j = 0; j < mm.items.size(); ++j) {
                const bool wantSep = std::count(separators[m].begin(), separators[m].end(), int(j)) > 0;
                if (mm.items[j].separator != wantSep)
                    fail(std::string(names[m]) + " row " + std::to_string(j) + ": separator expected " +
                         (wantSep ? "yes" : "no"));
                if (mm.items[j].shortCut != '*' && !letters.insert(mm.items[j].shortCut).second)
                    fail("Alt letter used twice: " + std::string(1, mm.items[j].shortCut));
                // Dimmed rows follow the lit ones at a distance of 53, the sum of the expected
                // counts 9 + 13 + 14 + 12 + 5.
                const int lit = MenuRowBase(int(m)) + int(j), dim = lit + 53;
                if (!Same(iface.RectOf(lit), iface.RectOf(dim)))
                    fail(std::string(names[m]) + " row " + std::to_string(j) +
                         ": lit and dimmed differ");
                if (!Inside(iface.RectOf(lit), panel))
                    fail(std::string(names[m]) + " row " + std::to_string(j) + " outside its panel");
                // A gap in either picture would let the other show through when the row changes
                // state.
                if (!wantSep && (!OpaqueOver(iface, lit, iface.RectOf(lit)) ||
                                 !OpaqueOver(iface, dim, iface.RectOf(dim))))
                    fail(std::string(names[m]) + " row " + std::to_string(j) + " not opaque");
            }
            if (panel.bottom + 2 > 480 || panel.right > 640) fail("a menu panel leaves the screen");
        }
    } catch (const std::exception& e) {
        fail(e.what());
    }
    // Communication box: the face hides old text, the covers hide the buttons.
    if (!OpaqueOver(iface, 171, iface.RectOf(178)) || !OpaqueOver(iface, 171, iface.RectOf(179)))
        fail("communication box not opaque under its lines");
    for (int b : {172, 173, 175, 176})
        if (!Inside(iface.RectOf(b), iface.RectOf(171))) fail("com button outside the box");
    // Each pair shares one place, and the cover drawn there (174 or 177) must be opaque over the
    // whole of it so that neither state shines through.
    if (!Same(iface.RectOf(172), iface.RectOf(173)) || !OpaqueOver(iface, 174, iface.RectOf(172)) ||
        !Same(iface.RectOf(175), iface.RectOf(176)) || !OpaqueOver(iface, 177, iface.RectOf(175)))
        fail("com box covers do not hide their buttons");
    // Joins: every one the game draws lies in the seam of its two tiles (the
    // box around both tile pictures of the flat tile file), and is not empty.
    {
        std::vector<uint8_t> tiles;
        // The joins are checked only when the tile file is there and has exactly 24300 records of
        // 1152 bytes; otherwise this part is skipped without a message.
        if (ReadBytes(data.PathOf("BRDTILES.SPR"), &tiles) && tiles.size() == size_t(24300) * 1152) {
            auto tileBox = [&](int bx, int by, bool stone) {
                // Each square has a wood and a stone record side by side, 30 records to a row of
                // 15 squares: (2, 1) in stone is record 30 + 4 + 1 = 35.
                const CoreSprite* t = reinterpret_cast<const CoreSprite*>(
                    &tiles[size_t(by * 30 + bx * 2 + (stone ? 1 : 0)) * 1152]);
                return Box{t->x(), t->y(), t->x() + t->width(), t->y() + t->height()};
            };
            for (int stone = 0; stone < 2; ++stone)
                for (int k = 0; k < kJoinsPerKind; ++k) {
                    // Each row of the board numbers 29 joins, even r joining a tile to the one
                    // below and odd r to the one on its right. k = 32 gives y = 1, r = 3, x = 1,
                    // the seam between (1, 1) and (2, 1). The last row has no tile below, so its
                    // even numbers are skipped.
                    const int y = k / 29, r = k % 29;
                    const bool right = r & 1;
                    const int x = right ? (r - 1) / 2 : r / 2;
                    if ((right && x >= 14) || (!right && y >= 14)) continue;
                    const int index = (stone ? kJoinStone : kJoinWood) + k;
                    const Box a = tileBox(x, y, stone),
                              b = tileBox(right ? x + 1 : x, right ? y : y + 1, stone);
                    const Box both{std::min(a.left, b.left) - 1, std::min(a.top, b.top) - 1,
                                   std::max(a.right, b.right) + 1, std::max(a.bottom, b.bottom) + 1};
                    const Box j = iface.RectOf(index);
                    std::vector<uint8_t> m = Mask(iface, index);
                    if (std::count(m.begin(), m.end(), 1) < 2 || !Inside(j, both))
                        fail("join " + std::to_string(index) + " does not sit in the seam of its tiles");
                }
        }
    }
    sum << "IFACEPC.SPR: " << n << " images, " << (kPointerBytes * n + iface.recordBytes)
        << " bytes of sprite memory\n";

    // ---- MENUFONT.SPR
    try {
        const LoadedSet mf = LoadSet(lexidome + "/spr/MENUFONT.SPR");
        // The images are two runs of 93, plain then highlighted; the loop repeats the size test so
        // that i + 93 stays in range.
        if (mf.sprites.size() != 186) fail("MENUFONT.SPR does not hold 186 images");
        // A letter's highlighted image (code + 60) takes the room of its plain
        // one (code - 33), so a lit title lines up with the plain one.
        for (int i = 0; i < 93 && mf.sprites.size() == 186; ++i)
            if (mf.sprites[size_t(i)]->width() != mf.sprites[size_t(i + 93)]->width() ||
                mf.sprites[size_t(i)]->height() != mf.sprites[size_t(i + 93)]->height())
                fail("MENUFONT.SPR: plain and highlighted code " + std::to_string(i + 33) + " differ");
        // 744 is 186 pointers of 4 bytes.
        sum << "MENUFONT.SPR: " << (744 + mf.recordBytes) << " bytes\n";
    } catch (const std::exception& e) {
        fail(e.what());
    }

    // ---- Fonts
    int32_t fontBytes = 0;
    for (const BitFontLook& look : BitFontLooks()) {
        try {
            const LoadedFont f = LoadFont(lexidome, look.fntName);
            fontBytes += f.bytesUsed;
            // LoadFont numbers glyphs in code order, so this holds when the blank has a glyph and
            // no code below it does.
            if (f.spriteIDs[' '] != 0)
                fail(std::string(look.fntName) + ": the blank is not its first glyph");
            for (int c = kFirstGlyphCode; c <= kLastGlyphCode; ++c) {
                if (f.spriteIDs[c] < 0) {
                    fail(std::string(look.fntName) + ": no glyph for code " + std::to_string(c));
                    continue;
                }
                const CoreSprite* g = f.glyphs.sprites[size_t(f.spriteIDs[c])];
                if (g->height() != look.lineHeight || g->width() < 1)
                    fail(std::string(look.fntName) + ": glyph " + std::to_string(c) +
                         " not one line high");
            }
            if (f.Height() != look.lineHeight) fail(std::string(look.fntName) + ": wrong line height");
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
    // The player box holds its three lines.
    try {
        const LoadedFont f14 = LoadFont(lexidome, "pbfnt14.fnt");
        const LoadedFont f12 = LoadFont(lexidome, "pbfnt12.fnt");
        const LoadedFont f10 = LoadFont(lexidome, "pbfnt10.fnt");
        const int boxW = iface.RectOf(16).right - iface.RectOf(16).left;
        const int boxH = iface.RectOf(16).bottom - iface.RectOf(16).top;
        // The lines start at 7, 21 and 33, so the first font may be 14 high and the second 12; the
        // third must end within the box.
        if (7 + f14.Height() > 21 || 21 + f12.Height() > 33 || 33 + f10.Height() > boxH)
            fail("player-box fonts too tall for their lines");
        // Text starts at 12 and stops 4 before the edge: a 96-pixel box leaves 80 for each of
        // these samples.
        if (12 + f12.StringWidth("Score: 888") > boxW - 4 ||
            12 + f10.StringWidth("Time: 88:88") > boxW - 4)
            fail("player-box lines wider than the box");
        // The bubbles use pbfnt12. The game puts a message into the first
        // bubble whose width less 6 exceeds the text's; whichever that is,
        // every message of the game keeps clear of its rounded ends.
        const Box bubbles[3] = {iface.RectOf(25), iface.RectOf(26), iface.RectOf(27)};
        for (const char* m : layout::kBubbleMessages) {
            const int w = f12.StringWidth(m);
            // A bubble 100 wide takes texts up to 93 pixels. The search stops at the third bubble
            // even if the text is wider, and the room test below judges that case too.
            int b = 0;
            while (b < 2 && bubbles[b].right - bubbles[b].left - 6 <= w) ++b;
            const int room = bubbles[b].right - bubbles[b].left - 2 * layout::kBubbleTextInset;
            if (w > room)
                fail("message " + std::to_string(w) + " pixels wide in bubble " +
                     std::to_string(25 + b) + " of " + std::to_string(room) +
                     " pixels of text room: " + m);
        }
    } catch (const std::exception& e) {
        fail(e.what());
    }
    // The text cursor (colour 254) must stand out on the light fields.
    {
        const Rgb cur = Entry(kTextCursor), field = Entry(Quantize(style::kField));
        const float d = std::fabs(cur.r - field.r) + std::fabs(cur.g - field.g) +
                        std::fabs(cur.b - field.b);
        if (d < 200) fail("the text cursor colour does not stand out on the text fields");
    }
    sum << "nine fonts: " << fontBytes << " bytes\n";

    // The whole sprite memory at start-up: the image sets, then the nine
    // fonts behind them; what is left holds the dialogs, and room for a
    // realistic nest (a list dialog with a file name and a question over it)
    // must remain.
    {
        constexpr int64_t kBlock = 1413120;
        const Budget b = SpriteMemoryBudget(data);
        const int64_t used = b.used + fontBytes;
        sum << "sprite memory with the fonts: " << used << " of " << kBlock << " bytes, "
            << (kBlock - used) << " left for dialogs\n";
        // This lets the images and fonts take up to 1413120 - 300000 = 1113120 bytes.
        if (kBlock - used < 300000) fail("too little sprite memory left for the dialogs");
    }
    // No interface picture uses an entry kept for other art.
    {
        std::vector<std::string> files = {"IFACEPC.SPR", "MENUFONT.SPR"};
        for (const BitFontLook& look : BitFontLooks()) files.push_back(look.sprName);
        for (const std::string& f : files) {
            try {
                const LoadedSet s = LoadSet(lexidome + "/spr/" + f);
                bool used[256] = {};
                for (const CoreSprite* sp : s.sprites) MarkColours(sp, used);
                if (used[kTransparent] || used[kFlashRed] || used[kFlashBlue] || used[kTextCursor])
                    fail(f + ": uses a palette entry reserved for other art");
            } catch (const std::exception& e) {
                fail(e.what());
            }
        }
    }
    // Appended, so text already in the caller's string is kept.
    if (summary) *summary += sum.str();
    return errors;
}

void CheckInterface(DataFolder& out) {
    // The core's reader needs a file service; the builder runs on the real one.
    static PosixFiles files;
    // A service already installed is kept. The object is static because gPlatform still points to
    // it after this function returns.
    if (!gPlatform.files) gPlatform.files = &files;
    std::string summary;
    for (const std::string& e : CheckInterfaceData(out, &summary)) out.Fail(e);
    std::istringstream lines(summary);
    for (std::string line; std::getline(lines, line);) out.Note(line);
}

}  // namespace assets
