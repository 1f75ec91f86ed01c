/*
 * Plays the timed effects that follow a move: a palette flash with flash sprites over the played
 * tiles, a full sprite sequence, and the tiles blowing away. The effects share one cycle: wait in
 * NextTick, draw a frame into `work`, copy the covered box to the window, then take the frame off
 * `work` again. The window is therefore one frame behind `work`, and a last Show after the loop
 * wipes the final frame, also when Esc ended the effect. Sequences read from files live in the
 * shared scratch buffer, so just one can be loaded at a time. The sprite clip is narrowed for the
 * duration and put back on return.
 */
#include "lxdsrc/lxdeffect.h"

#include <algorithm>
#include <cstring>

#include "core/core.h"
#include "core/corespr.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

namespace {

// ---------------------------------------------------------------------------
// Lightning

enum class Component { kRed, kBlue };

uint8_t& Part(rgbquad& c, Component which) { return which == Component::kRed ? c.red : c.blue; }

// Sets up the single ramp state that both colours share, so starting one colour ends the ramp of
// the other. It works on a private copy of the game palette, and `rampTo` replaces just the chosen
// component of the entry.
void InitLightning(Component which, int32_t numSteps, int32_t whichEntry, int32_t rampTo) {
    LightningInfo& l = gLexidome.lightningData;
    const int32_t entry = std::clamp(whichEntry, 0, 255);
    for (int32_t i = 0; i < 256; ++i) {
        l.palette.colors[i].red = gamepalette.colors[i].red;
        l.palette.colors[i].green = gamepalette.colors[i].green;
        l.palette.colors[i].blue = gamepalette.colors[i].blue;
    }
    l.whichEntry = entry;
    l.numSteps = numSteps;
    l.rampCount = 0;
    l.entry = &l.palette.colors[entry];
    l.baseColors = *l.entry;
    l.rampTo = l.baseColors;
    Part(l.rampTo, which) = static_cast<uint8_t>(rampTo);
    const int32_t half = numSteps / 2;
    // Integer division truncates toward zero, so the ramp may stop short of `rampTo` but never
    // passes it: from 11 to 90 in 4 steps gives 79 / 2 = 39 and a peak of 89. Fewer than 2 steps
    // leave half at 0, where dividing would fail.
    l.delta = half != 0 ? (rampTo - Part(l.baseColors, which)) / half : 0;
}

void RampLightning(Component which) {
    LightningInfo& l = gLexidome.lightningData;
    // A null entry means no ramp is set up; HeldEntries::Restore leaves it so, and ramp calls then
    // do nothing until the next Init.
    if (!l.entry) return;
    const int32_t half = l.numSteps / 2;
    uint8_t& c = Part(*l.entry, which);
    // Up for the first half, down after it, then the exact base colour. With 4 steps from 10 to 90
    // (delta 40) the calls give 50, 90, 50, 10, and further calls keep writing 10. The last step
    // copies the base instead of subtracting, so no rounding or wrapped byte is left behind.
    if (l.rampCount < half)
        c = static_cast<uint8_t>(c + l.delta);
    else if (l.rampCount < l.numSteps - 1)
        c = static_cast<uint8_t>(c - l.delta);
    else
        *l.entry = l.baseColors;
    AlterPalette(&l.palette, static_cast<int16_t>(l.whichEntry), 1);
    l.rampCount += 1;
}

// The two entries the flash ramps, as the screen showed them before it;
// put back on every way out of the flash.
struct HeldEntries {
    tagPALETTEENTRY entries[2];
    HeldEntries() {
        entries[0] = LogicalPalette.palPalEntry[kLxdLightningRedEntry];
        entries[1] = LogicalPalette.palPalEntry[kLxdLightningBlueEntry];
    }
    // Writes both entries with one call starting at the red one, which relies on the blue entry
    // being the next index after red. It is no destructor, so the flash has to call it after its
    // loop.
    void Restore() const {
        CorePal& p = gLexidome.lightningData.palette;
        for (int32_t k = 0; k < 2; ++k) {
            rgbquad& c = p.colors[kLxdLightningRedEntry + k];
            c.red = entries[k].peRed;
            c.green = entries[k].peGreen;
            c.blue = entries[k].peBlue;
        }
        AlterPalette(&p, kLxdLightningRedEntry, 2);
        gLexidome.lightningData.entry = nullptr;
    }
};

// ---------------------------------------------------------------------------
// The effects' common parts

// A rectangle in game coordinates, kept wide so positions derived from the
// board never overflow; empty while right <= left.
struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    void Add(const Box& b) {
        // An empty box must not take part in the union: its default zeros would stretch the result
        // to the corner at (0, 0).
        if (b.Empty()) return;
        if (Empty()) {
            *this = b;
            return;
        }
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    }
    // Cut to the game area: what is copied or restored never leaves it.
    Rect OnScreen() const {
        const Rect& g = gLexidome.gameRect;
        Rect r;
        r.left = static_cast<int16_t>(std::clamp<int32_t>(left, g.left, g.right));
        r.top = static_cast<int16_t>(std::clamp<int32_t>(top, g.top, g.bottom));
        // The lower bound is the left edge already clamped, so a box wholly outside collapses to
        // zero width instead of turning inside out. In an area from 0 to 640, a box from 700 to
        // 740 becomes 640 to 640, and Show and Restore skip it.
        r.right = static_cast<int16_t>(std::clamp<int32_t>(right, r.left, g.right));
        r.bottom = static_cast<int16_t>(std::clamp<int32_t>(bottom, r.top, g.bottom));
        return r;
    }
};

Box SpriteBox(const CoreSprite* s, int32_t x, int32_t y) {
    return {x, y, x + s->width(), y + s->height()};
}

void Show(const Box& b) {
    const Rect r = b.OnScreen();
    if (r.right > r.left && r.bottom > r.top) BlitToDisplay(&work, &r, r.left, r.top);
}

// Puts the background back from `pristine`, which wipes everything that was drawn only into `work`
// inside the box, not just the effect's own frame.
void Restore(const Box& b) {
    const Rect r = b.OnScreen();
    if (r.right > r.left && r.bottom > r.top) Blit(&pristine, &work, &r, &r);
}

// While an effect draws, the sprite clip is the game area: frames placed
// from the board's squares never reach outside it.
class ClipToGameArea {
public:
    ClipToGameArea() : saved_(gSpriteBounds) { gSpriteBounds = gLexidome.gameRect; }
    ~ClipToGameArea() { gSpriteBounds = saved_; }
    // A copy would write the saved bounds back a second time when it dies, perhaps in the middle
    // of another effect.
    ClipToGameArea(const ClipToGameArea&) = delete;
    ClipToGameArea& operator=(const ClipToGameArea&) = delete;

private:
    Rect saved_;
};

// Pumps until the next game tick. False when Esc cut the effect short (the
// key is taken).
bool NextTick() {
    for (;;) {
        DoEventLoop();
        // Read after the event loop, so only an advance made by UpdateLxdTicks itself counts as
        // the next tick. Esc is tested before the tick, so it wins when both arrive together.
        const uint32_t before = gLexidome.lxdTicks;
        UpdateLxdTicks();
        if (gKeyPressed == 27) {
            gKeyPressed = 0;
            return false;
        }
        if (gLexidome.lxdTicks != before) return true;
    }
}

// Rounds up to a multiple of 8, so 20 becomes 24 and 24 stays.
int64_t Align8(int64_t n) { return (n + 7) & ~int64_t{7}; }

// One save area shared by all frames: the most pixels a frame writes.
int32_t SharedSaveArea(CoreSprite** frames, int32_t n) {
    int32_t most = 0;
    for (int32_t i = 0; i < n; ++i) most = std::max(most, LxdSpriteOpaquePixels(frames[i]));
    return most;
}

// Seven save areas of one tile's frame each, then one for the frames of the
// whole play. A tile frame that would overrun its area refuses the file.
int32_t BlowAwaySaveAreas(CoreSprite** frames, int32_t n) {
    // Checked first because the code below indexes the frames by fixed counts. A negative result
    // makes the loader give up the file.
    if (n < kLxdBlowAwayFrames) return -1;
    for (int32_t f = 0; f < kLxdBlowAwayTileFrames; ++f)
        if (LxdSpriteOpaquePixels(frames[f]) > kLxdBlowAwayTileSave) return -1;
    return 7 * kLxdBlowAwayTileSave +
           SharedSaveArea(frames + kLxdBlowAwayTileFrames, kLxdBlowAwayFrames - kLxdBlowAwayTileFrames);
}

}  // namespace

void InitBlueLightning(int32_t numSteps, int32_t whichEntry, int32_t rampTo) {
    InitLightning(Component::kBlue, numSteps, whichEntry, rampTo);
}

void InitRedLightning(int32_t numSteps, int32_t whichEntry, int32_t rampTo) {
    InitLightning(Component::kRed, numSteps, whichEntry, rampTo);
}

void RampBlueLightning() { RampLightning(Component::kBlue); }
void RampRedLightning() { RampLightning(Component::kRed); }

// Walks the packed lines to count the pixels a draw writes, which is what a save area must hold. A
// zero byte ends a line; 0x80 and its operand add nothing; a smaller code is a run of one colour;
// a larger one is followed by that many literal pixels. The bytes 05 20 80 0A 83 01 02 03 00 count
// 5 + 3 = 8.
int32_t LxdSpriteOpaquePixels(const CoreSprite* sprite) {
    const uint8_t* p = sprite->baseAddr();
    int32_t n = 0;
    for (int32_t line = 0; line < sprite->height(); ++line)
        for (uint8_t code = *p++; code != 0; code = *p++) {
            if (code == 0x80) {
                ++p;
            } else if (code < 0x80) {
                n += code;
                ++p;
            } else {
                n += code & 0x7F;
                p += code & 0x7F;
            }
        }
    return n;
}

// Returns 1 with `file` filled in, or 0 with it cleared and the sprite file closed. `opened` lets
// a caller tell a file that could not be opened from one that opened but was refused. The frames
// point into the scratch buffer, so they last only until that buffer is reused.
int32_t LxdLoadEffectFile(const char* name, int32_t minFrames,
                          int32_t (*saveAreaBytes)(CoreSprite** frames, int32_t n), LxdEffectFile* file,
                          int32_t* opened) {
    *file = {};
    if (opened) *opened = 0;
    int32_t sid = 0, count = 0;
    if (!OpenLxdSprFile(name, &sid, &count, 0)) return 0;
    if (opened) *opened = 1;
    // Index, pointers, frames and save areas one after the other in the
    // scratch buffer; a file that does not fit is not played at all.
    uint8_t* const area = gGeneralArea;
    const int64_t room = static_cast<int64_t>(kGeneralAreaSize);
    auto fail = [&] {
        SpriteFileClose(sid);
        return int32_t{0};
    };
    if (!area || count < std::max(minFrames, 1)) return fail();
    int32_t indexSize = 0;
    if (SpriteFileLoadIndex(sid, reinterpret_cast<uint32_t*>(area), &indexSize,
                            static_cast<int32_t>(room)) != 1)
        return fail();
    const int64_t pointersAt = Align8(indexSize);
    // Offsets are 64-bit so that a large frame count cannot wrap past the room check. With a
    // 20-byte index, 10 frames and 8-byte pointers, the pointers start at 24 and the frames at
    // 104.
    const int64_t framesAt = pointersAt + int64_t{count} * static_cast<int64_t>(sizeof(CoreSprite*));
    if (framesAt > room) return fail();
    CoreSprite** frames = reinterpret_cast<CoreSprite**>(area + pointersAt);
    int32_t frameBytes = 0;
    if (SpriteFileBlockLoad(sid, 0, count - 1, reinterpret_cast<CoreSprite*>(area + framesAt), frames,
                            &frameBytes, static_cast<int32_t>(room - framesAt)) != 1)
        return fail();
    const int64_t saveAt = framesAt + frameBytes;
    // Has to follow the block load, since the callback reads the pixel data of the loaded frames.
    const int32_t save = saveAreaBytes(frames, count);
    if (save < 0 || saveAt + save > room) return fail();
    file->fileID = sid;
    file->numFrames = count;
    file->frames = frames;
    file->saveAreas = area + saveAt;
    file->saveBytes = save;
    return 1;
}

void LxdCloseEffectFile(LxdEffectFile* file) {
    // A null `frames` marks a file that is not loaded, and the clearing below makes a second close
    // harmless.
    if (file->frames) SpriteFileClose(file->fileID);
    *file = {};
}

void DoTileMorph() {
    LexidomeGlobals& g = gLexidome;
    if (!gGameOptions.flashToGold) return;
    const ClipToGameArea clip;
    FlashInfo& f = g.flashData;
    Box shown;
    if (f.offsetList && LoadFlashes() == 1 && f.numFlashes > 0) {
        // For a seven-tile play with the bingo animation on, this sound stands for both effects;
        // DoBingo plays its own only when the flash is turned off.
        LxdSound(g.morphTiles.numTilesToMorph == 7 && gGameOptions.bingoAni ? kSoundThunderBingo
                                                                            : kSoundThunder);
        const HeldEntries held;
        InitBlueLightning(4, kLxdLightningBlueEntry, 90);
        // Ten ticks, one sprite frame each: five for blue, then five for red. A 4-step ramp is
        // back at its base colour on the fourth call, so the fifth just holds it before the other
        // colour starts.
        for (int32_t i = 0; i < 10; ++i) {
            if (!NextTick()) break;
            if (i < 5) {
                RampBlueLightning();
            } else {
                if (i == 5) InitRedLightning(4, kLxdLightningRedEntry, 57);
                RampRedLightning();
            }
            for (int32_t k = 0; k < f.numFlashes; ++k) {
                CoreSprite* s = f.sprites[k][i];
                if (!s) continue;
                SpriteDrawXY(&work, s, s->x(), s->y());
                shown.Add(SpriteBox(s, s->x(), s->y()));
            }
            Show(shown);
            // The tiles of the play are in `work` only: the flash takes
            // their place until the turn draws them as stone.
            Restore(shown);
            // When the flash reaches above the grid, the restore has also wiped the message from
            // `work`, so the stored text is drawn again for the next copy.
            if (shown.top < g.gridRect.top) DrawLxdMessage(nullptr, 0);
        }
        held.Restore();
    }
    Show(shown);
    g.morphTiles.numTilesToMorph = 0;
}

void DoBingo() {
    LexidomeGlobals& g = gLexidome;
    if (!gGameOptions.bingoAni) return;
    LxdEffectFile fx;
    int32_t opened = 0;
    int32_t loaded = 0;
    if (std::strcmp(g.players[0].name, "Pomtu") == 0)
        loaded = LxdLoadEffectFile("pomtu.spr", 1, SharedSaveArea, &fx, &opened);
    // Only a missing "pomtu.spr" falls back; one that is there but does not
    // load skips the sequence like any broken effect file.
    if (!opened) loaded = LxdLoadEffectFile("bingo.spr", 1, SharedSaveArea, &fx, &opened);
    if (!loaded) return;
    if (!gGameOptions.flashToGold) LxdSound(kSoundBingo);
    const ClipToGameArea clip;
    Box shown;
    for (int32_t k = 0; k < fx.numFrames; ++k) {
        if (!NextTick()) break;
        CoreSprite* s = fx.frames[k];
        s->SetSaveArea(fx.saveAreas);
        const int32_t x = s->x() + 15, y = s->y();
        SpriteDrawSaveXY(&work, s, x, y);
        // The box grows over all frames so far, so each copy also clears what an earlier,
        // differently placed frame left in the window.
        shown.Add(SpriteBox(s, x, y));
        Show(shown);
        SpriteEraseXY(&work, s, x, y);
    }
    Show(shown);
    LxdCloseEffectFile(&fx);
}

void DoCrumble() {
    LexidomeGlobals& g = gLexidome;
    // Seven is the number of tile save areas reserved by BlowAwaySaveAreas, so more tiles would
    // run into the area of the whole-play frames.
    const int32_t n = std::clamp(g.tilesPlayed, 0, 7);
    if (n == 0) return;
    LxdEffectFile fx;
    if (!LxdLoadEffectFile("blowaway.spr", kLxdBlowAwayFrames, BlowAwaySaveAreas, &fx, nullptr)) return;
    LxdSound(kSoundWindTree);
    const ClipToGameArea clip;
    int32_t tileX[7], tileY[7];
    for (int32_t t = 0; t < n; ++t) {
        const int32_t bx = std::clamp(g.tilesPlayedX[t], 0, 14),
                      by = std::clamp(g.tilesPlayedY[t], 0, 14);
        const Rect& r = g.board[bx][by].tileRect;
        tileX[t] = r.left - 10;
        tileY[t] = r.top - 40;
    }
    // This offset has to match the layout that BlowAwaySaveAreas sized: seven tile areas first,
    // then this one.
    uint8_t* const wholePlaySave = fx.saveAreas + 7 * kLxdBlowAwayTileSave;

    // The tiles lift off one by one on their squares, a frame every two
    // ticks.
    Box phase;
    bool going = true;
    for (int32_t f = 0; f < kLxdBlowAwayTileFrames && going; ++f) {
        // The first frame waits one tick, later ones two. Esc during either wait clears `going`,
        // which also skips the second phase.
        going = NextTick() && (f == 0 || NextTick());
        if (!going) break;
        CoreSprite* s = fx.frames[f];
        for (int32_t t = 0; t < n; ++t) {
            s->SetSaveArea(fx.saveAreas + t * kLxdBlowAwayTileSave);
            SpriteDrawSaveXY(&work, s, tileX[t], tileY[t]);
            phase.Add(SpriteBox(s, tileX[t], tileY[t]));
        }
        Show(phase);
        // Erased in reverse order because neighbouring frames overlap: the area of tile 1 may hold
        // pixels of tile 0's frame, and erasing tile 0 first would let tile 1 put them back. The
        // save area is set again because all tiles share one sprite.
        for (int32_t t = n - 1; t >= 0; --t) {
            s->SetSaveArea(fx.saveAreas + t * kLxdBlowAwayTileSave);
            SpriteEraseXY(&work, s, tileX[t], tileY[t]);
        }
    }

    // Then the whole play goes up and away on the wind from its centre.
    Box last = phase;
    const int32_t cx = phase.left + (phase.right - phase.left) / 2;
    const int32_t cy = phase.top + (phase.bottom - phase.top) / 2;
    Box previous = phase;
    for (int32_t f = kLxdBlowAwayTileFrames; f < kLxdBlowAwayFrames && going && !phase.Empty(); ++f) {
        if (!NextTick()) break;
        CoreSprite* s = fx.frames[f];
        s->SetSaveArea(wholePlaySave);
        const int32_t x = cx - 45, y = cy - 240;
        SpriteDrawSaveXY(&work, s, x, y);
        const Box now = SpriteBox(s, x, y);
        // Joins the previous frame's box with the new one, so a single copy removes the old
        // picture and shows the new. The first pass starts from the tile phase's box and so clears
        // the last tile frames.
        last = previous;
        last.Add(now);
        Show(last);
        SpriteEraseXY(&work, s, x, y);
        previous = now;
    }
    Show(last);
    LxdCloseEffectFile(&fx);
}
