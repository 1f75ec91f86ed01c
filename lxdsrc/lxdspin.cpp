/*
 * Animates a border of 100 small tiles along the left, top and right edges of the screen, and the
 * burst that plays over a rack slot. A border tile's start field is its state: 30 is a tile still
 * left, 37 a cleared place, 44 a burst under way. DrawSpinTiles moves the whole border on by one
 * step per call and leaves flags in gLexidome telling whether something spun or burst. A border
 * burst that ends can hand over to StartRackNova, and DrawRackNova then plays the loaded frames,
 * one per call.
 */
#include "lxdsrc/lxdspin.h"

#include "core/coreprot.h"
#include "core/corevars.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

// Tiles 0 to 29 run down the left edge, 30 to 69 along the top and 70 to 99 down the right.
SpinTile gLxdSpinTiles[100];

namespace {

bool CurrentIsComputer() {
    int32_t c = gLexidome.currentPlayer;
    return c >= 0 && c < 4 && gLexidome.players[c].isComputer;
}

// Leaves lastFrame and the rack burst link alone, so the next draw still compares with what was
// last drawn and a waiting link survives the change of state.
void Set(SpinTile& t, int16_t frame, int16_t start, int16_t end, int16_t speed, int16_t aSpeed) {
    t.frame = frame;
    t.start = start;
    t.end = end;
    t.speed = speed;
    t.aSpeed = aSpeed;
}

CoreSprite* Face(int32_t i) {
    const LexidomeGlobals& g = gLexidome;
    if (!g.iFaceSprites || i < 0 || i >= g.numIFaceSprites) return nullptr;
    return g.iFaceSprites[i];
}

void StepGroup(int32_t first, int32_t count, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    for (int32_t i = first; i < first + count; ++i, x += dx, y += dy) {
        SpinTile& t = gLxdSpinTiles[i];
        const int16_t f = t.frame;
        int16_t value;
        if (t.start == 44) {
            gLexidome.spinTileNovaing = 1;
            if (--t.speed <= 0) {
                if (t.frame != t.end) {
                    t.frame = static_cast<int16_t>(f + 1);
                    t.speed = t.aSpeed;
                } else {
                    // The burst has shown its last frame: the place becomes a cleared one, and the
                    // rack burst tied to it starts now. The link is then reset to -1 so that it
                    // fires once.
                    Set(t, 37, 37, 43, 7, 7);
                    if (t.rackNovaTileSet != -1) {
                        StartRackNova(t.rackNovaTileSet, t.rackNovaRackPos);
                        t.rackNovaTileSet = t.rackNovaRackPos = -1;
                    }
                }
            }
            value = f;
        } else if (t.aSpeed == 7 && t.frame == t.start + 1) {
            // At rest: a tile slowed down to aSpeed 7 stops one frame past its start and is not
            // stepped again.
            value = f;
        } else {
            gLexidome.spinTileSpinning = 1;
            // speed counts down the calls until the next frame and aSpeed is its reload value, so
            // a larger aSpeed means a slower tile. It grows by one whenever spinTileSlowRate
            // reaches 0: a tile begun at 3 with a rate of 40 gets to 7 after 160 calls.
            if (gLexidome.spinTileSlowRate == 0 && t.aSpeed < 7) ++t.aSpeed;
            if (--t.speed <= 0) {
                t.frame = static_cast<int16_t>(f + 1 > t.end ? t.start : f + 1);
                t.speed = t.aSpeed == 7 ? 6 : t.aSpeed;
            }
            value = t.frame;
        }
        // A spinning tile compares its new frame but draws f, the one before the step. Going from
        // 30 to 31 draws face 30 and records 31; if the tile then rests at 31, nothing differs and
        // face 30 stays on screen.
        if (value != t.lastFrame) {
            if (CoreSprite* s = Face(f)) {
                Rect r = {static_cast<int16_t>(x + 1), static_cast<int16_t>(y),
                          static_cast<int16_t>(x + s->width() - 1),
                          static_cast<int16_t>(y + s->height())};
                Blit(&pristine, &work, &r, &r);
                SpriteDrawXY(&work, s, x, y);
            }
            t.lastFrame = value;
        }
    }
}

}  // namespace

void SetUpSpinTiles() {
    SetCoreRect(&gLexidome.spinTileRects[0], 4, 5, 20, 455);
    SetCoreRect(&gLexidome.spinTileRects[1], 19, 5, 621, 21);
    SetCoreRect(&gLexidome.spinTileRects[2], 621, 5, 637, 455);
}

// Makes all 100 places tiles that are left, whatever they were before; ResetSpinTiles keeps the
// cleared ones. A lastFrame of -1 matches no frame and so forces a draw on the next step.
void InitSpinTiles(int32_t how) {
    gLexidome.spinTileSlowRate = 40;
    for (int32_t i = 0; i < 100; ++i) {
        SpinTile& t = gLxdSpinTiles[i];
        t.start = 30;
        t.end = 36;
        t.rackNovaTileSet = t.rackNovaRackPos = -1;
        switch (how) {
            case 1:
                // The frames are staggered along the border, rising on the left edge and falling
                // on the rest: tile 4 starts at 34, tile 34 at 32.
                t.frame = static_cast<int16_t>(i < 30 ? 30 + i % 6 : 36 - i % 6);
                t.lastFrame = -1;
                t.speed = t.aSpeed = 3;
                break;
            case 2:
                t.frame = static_cast<int16_t>(30 + GetCoreRandom(32767) % 6);
                t.aSpeed = static_cast<int16_t>(6 - GetCoreRandom(32767) % 6);
                t.speed = 3;
                t.lastFrame = -1;
                break;
            case 3:
                // With lastFrame equal to frame nothing is drawn at first; the seventh step moves
                // to 31, draws face 30 and leaves the tile at rest.
                t.frame = t.lastFrame = 30;
                t.speed = t.aSpeed = 7;
                break;
            default:
                t.frame = 30;
                t.lastFrame = -1;
                t.speed = t.aSpeed = 3;
                break;
        }
    }
}

void ResetSpinTiles(int32_t how) {
    // On a computer's turn the tiles slow down sooner: from aSpeed 3 to 7 in 60 steps instead of
    // 160.
    gLexidome.spinTileSlowRate = CurrentIsComputer() ? 15 : 40;
    gLexidome.spinTileSpinning = 1;
    for (int32_t i = 0; i < 100; ++i) {
        SpinTile& t = gLxdSpinTiles[i];
        // A burst under way is left to finish, since its last step may still have to start a rack
        // burst.
        if (t.start == 44) continue;
        switch (how) {
            case 1:
                t.frame = static_cast<int16_t>(i < 30 ? t.start + i % 6 : t.end - i % 6);
                t.lastFrame = -1;
                t.speed = t.aSpeed = 3;
                break;
            case 2:
                t.frame = static_cast<int16_t>(t.start + GetCoreRandom(32767) % 6);
                t.lastFrame = -1;
                t.speed = 3;
                t.aSpeed = static_cast<int16_t>(6 - GetCoreRandom(32767) % 6);
                break;
            case 3:
                t.frame = t.lastFrame = t.start;
                t.speed = t.aSpeed = 7;
                break;
            default:
                t.frame = t.start;
                t.lastFrame = -1;
                t.speed = t.aSpeed = 3;
                break;
        }
    }
}

void RandomizeSpinTiles() {
    for (int32_t i = 0; i < 100; ++i) {
        int32_t r = GetCoreRandom(100);
        if (r < 0) r = 0;
        if (r > 99) r = 99;
        if (r == i) continue;
        // Whole records are swapped, so the number of tiles left stays the same and a rack burst
        // link travels with its tile.
        SpinTile t = gLxdSpinTiles[i];
        gLxdSpinTiles[i] = gLxdSpinTiles[r];
        gLxdSpinTiles[r] = t;
    }
}

int32_t CountSpinTiles() {
    int32_t n = 0;
    for (const SpinTile& t : gLxdSpinTiles) n += t.start == 30;
    return n;
}

void CorrectSpinTiles() {
    int32_t have = CountSpinTiles(), want = gLexidome.numTilesLeft;
    // Each call changes one tile, so have can be counted along without a recount. If no tile
    // qualifies the calls do nothing and the loops still end.
    for (; have > want; --have) ClearSpinTile(-1);
    for (; have < want; ++have) AwakenSpinTile();
}

void CheckSpinTiles() { (void)CountSpinTiles(); }

int32_t FindASpinTile() {
    // Random tries come first; the scan after them guarantees a result while one tile is left,
    // even if all 30 tries miss.
    for (int32_t k = 0; k < 30; ++k) {
        int32_t r = GetCoreRandom(100);
        if (r >= 0 && r < 100 && gLxdSpinTiles[r].start == 30) return r;
    }
    for (int32_t i = 0; i < 100; ++i)
        if (gLxdSpinTiles[i].start == 30) return i;
    return -1;
}

// An index from 0 to 99 clears that very tile, with a burst if tileNovas is on. An index of -1
// clears a random tile that is left, without a burst, and other values do nothing.
void ClearSpinTile(int32_t spinTile) {
    if (spinTile >= 0 && spinTile < 100) {
        SpinTile& t = gLxdSpinTiles[spinTile];
        if (!gGameOptions.tileNovas) {
            Set(t, 37, 37, 43, 7, 7);
        } else {
            Set(t, 44, 44, 53, 1, 1);
            gLexidome.spinTileNovaing = 1;
        }
        return;
    }
    if (spinTile != -1) return;
    int32_t i = FindASpinTile();
    if (i >= 0) Set(gLxdSpinTiles[i], 37, 37, 43, 1, 1);
}

void AwakenSpinTile() {
    auto out = [](int32_t i) { return gLxdSpinTiles[i].start == 37 || gLxdSpinTiles[i].start == 44; };
    int32_t found = -1;
    for (int32_t k = 0; k < 10 && found < 0; ++k) {
        int32_t r = GetCoreRandom(100);
        if (r >= 0 && r < 100 && out(r)) found = r;
    }
    for (int32_t i = 0; i < 100 && found < 0; ++i)
        if (out(i)) found = i;
    if (found < 0) return;
    Set(gLxdSpinTiles[found], 30, 30, 36, 3, 3);
}

// spinTile is written only when the result is 1. The left edge is tested first and so wins where
// it overlaps the top one.
int32_t GetLxdSpinTilePos(Ppoint pt, int32_t* spinTile) {
    // The strips reach slightly past the last full tile: y 454 on the left gives 450 / 15 = 30,
    // which is held to 29.
    auto clamp = [](int32_t q, int32_t hi) { return q < 1 ? 0 : (q > hi ? hi : q); };
    const Rect* r = gLexidome.spinTileRects;
    if (PointInRect(&pt, &r[0])) {
        *spinTile = clamp((pt.y - 4) / 15, 29);
        return 1;
    }
    if (PointInRect(&pt, &r[1])) {
        *spinTile = 30 + clamp((pt.x - 19) / 15, 39);
        return 1;
    }
    if (PointInRect(&pt, &r[2])) {
        *spinTile = 70 + clamp((pt.y - 4) / 15, 29);
        return 1;
    }
    return 0;
}

void DrawSpinTiles(int32_t show) {
    LexidomeGlobals& g = gLexidome;
    // The rate is lowered before the groups run and reloaded after them, so all 100 tiles see the
    // same 0 and slow down in the same call.
    g.spinTileSlowRate -= 1;
    g.spinTileSpinning = 0;
    g.spinTileNovaing = 0;
    StepGroup(0, 30, 3, 4, 0, 15);
    StepGroup(30, 40, 19, 4, 15, 0);
    StepGroup(70, 30, 620, 4, 0, 15);
    if (g.spinTileSlowRate == 0) g.spinTileSlowRate = CurrentIsComputer() ? 15 : 40;
    if (show)
        for (const Rect& r : g.spinTileRects) BlitToDisplay(&work, &r, r.left, r.top);
}

// Tile state is untouched, so a resting tile does not reappear by itself; its lastFrame must first
// be set to -1 or its frame change.
void EraseSpinTiles(int32_t show) {
    for (const Rect& r : gLexidome.spinTileRects) {
        Blit(&pristine, &work, &r, &r);
        if (show) BlitToDisplay(&work, &r, r.left, r.top);
    }
}

void StartRackNova(int32_t tileSet, int32_t rackPos) {
    RackNovaInfo& n = gLexidome.rackNova;
    // The burst on screen uses the one shared frame area, so a new one has to wait instead of
    // loading over it.
    if (n.animating) {
        // A rack has seven slots, so no more than seven bursts can wait.
        if (n.numBackLog < 7) {
            n.backLogTileSet[n.numBackLog] = tileSet;
            n.backLogPos[n.numBackLog] = rackPos;
            ++n.numBackLog;
        }
        return;
    }
    if (GetRackNovas(tileSet, rackPos)) {
        n.frame = 0;
        n.animating = 1;
        n.speed = 1;
    }
}

int32_t GetRackNovas(int32_t tileSet, int32_t rackPos) {
    RackNovaInfo& n = gLexidome.rackNova;
    // The frames of the last burst loaded are reused; a tileSet of -1 marks the area as holding
    // none.
    if (n.tileSet == tileSet && n.rackPos == rackPos && tileSet != -1) return 1;
    if (!n.sprites || n.fileID <= 0 || tileSet < 0 || tileSet > 26 || rackPos < 0 || rackPos > 6) {
        n.tileSet = -1;
        return 0;
    }
    // Each rack position has 27 sets of 10 frames: position 2 with set 5 starts at 540 + 50 = 590
    // and ends at 599.
    int32_t first = rackPos * 270 + tileSet * 10, size = 0;
    // Ten pointers, then the frames, in the burst's area.
    uint8_t* frames = reinterpret_cast<uint8_t*>(n.sprites) + 10 * sizeof(CoreSprite*);
    int32_t ok = SpriteFileLoadSprites(n.fileID, first, first + 9, reinterpret_cast<CoreSprite*>(frames),
                                       n.sprites, &size,
                                       kLxdRackNovaSize - 10 * int32_t(sizeof(CoreSprite*)));
    if (ok) {
        n.tileSet = tileSet;
        n.rackPos = rackPos;
    } else {
        // A failed load may have overwritten part of the area, so it must not count as a match
        // later.
        n.tileSet = -1;
    }
    return ok;
}

void DrawRackNova() {
    RackNovaInfo& n = gLexidome.rackNova;
    if (!n.animating) return;
    if (--n.speed > 0) return;
    n.speed = 1;
    // Frames 0 to 9 are the burst, 10 puts the rack tile itself in its place, and 11 takes up a
    // waiting burst or stops.
    if (n.frame <= 9) {
        if (n.frame == 0) LxdSound(kSoundNewLetter);
        if (CoreSprite* s = n.sprites ? n.sprites[n.frame] : nullptr) {
            SpriteBlit(&work, s);
            Rect r = {s->x(), s->y(), static_cast<int16_t>(s->x() + s->width()),
                      static_cast<int16_t>(s->y() + s->height())};
            BlitToDisplay(&work, &r, r.left, r.top);
        }
        ++n.frame;
    } else if (n.frame == 10) {
        n.frame = 11;
        DrawRackTile(n.tileSet, n.rackPos);
        const Rect& r = gLexidome.rackPositions[n.rackPos];
        BlitToDisplay(&work, &r, r.left, r.top);
    } else {
        // The burst that arrived last plays first; a taken burst leaves the list.
        if (n.numBackLog > 0) {
            --n.numBackLog;
            if (GetRackNovas(n.backLogTileSet[n.numBackLog], n.backLogPos[n.numBackLog])) {
                n.frame = 0;
                return;
            }
            // If a waiting burst cannot be loaded, the rest of the list is dropped too and the
            // animation ends.
            n.numBackLog = 0;
        }
        n.animating = 0;
    }
}
