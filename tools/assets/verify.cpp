// The build's last step: every file read back through the game's loaders,
// the memory the start-up sets take, and the palette's fixed entries.
#include "verify.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets.h"
#include "boards.h"
#include "corepcx.h"
#include "corespr.h"
#include "corevars.h"
#include "image.h"
#include "modules.h"
#include "tileset.h"

namespace assets {

// Reads sixteen records, each a G followed by the x and y of three points, and takes the outer
// edges from the first and last of them. Returns false when a record is missing or short; the grid
// is then only partly filled and must not be used.
bool ParseGridText(const std::string& text, Grid* grid) {
    *grid = Grid{};
    size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        // The search goes on after the previous G, so whatever stands between records is ignored.
        at = text.find('G', at);
        if (at == std::string::npos) return false;
        ++at;
        int16_t v[6];
        const std::string rest = text.substr(at, 64);
        // Each number takes at most three characters, sign included, so values run from -99 to
        // 999. A four-digit 1234 would be split into 123 and 4 and shift the fields after it.
        if (std::sscanf(rest.c_str(), "%3hd %3hd %3hd %3hd %3hd %3hd", &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5]) != 6)
            return false;
        grid->h[i] = {v[0], v[1]};
        grid->vTop[i] = {v[2], v[3]};
        grid->vBottom[i] = {v[4], v[5]};
    }
    grid->left = grid->vBottom[0].x;
    grid->top = grid->h[0].y;
    grid->right = grid->vBottom[15].x;
    grid->bottom = grid->h[15].y;
    // Sixteen lines enclose fifteen squares. The division drops the remainder: a width of 458
    // gives 30.
    grid->approxWidth = (grid->right - grid->left) / 15;
    grid->approxHeight = (grid->bottom - grid->top) / 15;
    // Refuses a grid whose edges are reversed or less than 15 pixels apart.
    return grid->approxWidth > 0 && grid->approxHeight > 0;
}

// Loads a whole sprite file through the core in the order it needs: open, index, header, one block
// read, close. The sprite pointers lead into out->memory, so that vector must not be resized while
// they are in use. Read *out only after a true result.
bool LoadSpriteFile(const std::string& path, LoadedSprites* out, std::string* why) {
    int32_t id = 0, count = 0;
    if (!SpriteFileOpen(path.c_str(), &id, &count)) {
        *why = "cannot be opened as a sprite file";
        return false;
    }
    bool ok = count > 0;
    // Two 32-bit words for each sprite, the second being its size in bytes. At least one entry is
    // kept so that data() has storage, and the capacity is passed in bytes, hence the * 4.
    std::vector<uint32_t> index(2 * static_cast<size_t>(std::max(count, 1)));
    int32_t indexSize = 0;
    if (ok &&
        !SpriteFileLoadIndex(id, index.data(), &indexSize, static_cast<int32_t>(index.size() * 4))) {
        *why = "its index does not load";
        ok = false;
    }
    if (ok) {
        SpriteFileHeader* h = nullptr;
        SpriteFileGetHeader(id, &h);
        out->memory.assign(static_cast<size_t>(h->sprDataSize), 0);
        std::vector<CoreSprite*> ptrs(static_cast<size_t>(count));
        int32_t size = 0;
        // The buffer is exactly as long as the header says the data is. A read that succeeds but
        // gives another size is refused too, since header and records then disagree.
        if (!SpriteFileBlockLoad(id, 0, count - 1, reinterpret_cast<CoreSprite*>(out->memory.data()),
                                 ptrs.data(), &size, static_cast<int32_t>(out->memory.size())) ||
            size != h->sprDataSize) {
            *why = "its sprites do not load in one block";
            ok = false;
        } else {
            out->sprites.assign(ptrs.begin(), ptrs.end());
            out->sizes.clear();
            for (int i = 0; i < count; ++i) out->sizes.push_back(static_cast<int32_t>(index[2 * i + 1]));
        }
    }
    // Reached on success and on failure once the file is open, so the id is released in both
    // cases. The header pointer is not used after this.
    SpriteFileClose(id);
    return ok;
}

// Walks the run codes line by line, a zero code ending each line. Code 0x80 is followed by one
// byte that is not a colour, a lower code by one colour for the whole run, and a higher one by as
// many colours as its low seven bits say. The bytes 05 2A 80 03 82 10 11 00 mark 2A, 10 and 11.
// Nothing bounds the walk, so the codes must be sound. Marks are added to used, so one array can
// collect many sprites.
void MarkColours(const CoreSprite* s, bool used[256]) {
    const uint8_t* p = s->baseAddr();
    for (int line = 0; line < s->height(); ++line)
        for (uint8_t code; (code = *p++) != 0;) {
            if (code == 0x80)
                ++p;
            else if (code < 0x80)
                used[*p++] = true;
            else
                for (int n = code & 0x7F; n > 0; --n) used[*p++] = true;
        }
}

namespace {

// Sums the sizes from one record to another, both included. A range past the end of the file is
// cut short there.
int64_t RecordBytes(const LoadedSprites& s, int from, int to) {
    int64_t n = 0;
    for (int i = from; i <= to && i < static_cast<int>(s.sizes.size()); ++i) n += s.sizes[i];
    return n;
}

// Pointer tables as the port keeps them: one 8-byte pointer per image.
constexpr int64_t kPointer = 8;

// Rounds down, 19 to 16. The caller adds 16 first, so the result still lies beyond the bytes
// already counted.
int64_t Align4(int64_t v) { return v & ~int64_t{3}; }

}  // namespace

// Adds up the memory of each start-up set, with a line for each. A file that does not load goes
// into missing and adds nothing, so the total is then too low.
Budget SpriteMemoryBudget(const DataFolder& data) {
    Budget b;
    auto add = [&](const std::string& what, int64_t bytes) {
        b.used += bytes;
        b.lines.push_back(what + ": " + std::to_string(bytes));
    };
    auto load = [&](const char* name, LoadedSprites* s) {
        std::string why;
        if (LoadSpriteFile(data.PathOf(name), s, &why)) return true;
        b.missing.push_back(name);
        return false;
    };
    add("engine arena", 262144);
    // Counted from constants, without opening the file: 14 pointers and 14 fixed-size records.
    add("BRDTILES.SPR cache", 14 * kPointer + 14 * kBoardTileRecord);
    LoadedSprites s;
    if (load("IFACEPC.SPR", &s))
        add("IFACEPC.SPR", kPointer * static_cast<int64_t>(s.sprites.size()) +
                               RecordBytes(s, 0, static_cast<int>(s.sprites.size()) - 1));
    if (load("RACK.SPR", &s)) add("RACK.SPR", kPointer * 27 + RecordBytes(s, 0, 26));
    if (load("CURTILES.SPR", &s)) {
        // Counts 8 index bytes for each sprite plus 16, then pointers and data for records 1242 to
        // 1275 only, 34 in all.
        int64_t at = 8 * static_cast<int64_t>(s.sprites.size()) + 16;
        at += kPointer * 34 + RecordBytes(s, 1242, 1275);
        // Each of the four work pieces starts 16 bytes on, rounded down to a multiple of 4: from
        // 101 the next starts at 116.
        for (int64_t piece : {2304, 2304, 2304, 32784}) at = Align4(at + 16) + piece;
        add("CURTILES.SPR", at);
    }
    if (load("HILITE.SPR", &s)) {
        // Besides all its records, this set needs one buffer for its largest width and height,
        // which may come from different sprites: 40 by 30 and 20 by 50 need 40 * 50 = 2000 bytes.
        int maxW = 0, maxH = 0;
        for (const CoreSprite* p : s.sprites) {
            maxW = std::max<int>(maxW, p->width());
            maxH = std::max<int>(maxH, p->height());
        }
        add("HILITE.SPR", kPointer * static_cast<int64_t>(s.sprites.size()) +
                              RecordBytes(s, 0, static_cast<int>(s.sprites.size()) - 1) + maxW * maxH);
    }
    if (load("MENUFONT.SPR", &s)) add("MENUFONT.SPR", kPointer * 186 + RecordBytes(s, 0, 185));
    // For this set and the next, only the index and a fixed work area count, not the sprite data.
    if (load("NOVA.SPR", &s)) add("NOVA.SPR", 8 * static_cast<int64_t>(s.sprites.size()) + 41000);
    if (load("FLASH.SPR", &s)) add("FLASH.SPR", 8 * static_cast<int64_t>(s.sprites.size()) + 7 * 8096);
    return b;
}

// Checks the finished data folder and reports through out.Fail, then goes on, so one run can show
// problems in several files.
void BuildVerify(DataFolder& out) {
    // Sprite files: load through the core, count, and keep the palette's
    // reserved entries out of every picture but the flash.
    struct Expect {
        const char* name;
        int count;
        // Allows kFlashRed and kFlashBlue. The transparent and text cursor entries stay barred for
        // every file in the list.
        bool mayFlash;
    };
    const Expect files[] = {{"RACK.SPR", 27, false},
                            {"NOVA.SPR", 1890, false},
                            {"CURTILES.SPR", 1726, false},
                            {"HILITE.SPR", 225, false},
                            {"FLASH.SPR", 2250, true}};
    for (const Expect& e : files) {
        LoadedSprites s;
        std::string why;
        if (!LoadSpriteFile(out.PathOf(e.name), &s, &why)) {
            out.Fail(std::string(e.name) + ": " + why);
            continue;
        }
        // The game reads a kept-open file's index into its 307,200-byte
        // scratch area.
        if (8 * static_cast<int64_t>(s.sprites.size()) > kPcxFileHolderSize)
            out.Fail(std::string(e.name) + ": its index does not fit the scratch area");
        // Collected over the whole file, so a reserved colour is reported once and not for each
        // sprite.
        bool used[256] = {};
        for (const CoreSprite* sp : s.sprites) MarkColours(sp, used);
        if (used[kTransparent] || used[kTextCursor] ||
            (!e.mayFlash && (used[kFlashRed] || used[kFlashBlue])))
            out.Fail(std::string(e.name) + ": uses a palette entry reserved for other art");
        if (static_cast<int>(s.sprites.size()) != e.count)
            out.Fail(std::string(e.name) + ": " + std::to_string(s.sprites.size()) +
                     " sprites where the game numbers " + std::to_string(e.count));
    }
    // The flat tile file: every record a sound sprite inside the screen.
    std::vector<uint8_t> tiles;
    // The exact size test also keeps every record address in the loop below inside the vector.
    if (!ReadBytes(out.PathOf("BRDTILES.SPR"), &tiles) ||
        tiles.size() != static_cast<size_t>(kBoardTileRecords) * kBoardTileRecord) {
        out.Fail("BRDTILES.SPR: missing or not 24,300 records of 1152 bytes");
    } else {
        for (int r = 0; r < kBoardTileRecords; ++r) {
            const CoreSprite* t = reinterpret_cast<const CoreSprite*>(
                &tiles[static_cast<size_t>(r) * kBoardTileRecord]);
            bool used[256] = {};
            // Checked before the colours are marked, because MarkColours follows the codes without
            // a limit.
            const bool sound = t->dataSize() <= kBoardTileCodes && SpriteCheckCodes(t);
            if (sound) MarkColours(t, used);
            if (used[kTransparent] || used[kFlashRed] || used[kFlashBlue] || used[kTextCursor] ||
                !sound || t->x() < 0 || t->y() < 0 || t->x() + t->width() > 640 ||
                t->y() + t->height() > 480) {
                out.Fail("BRDTILES.SPR: record " + std::to_string(r) +
                         " is not a sound on-screen sprite");
                // One bad record is enough; a systematic error would otherwise give thousands of
                // messages.
                break;
            }
        }
    }
    // GRID.TXT as the game parses it.
    std::vector<uint8_t> gridBytes;
    Grid parsed;
    if (!ReadBytes(out.PathOf("GRID.TXT"), &gridBytes) ||
        !ParseGridText(std::string(gridBytes.begin(), gridBytes.end()), &parsed)) {
        out.Fail("GRID.TXT: does not parse to sixteen records");
    } else {
        // Projects the centre of each of the 225 squares to the screen and looks the pixel up in
        // the parsed grid, which ties the text file to the camera that drew the board. If
        // GridSquare finds nothing, the || stops before gx and gy are read.
        for (int by = 0; by < 15; ++by)
            for (int bx = 0; bx < 15; ++bx) {
                const ScreenPoint c = BoardCamera().Project(SquareCentre(bx, by));
                int gx, gy;
                if (!GridSquare(parsed, static_cast<int>(c.x), static_cast<int>(c.y), &gx, &gy) ||
                    gx != bx || gy != by)
                    out.Fail("GRID.TXT: the centre of square " + std::to_string(bx) + "," +
                             std::to_string(by) + " maps elsewhere");
            }
    }
    // Pictures through the game's PCX reader: the palette must be the master.
    std::vector<uint8_t> holder(kPcxFileHolderSize);
    std::vector<uint8_t> pixels(640 * 480);
    Port port{};
    port.width = 640;
    port.height = 480;
    port.RowBytes = 640;
    port.BaseAddr = pixels.data();
    const auto& pal = MasterPalette();
    for (int i = 0; i < kBoardPictures; ++i) {
        const std::string path = out.PathOf(BoardPictureName(i));
        std::vector<uint8_t> bytes;
        // pcxload is given the holder without its length, so the file size has to be tested before
        // the call.
        if (!ReadBytes(path, &bytes) || bytes.size() > holder.size()) {
            out.Fail(std::string(BoardPictureName(i)) + ": missing or larger than the game's buffer");
            continue;
        }
        // Fills both pixels and the global gamepalette, which the two checks below read, so they
        // must come before the next picture is loaded.
        pcxload(path.c_str(), &port, holder.data());
        for (int e = 0; e < 256; ++e)
            if (gamepalette.colors[e].red != static_cast<uint8_t>(pal[e].r) ||
                gamepalette.colors[e].green != static_cast<uint8_t>(pal[e].g) ||
                gamepalette.colors[e].blue != static_cast<uint8_t>(pal[e].b)) {
                out.Fail(std::string(BoardPictureName(i)) + ": palette entry " + std::to_string(e) +
                         " is not the master palette's");
                // Stops at the first wrong entry, so a wholly different palette gives one message.
                break;
            }
        for (uint8_t p : pixels)
            if (p == kTransparent || p == kFlashRed || p == kFlashBlue || p == kTextCursor) {
                out.Fail(std::string(BoardPictureName(i)) + ": uses a reserved palette entry");
                break;
            }
    }
    // Sprite memory.
    const Budget b = SpriteMemoryBudget(out);
    const int64_t total = 1413120;
    out.Note("sprite memory: " + std::to_string(b.used) + " of " + std::to_string(total) +
             " bytes used by the start-up sets, " + std::to_string(total - b.used) +
             " left for fonts and dialogs");
    for (const std::string& m : b.missing)
        out.Note("sprite memory: " + m + " not built yet, not counted");
    if (b.used > total) out.Fail("sprite memory: the start-up sets do not fit");
}

}  // namespace assets
