// Fixture of the dialog and menu tests: the fake platform with scripted
// input (the pointer follows every mouse event as the window would report
// it), the core's ports, a sprite memory, the fake font and an empty game
// record over the reset world; the dialogs run without the game's idle step
// and board refresh under them. A loop that keeps waiting after its script
// has run out fails the test instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/corespr.h"
#include "fakeplatform.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdworld.h"
#include "uifixture.h"

struct ScriptRanOut : std::runtime_error {
    ScriptRanOut() : std::runtime_error("the scripted input ran out") {}
};

class ScriptedEvents : public PlEvents {
public:
    explicit ScriptedEvents(FakeWindow* window) : window_(window) {}
    std::deque<PlEvent> queue;
    int idlePolls = 0;
    bool Poll(PlEvent* ev) override {
        if (queue.empty()) {
            if (++idlePolls > 2000) throw ScriptRanOut();
            return false;
        }
        *ev = queue.front();
        queue.pop_front();
        if (ev->type == PlEventType::MouseMove || ev->type == PlEventType::ButtonDown ||
            ev->type == PlEventType::ButtonUp) {
            window_->mouseX = ev->x;
            window_->mouseY = ev->y;
        }
        return true;
    }
    bool Wait(PlEvent* ev, int) override { return Poll(ev); }
    void Push(const PlEvent& ev) override { queue.push_back(ev); }
    void FlushMouse() override {}

private:
    FakeWindow* window_;
};

inline PlEvent CharEv(int32_t ch) {
    PlEvent e;
    e.type = PlEventType::Char;
    e.ch = ch;
    return e;
}

inline PlEvent KeyEv(int32_t vkey, uint8_t sys = 0) {
    PlEvent e;
    e.type = PlEventType::KeyDown;
    e.vkey = vkey;
    e.sysKey = sys;
    return e;
}

inline PlEvent KeyUpEv(int32_t vkey, uint8_t sys = 0) {
    PlEvent e = KeyEv(vkey, sys);
    e.type = PlEventType::KeyUp;
    return e;
}

inline PlEvent MouseEv(PlEventType type, int16_t x, int16_t y) {
    PlEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = PlButton_Left;
    e.buttons = type == PlEventType::ButtonUp ? 0 : (type == PlEventType::ButtonDown ? 1 : 0);
    return e;
}

inline PlEvent Move(int16_t x, int16_t y) { return MouseEv(PlEventType::MouseMove, x, y); }
inline PlEvent Down(int16_t x, int16_t y) { return MouseEv(PlEventType::ButtonDown, x, y); }
inline PlEvent Up(int16_t x, int16_t y) { return MouseEv(PlEventType::ButtonUp, x, y); }

// A solid picture for a sprite file: a rectangle at its screen position.
struct TestPicture {
    Rect r;
    uint8_t color;
};

class UiTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        gPlatform.events = &events;
        gLexidome.gameRect = {0, 0, 640, 480};
        gLexidome.currentPlayer = -1;
        ASSERT_EQ(OpenAllPorts(), 1);
        ResetSpritePointers();
        SpriteInit();
        InitLxdDialogs();
        InstallFakeFont();
        // The dialogs and menus run alone: no idle step of the game under them.
        gLxdUi.DoLxdIdleStuff = [] { return int32_t{0}; };
        gLxdUi.RefreshLexidomeBoard = [](const Rect*, int32_t) {};
    }
    void TearDown() override {
        for (int id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
        ReleaseAllPorts();
        gPlatform.events = &fake.events;
        LxdWorldTest::TearDown();
    }

    void Script(std::initializer_list<PlEvent> evs) {
        for (const PlEvent& e : evs) events.queue.push_back(e);
    }
    // A press and release at one point.
    void Click(int16_t x, int16_t y) { Script({Move(x, y), Down(x, y), Up(x, y)}); }

    // Writes a sprite file of solid rectangles (colour 2 + index unless given).
    void PutSpriteFile(const std::string& name, const std::vector<TestPicture>& pics) {
        std::vector<std::vector<uint8_t>> pixels;
        std::vector<SpriteImage> images;
        for (const TestPicture& p : pics) {
            int16_t w = static_cast<int16_t>(p.r.right - p.r.left);
            int16_t h = static_cast<int16_t>(p.r.bottom - p.r.top);
            pixels.emplace_back(static_cast<size_t>(w) * h, p.color);
        }
        for (size_t i = 0; i < pics.size(); ++i) {
            const Rect& r = pics[i].r;
            SpriteImage im = {pixels[i].data(),
                              r.right - r.left,
                              static_cast<int16_t>(r.right - r.left),
                              static_cast<int16_t>(r.bottom - r.top),
                              r.left,
                              r.top,
                              0,
                              0};
            images.push_back(im);
        }
        std::vector<uint8_t> bytes;
        ASSERT_EQ(SpriteFileBuild(images.data(), static_cast<int32_t>(images.size()), 0, &bytes), 1);
        fake.files.Put(name, std::string(bytes.begin(), bytes.end()));
    }
    static std::vector<TestPicture> Numbered(std::initializer_list<Rect> rects) {
        std::vector<TestPicture> pics;
        uint8_t c = 2;
        for (const Rect& r : rects) pics.push_back({r, c++});
        return pics;
    }
    static uint8_t WorkPixel(int x, int y) {
        return work.BaseAddr[static_cast<ptrdiff_t>(y) * work.RowBytes + x];
    }

    FakePlatform fake;
    ScriptedEvents events{&fake.window};
};
