// GRID.TXT and the data folder's marker.
#include "assets.h"
#include "camera.h"
#include "image.h"
#include "modules.h"

namespace assets {

void BuildMarker(DataFolder& out) {
    // Never read by the game: its presence marks the data folder. It holds
    // the master palette, which is what its name promises.
    out.WriteTop("lxd.pal", PaletteBytes());
}

void BuildGridFile(DataFolder& out) {
    const Grid& g = BoardGrid();
    // What the game's reader needs: strictly rising horizontal
    // lines, vertical lines ordered left to right at both ends, the bottom
    // ends outermost, nonzero cell guesses, every number in three digits.
    for (int i = 0; i < 15; ++i) {
        if (g.h[i + 1].y <= g.h[i].y) out.Fail("GRID.TXT: horizontal lines not rising");
        if (g.vTop[i + 1].x <= g.vTop[i].x || g.vBottom[i + 1].x <= g.vBottom[i].x)
            out.Fail("GRID.TXT: vertical lines out of order");
    }
    if (g.vBottom[0].x > g.vTop[0].x || g.vBottom[15].x < g.vTop[15].x)
        out.Fail("GRID.TXT: the bottom ends are not the outermost");
    if (g.approxWidth < 1 || g.approxHeight < 1) out.Fail("GRID.TXT: cells too small");
    for (int i = 0; i < 16; ++i)
        for (int v : {g.h[i].x, g.h[i].y, g.vTop[i].x, g.vTop[i].y, g.vBottom[i].x, g.vBottom[i].y})
            if (v < 0 || v > 999) out.Fail("GRID.TXT: a coordinate does not fit three digits");
    const std::string text = GridText(g);
    int capitals = 0;
    for (char c : text) capitals += c == 'G';
    if (capitals != 16) out.Fail("GRID.TXT: the text must hold exactly 16 capital G");
    out.Write("GRID.TXT", text);
    out.Note("GRID.TXT: board " + std::to_string(g.left) + "," + std::to_string(g.top) + " to " +
             std::to_string(g.right) + "," + std::to_string(g.bottom));
}

}  // namespace assets
