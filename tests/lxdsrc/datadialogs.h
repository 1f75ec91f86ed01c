// Fixture of the tests that run whole dialogs on the generated data folder:
// its sprite files and fonts through the game's own loaders, the fake screen,
// scripted input whose every event moves the game clock on by one tick, the
// texts the dialogs draw recorded (and drawn), and a working directory of
// the test's own. With LEXIDOME_SHOTS set to a folder, Shot writes the
// composed screen there as a PPM picture.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "lxdgamefix.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdui.h"
#include "posixfiles.h"
#include "uitest.h"

namespace datadialogs {

namespace fs = std::filesystem;

// Every event taken is one game tick later than the one before.
class TickingEvents : public ScriptedEvents {
public:
    TickingEvents(FakeWindow* window, FakeClock* clock) : ScriptedEvents(window), clock_(clock) {}
    bool Poll(PlEvent* ev) override {
        clock_->now += kLxdTickMs;
        return ScriptedEvents::Poll(ev);
    }

private:
    FakeClock* clock_;
};

struct Drawn {
    std::string text;
    int32_t x, y;
};

inline std::vector<Drawn>& Texts() {
    static std::vector<Drawn> texts;
    return texts;
}

inline std::vector<Rect>& Refreshed() {
    static std::vector<Rect> rects;
    return rects;
}

class DataDialogTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        dataRoot = LEXIDOME_DATA_ROOT;
        if (!fs::exists(fs::path(dataRoot) / "lexidome" / "spr" / "lxdhelp.spr"))
            GTEST_SKIP() << "no generated dialogs in " << dataRoot;
        wd = fs::temp_directory_path() / ("lxd-dialogs-" + std::to_string(std::random_device{}()));
        saved = EnterDataFolder(wd, files, dataRoot);
        gPlatform.events = &events;
        gCDRomdriveletter[0] = 'D';
        SetDirectoriesToCDRom(31);
        GameEntrance(1, 0);
        ResetSpritePointers();
        SpriteInit();
        LxdInstallHooks();
        fake.clock.now = 1000000;
        gLexidome.gameRect = {0, 0, 640, 480};
        gLexidome.currentPlayer = -1;
        ASSERT_EQ(LoadTextEntryFonts(), 1);
        LoadLexidomeBoard();
        InitLxdDialogs();
        InitLxdTicks();
        Texts().clear();
        Refreshed().clear();
        realDraw = gLxdUi.DrawFontStringN;
        gLxdUi.DrawFontStringN = [](AFont* f, const char* s, int32_t n, int32_t x, int32_t y) {
            Texts().push_back({std::string(s, strnlen(s, static_cast<size_t>(n))), x, y});
            realDraw(f, s, n, x, y);
        };
        // Only the board picture lies under the dialogs here.
        gLxdUi.RefreshLexidomeBoard = [](const Rect* r, int32_t show) {
            Refreshed().push_back(*r);
            Blit(&pristine, &work, r, r);
            if (show != 0) Blit(&work, &display, r, r);
        };
    }
    void TearDown() override {
        if (!wd.empty()) {
            while (gDialogNumber > 0) UnloadADialog();
            for (int id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
            ReleaseAllPorts();
            gPlatform.files = nullptr;
            fs::current_path(saved);
            fs::remove_all(wd);
        }
        LxdWorldTest::TearDown();
    }

    void Script(std::initializer_list<PlEvent> evs) {
        for (const PlEvent& e : evs) events.queue.push_back(e);
    }
    void Idle(int n) {
        for (int i = 0; i < n; ++i) events.queue.push_back(PlEvent{});
    }
    static Ppoint Middle(const Rect& r) {
        return {static_cast<int16_t>((r.left + r.right) / 2),
                static_cast<int16_t>((r.top + r.bottom) / 2)};
    }
    void Click(const Rect& r) {
        const Ppoint p = Middle(r);
        Script({Move(p.x, p.y), Down(p.x, p.y), Up(p.x, p.y)});
    }
    // Texts drawn so far that equal one of a set, in order.
    static std::vector<std::string> TextsAmong(const std::vector<std::string>& among) {
        std::vector<std::string> out;
        for (const Drawn& d : Texts())
            if (std::find(among.begin(), among.end(), d.text) != among.end()) out.push_back(d.text);
        return out;
    }

    // True when every opaque pixel of the sprite, drawn at (x, y), shows in
    // `work`.
    static bool ShowsSprite(const CoreSprite* s, int x, int y) {
        const uint8_t* p = s->baseAddr();
        for (int line = 0; line < s->height(); ++line) {
            int at = 0;
            for (uint8_t code; (code = *p++) != 0;) {
                if (code == 0x80) {
                    at += *p++;
                    continue;
                }
                const int n = code & 0x7F;
                for (int k = 0; k < n; ++k, ++at) {
                    const uint8_t want = code < 0x80 ? *p : p[k];
                    const int sx = x + at, sy = y + line;
                    if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480) continue;
                    if (work.BaseAddr[sy * work.RowBytes + sx] != want) return false;
                }
                p += code < 0x80 ? 1 : n;
            }
        }
        return true;
    }

    void Shot(const std::string& name) { ShotOfWork(name); }

    std::string dataRoot;
    fs::path wd, saved;
    FakePlatform fake;
    PosixFiles files;
    TickingEvents events{&fake.window, &fake.clock};
    static inline void (*realDraw)(AFont*, const char*, int32_t, int32_t, int32_t) = nullptr;
};

}  // namespace datadialogs
