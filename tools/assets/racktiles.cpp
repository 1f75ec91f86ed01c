// RACK.SPR (the 27 rack tiles) and NOVA.SPR (the burst a drawn tile arrives
// with in its rack slot).
#include <algorithm>
#include <cmath>
#include <string>

#include "assets.h"
#include "modules.h"
#include "tileset.h"

namespace assets {

TilePose RackTilePose() {
    // On the ray through the middle slot's centre, sized so the tile fills
    // 38 of the slot's 40 pixels across.
    static const TilePose pose = [] {
        const Camera& cam = BoardCamera();
        Vec3 o, d;
        cam.Ray(RackSlotLeft(3) + kRackSlotWidth / 2.0, kRackTop + kRackSlotHeight / 2.0 + 1, &o, &d);
        const Vec3 c = o + d * 18.0;
        const double across = cam.Project(c + Vec3{0.5, 0, 0}).x - cam.Project(c - Vec3{0.5, 0, 0}).x;
        const double half = 19.0 / across;
        return TilePose{c,
                        half,
                        half * kTileThickness / (2 * kHeldTileHalf) * 1.1,
                        half,
                        half * kTileRadius / kHeldTileHalf,
                        0.62};
    }();
    return pose;
}

ColourImage PrintedTile(const TilePose& pose, Material material, int tileSet, bool asBlank,
                        uint32_t seed, float grain) {
    const TileSamples s = SampleTile(BoardCamera(), pose, material, seed, 4, grain);
    const FaceArt* art = tileSet < 26 ? &TileFace(tileSet, asBlank) : nullptr;
    return ComposeTile(s, art, TileInks(material, asBlank));
}

namespace {

// A picture moved onto the slot box of slot 3 (40 by 40 at the slot).
IndexImage InSlotBox(const IndexImage& tile) {
    IndexImage box(kRackSlotWidth, kRackSlotHeight);
    box.x = RackSlotLeft(3);
    box.y = kRackTop;
    Paste(&box, tile);
    return box;
}

ColourImage InSlotBox(const ColourImage& tile) {
    ColourImage box(kRackSlotWidth, kRackSlotHeight);
    box.x = RackSlotLeft(3);
    box.y = kRackTop;
    for (int y = 0; y < tile.height; ++y)
        for (int x = 0; x < tile.width; ++x) {
            const int bx = tile.x - box.x + x, by = tile.y - box.y + y;
            if (bx < 0 || by < 0 || bx >= box.width || by >= box.height) continue;
            box.colour[box.Index(bx, by)] = tile.colour[tile.Index(x, y)];
            box.cover[box.Index(bx, by)] = tile.cover[tile.Index(x, y)];
        }
    return box;
}

}  // namespace

void BuildRackTiles(DataFolder& out) {
    std::vector<IndexImage> tiles;
    for (int s = 0; s < kTileSets; ++s) {
        const ColourImage c = PrintedTile(RackTilePose(), Material::Wood, s, false, 900 + s, 1.0f);
        const IndexImage whole = Quantize(c);
        if (Crop(whole).width > kRackSlotWidth || Crop(whole).height > kRackSlotHeight)
            out.Fail("RACK.SPR: tile " + std::to_string(s) + " does not fit its slot");
        tiles.push_back(InSlotBox(whole));
    }
    // Every slot must lie inside the screen: rack tiles are drawn unclipped.
    if (kRackTop + kRackSlotHeight > 480 || RackSlotLeft(6) + kRackSlotWidth > 640)
        out.Fail("RACK.SPR: the rack reaches outside the screen");
    out.Write("RACK.SPR", SpriteFileBytes(tiles));
}

void BuildNovas(DataFolder& out) {
    // Frame f of the burst: the tile glowing white-hot and cooling into the
    // rack tile, a bright ring running out over it. Every frame covers
    // exactly the rack tile's pixels, so each hides the one before and the
    // rack tile drawn after the last hides them all.
    std::vector<IndexImage> frames;
    frames.reserve(7 * 270);
    std::vector<IndexImage> bySet[kTileSets];
    for (int s = 0; s < kTileSets; ++s) {
        const ColourImage printed = InSlotBox(
            PrintedTile(RackTilePose(), Material::Wood, s, false, 900 + s, 1.0f));
        const ColourImage plain = InSlotBox(
            PrintedTile(RackTilePose(), Material::Wood, 26, false, 900 + s, 1.0f));
        const IndexImage mask = Quantize(printed);
        for (int f = 0; f < 10; ++f) {
            const float t = f / 9.0f;
            IndexImage img(mask.width, mask.height);
            img.x = mask.x;
            img.y = mask.y;
            const float ring = 0.1f + 0.9f * t;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    if (mask.at(x, y) == kTransparent) continue;
                    const size_t i = printed.Index(x, y);
                    Rgb c = Mix(plain.colour[i], printed.colour[i], std::pow(t, 0.6f));
                    c = Mix(c, Rgb{255, 248, 214}, 0.92f * std::pow(1 - t, 1.4f));
                    const float dx = (x - img.width / 2.0f) / (img.width / 2.0f);
                    const float dy = (y - img.height / 2.0f) / (img.height / 2.0f);
                    const float r = std::sqrt(dx * dx + dy * dy) / 1.2f;
                    if (f < 9 && std::fabs(r - ring) < 0.09f) c = Mix(c, Rgb{255, 255, 255}, 0.8f);
                    img.at(x, y) = Quantize(c);
                }
            bySet[s].push_back(img);
        }
    }
    int largestSet = 0;
    for (int slot = 0; slot < kRackSlots; ++slot)
        for (int s = 0; s < kTileSets; ++s) {
            int bytes = 10 * 8;  // the ten pointers the game keeps with them
            for (const IndexImage& f : bySet[s]) {
                IndexImage placed = f;
                placed.x = RackSlotLeft(slot);
                bytes += 24 + CodeBytes(placed);
                if (!OnScreen(placed)) out.Fail("NOVA.SPR: a frame lies outside the screen");
                frames.push_back(placed);
            }
            largestSet = std::max(largestSet, bytes);
        }
    if (largestSet > 41000)
        out.Fail("NOVA.SPR: ten frames take " + std::to_string(largestSet) +
                 " bytes, more than the 41,000 the game keeps for them");
    out.Note("NOVA.SPR: the largest ten frames take " + std::to_string(largestSet) + " of 41000 bytes");
    out.Write("NOVA.SPR", SpriteFileBytes(frames));
}

}  // namespace assets
