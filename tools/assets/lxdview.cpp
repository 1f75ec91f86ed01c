// lxdview: renders a picture or sprite file of the data folder to a PNG,
// reading it through the game's own loaders and drawing it with the core's
// sprite drawing.
//
//   lxdview [--data ROOT] FILE OUT.png [--own] [--over PICTURE] [--from N] [--to M]
//       FILE.pcx: the picture. FILE.spr: a sheet of its sprites (N..M), or with
//       --own each drawn at its own position on the screen, over a picture.
//       BRDTILES.SPR: a tile on every square over the board picture
//       (--set S for one tile set, --stone, --blank).
//   lxdview [--data ROOT] --screen OUT.png [--background N] [--menu]
//   Any mode: --crop x,y,w,h cuts the picture, --zoom n enlarges it.
//       a play screen composed from the start-up sets: board, committed and
//       new tiles, rack, and the interface pictures when IFACEPC.SPR exists
//       (--menu adds the menu bar).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets.h"
#include "camera.h"
#include "corepcx.h"
#include "corespr.h"
#include "corevars.h"
#include "image.h"
#include "platform.h"
#include "posixfiles.h"
#include "tileset.h"

namespace {

using assets::IndexImage;

// A drawing surface for the core's sprite code. The port writes straight into the pixels of the
// image through BaseAddr, with one byte per pixel and RowBytes equal to the width. The image must
// keep its size and buffer for as long as the port is used, so pass a Canvas by pointer: a copy's
// port would still point at the pixels of the first one.
struct Canvas {
    IndexImage image;
    Port port{};
    Canvas(int w, int h, uint8_t fill) : image(w, h, fill) {
        port.width = static_cast<int16_t>(w);
        port.height = static_cast<int16_t>(h);
        port.RowBytes = static_cast<int16_t>(w);
        port.rect = {0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
        port.BaseAddr = image.pixels.data();
    }
};

// --crop x,y,w,h and --zoom n, applied to every picture written.
int gCropX = 0, gCropY = 0, gCropW = 0, gCropH = 0, gZoom = 1;

// Ends the program with status 1. Being noreturn, it lets callers such as the find lambda in main
// carry on as though the failed case could not occur.
[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "lxdview: %s\n", what.c_str());
    std::exit(1);
}

// A whole sprite file, loaded through the core's loaders.
struct SpriteSet {
    // The loader gets this as the buffer for the sprite data and the vector below as the table of
    // pointers to fill, so the two must live together while anything is drawn.
    std::vector<uint8_t> memory;
    std::vector<CoreSprite*> sprites;
};

// Opens the file, reads its index, sizes the buffer from the header and then loads sprites 0 to
// count - 1 in one block. A file with no sprites still returns true and leaves the set empty, so
// callers that index into it must check the size.
bool LoadSprites(const std::string& path, SpriteSet* set) {
    int32_t id = 0, count = 0;
    if (!SpriteFileOpen(path.c_str(), &id, &count)) return false;
    // Two 32-bit entries per sprite. The max keeps the buffer non-empty when the count is 0, and
    // the loader is told its size in bytes, hence the times 4 below.
    std::vector<uint32_t> index(static_cast<size_t>(2 * std::max(count, 1)));
    int32_t indexSize = 0;
    bool ok = SpriteFileLoadIndex(id, index.data(), &indexSize,
                                  static_cast<int32_t>(index.size() * 4)) != 0;
    if (ok && count > 0) {
        SpriteFileHeader* h = nullptr;
        SpriteFileGetHeader(id, &h);
        set->memory.assign(static_cast<size_t>(h->sprDataSize) + 16, 0);
        set->sprites.assign(static_cast<size_t>(count), nullptr);
        int32_t size = 0;
        ok = SpriteFileBlockLoad(id, 0, count - 1, reinterpret_cast<CoreSprite*>(set->memory.data()),
                                 set->sprites.data(), &size,
                                 static_cast<int32_t>(set->memory.size())) != 0;
    }
    // Reached whether or not the index or block load worked, so an opened file is closed on both
    // paths. The header pointer is used only before this.
    SpriteFileClose(id);
    return ok;
}

void LoadPicture(const std::string& path, Canvas* canvas) {
    std::vector<uint8_t> holder(kPcxFileHolderSize);
    pcxload(path.c_str(), &canvas->port, holder.data());
}

// Tests by opening for reading, so a file that is there but can't be read counts as absent.
bool Exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Skips null sprites and those whose codes fail the check. DrawBoardTiles relies on this, as
// Record returns null for a tile it can't supply.
void DrawOwn(Canvas* c, CoreSprite* s) {
    if (s && SpriteCheckCodes(s)) SpriteBlitXY(&c->port, s, s->x(), s->y());
}

// The flat board-tile file: record n as a sprite.
struct FlatTiles {
    std::vector<uint8_t> bytes;
    // Returns a pointer into bytes, not a copy, so it holds only until bytes changes. A record
    // that would run past the end of the file, or whose stated data size exceeds the room for
    // codes in a record, gives null.
    CoreSprite* Record(int n) {
        const size_t at = static_cast<size_t>(n) * assets::kBoardTileRecord;
        if (at + assets::kBoardTileRecord > bytes.size()) return nullptr;
        CoreSprite* s = reinterpret_cast<CoreSprite*>(&bytes[at]);
        if (s->dataSize() > assets::kBoardTileCodes) return nullptr;
        return s;
    }
};

struct Placed {
    int x, y, set;
    bool stone, blank;
};

// Takes the list by value because sorting reorders it.
void DrawBoardTiles(Canvas* c, FlatTiles* tiles, std::vector<Placed> placed) {
    // Far squares first; nearer tiles cover the ones behind, as the depth
    // buffer makes them.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return assets::SquareDepth(a.x, a.y) < assets::SquareDepth(b.x, b.y);
    });
    for (const Placed& p : placed)
        DrawOwn(c, tiles->Record(assets::BoardTileRecord(p.set, p.x, p.y, p.stone, p.blank)));
}

// Cuts first and enlarges second, so crop figures are in source pixels: a 100 by 50 crop at zoom 3
// gives a 300 by 150 picture. Crop pixels that fall outside the image are left as the new image
// was created.
bool WriteOut(const std::string& path, const IndexImage& image) {
    IndexImage src = image;
    if (gCropW > 0 && gCropH > 0) {
        IndexImage cut(gCropW, gCropH);
        for (int y = 0; y < gCropH; ++y)
            for (int x = 0; x < gCropW; ++x)
                if (image.Inside(gCropX + x, gCropY + y))
                    cut.at(x, y) = image.at(gCropX + x, gCropY + y);
        src = cut;
    }
    // Zoom 0, which is also what atoi gives for text that isn't a number, becomes 1.
    const int z = std::clamp(gZoom, 1, 16);
    IndexImage big(src.width * z, src.height * z);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) big.at(x, y) = src.at(x / z, y / z);
    return assets::WritePng(path, big);
}

// Lays sprites from..to out in a grid whose cells fit the largest of them. Needs from <= to and
// both inside the set, which main ensures by clamping.
void Sheet(const SpriteSet& set, int from, int to, const std::string& out) {
    int cellW = 1, cellH = 1;
    for (int i = from; i <= to; ++i) {
        cellW = std::max<int>(cellW, set.sprites[i]->width());
        cellH = std::max<int>(cellH, set.sprites[i]->height());
    }
    // The 2 extra pixels leave a one-pixel margin on each side of a sprite, which is why drawing
    // starts at + 1.
    cellW = std::min(cellW, 640) + 2;
    cellH = std::min(cellH, 480) + 2;
    const int n = to - from + 1;
    // As many columns as fit in 1280 pixels, but no more than there are sprites. With 100 sprites
    // 40 wide, cells are 42 wide, giving 30 columns and, rounding up, 4 rows.
    const int cols = std::max(1, std::min(n, 1280 / cellW));
    const int rows = (n + cols - 1) / cols;
    Canvas c(cols * cellW, rows * cellH, assets::kTransparent);
    for (int i = from; i <= to; ++i) {
        CoreSprite* s = set.sprites[i];
        if (!SpriteCheckCodes(s)) continue;
        // The cell comes from the sprite's number, so a sprite skipped above leaves its cell empty
        // and the rest keep their places.
        const int k = i - from;
        SpriteDrawXY(&c.port, s, (k % cols) * cellW + 1, (k / cols) * cellH + 1);
    }
    if (!WriteOut(out, c.image)) Die("cannot write " + out);
}

}  // namespace

int main(int argc, char** argv) {
    static PosixFiles files;
    // The file access must be in place before any loader runs.
    gPlatform.files = &files;
    SpriteInit();
    std::string root = DefaultDataRoot();
    std::vector<std::string> args;
    bool own = false, screen = false, stone = false, blank = false, menu = false;
    // -1 means not given: from and to then cover the whole file, and set varies the tile from
    // square to square.
    int from = -1, to = -1, set = -1, background = 0;
    std::string over;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value, so the main loop doesn't read it again as an option or file
        // name.
        auto next = [&] {
            if (i + 1 >= argc) Die("missing value after " + a);
            return std::string(argv[++i]);
        };
        if (a == "--data")
            root = next();
        else if (a == "--own")
            own = true;
        else if (a == "--screen")
            screen = true;
        else if (a == "--menu")
            menu = true;
        else if (a == "--stone")
            stone = true;
        else if (a == "--blank")
            blank = true;
        else if (a == "--over")
            over = next();
        else if (a == "--from")
            from = std::atoi(next().c_str());
        else if (a == "--to")
            to = std::atoi(next().c_str());
        else if (a == "--set")
            set = std::atoi(next().c_str());
        else if (a == "--background")
            background = std::atoi(next().c_str());
        else if (a == "--zoom")
            gZoom = std::atoi(next().c_str());
        else if (a == "--crop") {
            if (std::sscanf(next().c_str(), "%d,%d,%d,%d", &gCropX, &gCropY, &gCropW, &gCropH) != 4)
                Die("--crop takes x,y,w,h");
        } else
            args.push_back(a);
    }
    assets::DataFolder data(root);
    // A name that exists as given wins over the same name in the data folder. If neither exists
    // the program ends, so callers always get a path that could be opened.
    auto find = [&](const std::string& name) {
        if (Exists(name)) return name;
        const std::string p = data.PathOf(name);
        if (!Exists(p)) Die("no file " + name + " in " + data.Base());
        return p;
    };
    static const char* const kBoards[5] = {"BOARD.PCX", "CITYNITE.PCX", "SAILING.PCX", "CANYON2.PCX",
                                           "WATERFAL.PCX"};
    // Sprite clipping covers the whole canvas.
    gSpriteBounds = {0, 0, 1280, 4096};

    if (screen) {
        if (args.size() != 1) Die("usage: lxdview --screen OUT.png");
        Canvas c(640, 480, assets::kBlack);
        LoadPicture(find(kBoards[std::clamp(background, 0, 4)]), &c);
        FlatTiles tiles;
        if (!assets::ReadBytes(find("BRDTILES.SPR"), &tiles.bytes)) Die("cannot read BRDTILES.SPR");
        std::vector<Placed> placed;
        // Lays a word across or down from (x, y). A capital stands for a blank tile: the O in
        // "dOt" gives set 14 with isBlank true. Where words cross, the square is listed twice with
        // the same tile, which changes nothing in the picture.
        auto word = [&](const char* w, int x, int y, bool across, bool isStone) {
            for (int i = 0; w[i]; ++i) {
                const bool isBlank = w[i] >= 'A' && w[i] <= 'Z';
                const int s = (isBlank ? w[i] - 'A' : w[i] - 'a');
                placed.push_back({across ? x + i : x, across ? y : y + i, s, isStone, isBlank});
            }
        };
        word("lexidome", 3, 7, true, true);
        word("quail", 6, 4, false, true);
        word("jive", 10, 4, false, true);
        word("mazy", 9, 7, false, true);
        word("dOt", 7, 7, false, true);
        word("wyvern", 4, 11, true, false);
        DrawBoardTiles(&c, &tiles, placed);
        // The pointer carrying an 'S' over square (11, 12), its highlight
        // below, and the keyboard cursor on (2, 3) pointing down.
        SpriteSet hilite, cur;
        // Squares are numbered row by row, 15 to a row, so (11, 12) is 11 + 180 = 191.
        if (LoadSprites(find("HILITE.SPR"), &hilite)) DrawOwn(&c, hilite.sprites[11 + 15 * 12]);
        if (LoadSprites(find("CURTILES.SPR"), &cur)) {
            DrawOwn(&c, cur.sprites[1276 + 2 + 15 * 3]);
            // 18 is the letter s counted from a = 0, with 46 sprites to a letter.
            CoreSprite* carried = cur.sprites[18 * 46 + 31 + 12];
            const assets::ScreenPoint p = assets::BoardCamera().Project(assets::SquareCentre(11, 12));
            // Centred on the projected middle of the square, then raised 6 pixels.
            SpriteDrawXY(&c.port, carried, static_cast<int>(p.x) - carried->width() / 2,
                         static_cast<int>(p.y) - carried->height() / 2 - 6);
        }
        SpriteSet rack;
        if (LoadSprites(find("RACK.SPR"), &rack)) {
            const char* letters = "retains";
            for (int i = 0; i < 7; ++i) {
                const int s = letters[i] == '?' ? 26 : letters[i] - 'a';
                SpriteBlitXY(&c.port, rack.sprites[s], 174 + 42 * i, 418);
            }
        }
        SpriteSet iface;
        const std::string ifacePath = data.PathOf("IFACEPC.SPR");
        // The interface file is optional, so its path comes from PathOf instead of find, which
        // would end the program. The size check covers 54, the highest sprite number used below.
        if (Exists(ifacePath) && LoadSprites(ifacePath, &iface) && iface.sprites.size() > 54) {
            for (int i : {10, 7, 27}) DrawOwn(&c, iface.sprites[i]);
            SpriteDrawXY(&c.port, iface.sprites[16], 30, 40);
            SpriteDrawXY(&c.port, iface.sprites[28], 513, 40);
            // A border of 100 pieces: t 0 to 29 go down the left edge, 30 to 69 along the top from
            // x = 19 to 604, and 70 to 99 down the right edge. Every third piece, starting with
            // the first, is sprite 37.
            for (int t = 0; t < 100; ++t) {
                const int x = t < 30 ? 3 : (t < 70 ? 19 + 15 * (t - 30) : 620);
                const int y = t < 30 ? 4 + 15 * t : (t < 70 ? 4 : 4 + 15 * (t - 70));
                SpriteDrawXY(&c.port, iface.sprites[t % 3 ? 30 : 37], x, y);
            }
            if (menu) DrawOwn(&c, iface.sprites[54]);
        }
        if (!WriteOut(args[0], c.image)) Die("cannot write " + args[0]);
        return 0;
    }

    if (args.size() != 2) Die("usage: lxdview FILE OUT.png (or --screen OUT.png)");
    const std::string path = find(args[0]);
    // Upper-cased only to compare names without regard to case; the file is opened through path,
    // which keeps its spelling.
    std::string upper = args[0];
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const bool isPcx = upper.size() > 4 && upper.substr(upper.size() - 4) == ".PCX";
    if (isPcx) {
        Canvas c(640, 480, assets::kBlack);
        LoadPicture(path, &c);
        if (!WriteOut(args[1], c.image)) Die("cannot write " + args[1]);
        return 0;
    }
    // Must come before LoadSprites: this file is read whole as fixed-size records. Searching for
    // the name anywhere lets the argument include a folder.
    if (upper.find("BRDTILES.SPR") != std::string::npos) {
        Canvas c(640, 480, assets::kBlack);
        LoadPicture(over.empty() ? find("BOARD.PCX") : find(over), &c);
        FlatTiles tiles;
        if (!assets::ReadBytes(path, &tiles.bytes)) Die("cannot read " + path);
        std::vector<Placed> placed;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                placed.push_back({x, y, set >= 0 ? set : (x + 3 * y) % 26, stone, blank});
        DrawBoardTiles(&c, &tiles, placed);
        if (!WriteOut(args[1], c.image)) Die("cannot write " + args[1]);
        return 0;
    }
    SpriteSet sprites;
    if (!LoadSprites(path, &sprites)) Die("the sprite loader refused " + path);
    const int n = static_cast<int>(sprites.sprites.size());
    if (n == 0) Die(path + " holds no sprites");
    // Relies on n being at least 1, checked just above. With 10 sprites, from 7 and to 3 give
    // 7..7, and leaving both out gives 0..9.
    from = std::clamp(from < 0 ? 0 : from, 0, n - 1);
    to = std::clamp(to < 0 ? n - 1 : to, from, n - 1);
    if (own) {
        Canvas c(640, 480, assets::kTransparent);
        if (!over.empty()) LoadPicture(find(over), &c);
        // Drawn in file order, so where sprites overlap the later one lies on top.
        for (int i = from; i <= to; ++i) DrawOwn(&c, sprites.sprites[i]);
        if (!WriteOut(args[1], c.image)) Die("cannot write " + args[1]);
        return 0;
    }
    Sheet(sprites, from, to, args[1]);
    return 0;
}
