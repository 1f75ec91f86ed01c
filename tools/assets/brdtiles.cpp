// BRDTILES.SPR: a wood and a stone picture of every tile on every square,
// plain and as a blank standing for the letter, in fixed 1152-byte records.
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "assets.h"
#include "camera.h"
#include "modules.h"
#include "tileset.h"

namespace assets {

// Composes a picture from samples taken beforehand, so BuildBoardTiles can sample a square once
// per material and reuse the result for its tile sets, plain and blank. Sets from 26 up have no
// face art.
IndexImage BoardTileImage(const TileSamples& samples, int boardX, int tileSet, bool asBlank,
                          Material material) {
    const FaceArt* art = tileSet < 26 ? &TileFace(tileSet, asBlank) : nullptr;
    IndexImage img = Quantize(ComposeTile(samples, art, TileInks(material, asBlank)));
    const Grid& grid = BoardGrid();
    // The test is made in screen pixels, hence the image's own offset. It cuts sideways only, so
    // tiles in adjoining columns share no pixel while a tile may still rise above its square. Crop
    // follows because the cut can empty outer columns.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (!InColumnStrip(grid, boardX, img.x + x, img.y + y)) img.at(x, y) = kTransparent;
    return Crop(img);
}

IndexImage BoardTile(int boardX, int boardY, Material material, int tileSet, bool asBlank) {
    const int stone = material == Material::Stone ? 1 : 0;
    // This number has to match the one BuildBoardTiles passes for the same tile: square (3, 2) is
    // 33, giving 66 for wood and 67 for stone in both places.
    const TileSamples samples = SampleTile(BoardCamera(), BoardTilePose(boardX, boardY), material,
                                           static_cast<uint32_t>((boardY * 15 + boardX) * 2 + stone), 4,
                                           1.0f);
    return BoardTileImage(samples, boardX, tileSet, asBlank, material);
}

void BuildBoardTiles(DataFolder& out) {
    // The results are ignored here: both faces of the 26 letters are requested once on this thread
    // before the workers ask for them.
    for (int s = 0; s < 26; ++s) {
        TileFace(s, false);
        TileFace(s, true);
    }
    std::vector<uint8_t> file(static_cast<size_t>(kBoardTileRecords) * kBoardTileRecord, 0);
    std::atomic<int> nextSquare{0};
    std::atomic<int> broken{0};
    std::atomic<int> largest{0};
    std::vector<std::string> problems(225);
    auto work = [&] {
        // The atomic counter gives a square to one thread, so problems[sq] has a single writer and
        // needs no lock.
        for (int sq; (sq = nextSquare++) < 225;) {
            const int bx = sq % 15, by = sq / 15;
            for (int stone = 0; stone < 2; ++stone) {
                const Material m = stone ? Material::Stone : Material::Wood;
                const TileSamples samples = SampleTile(BoardCamera(), BoardTilePose(bx, by), m,
                                                       static_cast<uint32_t>(sq * 2 + stone), 4, 1.0f);
                for (int blank = 0; blank < 2; ++blank)
                    for (int set = 0; set < kTileSets; ++set) {
                        const IndexImage img = BoardTileImage(samples, bx, set, blank != 0, m);
                        const int rec = BoardTileRecord(set, bx, by, stone != 0, blank != 0);
                        uint8_t* at = &file[static_cast<size_t>(rec) * kBoardTileRecord];
                        const int codes = CodeBytes(img);
                        int seen = largest.load();
                        // A failed exchange reloads seen: with codes 900 and seen 850, if another
                        // thread has stored 950, the loop ends and 950 stays.
                        while (codes > seen && !largest.compare_exchange_weak(seen, codes)) {
                        }
                        if (!OnScreen(img) || !FlatRecord(img, at, kBoardTileRecord)) {
                            ++broken;
                            problems[sq] = "BRDTILES.SPR: record " + std::to_string(rec) +
                                           (OnScreen(img)
                                                ? " needs " + std::to_string(codes) + " bytes of codes"
                                                : " lies outside the screen");
                        }
                    }
            }
        }
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0 when the count is unknown; one worker still runs.
    const unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(work);
    // The messages and the maximum are final only after the joins.
    for (std::thread& t : threads) t.join();
    for (const std::string& p : problems)
        if (!p.empty()) out.Fail(p);
    out.Note("BRDTILES.SPR: largest record holds " + std::to_string(largest.load()) + " of " +
             std::to_string(kBoardTileCodes) + " bytes of codes");
    out.Write("BRDTILES.SPR", file);
}

}  // namespace assets
