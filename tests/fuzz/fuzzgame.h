// What the targets of the game's own readers share: the fuzz world (fake
// platform, the core's ports and memory), a game record put back before
// every input, the game's seams as at start-up with the dialogs running
// alone (no idle step and no board refresh under them), and the sprite
// memory and dialog stack empty.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/corespr.h"
#include "fuzzworld.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/public.h"

// A sprite file of n solid w x h images, image i at (x + i, y).
inline std::string SolidSprites(int32_t n, int16_t w, int16_t h, int16_t x = 0, int16_t y = 0) {
    std::vector<std::vector<uint8_t>> pixels(static_cast<size_t>(n));
    std::vector<SpriteImage> images(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        pixels[i].assign(static_cast<size_t>(w) * h, static_cast<uint8_t>(2 + i % 200));
        images[i] = {pixels[i].data(), w, w, h, static_cast<int16_t>(x + i), y, 0, 0};
    }
    std::vector<uint8_t> out;
    if (SpriteFileBuild(images.data(), n, 0, &out) != 1) std::abort();
    return std::string(out.begin(), out.end());
}

// Events for the dialogs' loops: what an input queued, then nothing; a loop
// that is still waiting long after its keys ran out did not close, which
// is a finding.
class QueuedEvents : public PlEvents {
public:
    std::vector<PlEvent> queue;
    size_t next = 0;
    int32_t idle = 0;
    bool Poll(PlEvent* ev) override {
        if (next >= queue.size()) {
            if (++idle > 5000) std::abort();
            return false;
        }
        *ev = queue[next++];
        return true;
    }
    bool Wait(PlEvent* ev, int) override { return Poll(ev); }
    void Push(const PlEvent& ev) override { queue.push_back(ev); }
    void FlushMouse() override {}
    void Char(int32_t ch) {
        PlEvent e;
        e.type = PlEventType::Char;
        e.ch = ch;
        queue.push_back(e);
    }
    void Clear() {
        queue.clear();
        next = 0;
        idle = 0;
    }
};

inline QueuedEvents& Events() {
    static QueuedEvents* events = [] {
        auto* e = new QueuedEvents;
        gPlatform.events = e;
        return e;
    }();
    return *events;
}

// Puts the game back as before any input.
inline void ResetGame() {
    World().Settle();
    Events().Clear();
    std::memset(&gLexidome, 0, sizeof gLexidome);
    gLexidome.gameRect = {0, 0, 640, 480};
    gLexidome.currentPlayer = -1;
    LxdResetHooks();
    gLxdUi.DoLxdIdleStuff = [] { return int32_t{0}; };
    gLxdUi.RefreshLexidomeBoard = [](const Rect*, int32_t) {};
    for (int32_t id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
    ResetSpritePointers();
    SpriteInit();
    InitLxdDialogs();
    gKeyPressed = 0;
    gKeyModifier = 0;
    mouse = {};
}
