// Scripted input for whole games on the fake platform, the points a script
// aims at, and the fixture of a whole game on the generated data folder. The
// pointer follows every mouse event as the window would report it; an empty
// queue is simply no event, so a game may idle.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include "core/coreprot.h"
#include "fakeplatform.h"
#include "lxdgamefix.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/public.h"
#include "lxdworld.h"
#include "plscript.h"
#include "posixfiles.h"

// Scripted input whose mouse events also move the pointer the game reads.
class GameScript : public PlEvents {
public:
    explicit GameScript(FakeWindow* window) : window_(window) {}
    std::deque<PlEvent> queue;
    bool Poll(PlEvent* ev) override {
        if (queue.empty()) return false;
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

    void Idle(int n) { PushIdle(queue, n); }
    void Move(Ppoint p) { PushMove(queue, p.x, p.y); }
    void Click(Ppoint p) { PushClick(queue, p.x, p.y); }
    void Type(char c) { PushChar(queue, c); }

private:
    FakeWindow* window_;
};

// The middle of a rectangle, where a click on it aims.
inline Ppoint Centre(const Rect& r) {
    return {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

// The centre of a square, from where its grid lines cross.
inline Ppoint SquareCentre(int x, int y) {
    auto cross = [](int i, int j) {
        const Ppoint t = gLexidome.gridVTop[i], b = gLexidome.gridVBottom[i];
        const double yy = gLexidome.gridH[j].y;
        return t.x + (b.x - t.x) * (yy - t.y) / double(b.y - t.y);
    };
    const double cx = (cross(x, y) + cross(x + 1, y) + cross(x, y + 1) + cross(x + 1, y + 1)) / 4;
    const double cy = (gLexidome.gridH[y].y + gLexidome.gridH[y + 1].y) / 2.0;
    return {static_cast<int16_t>(cx), static_cast<int16_t>(cy)};
}

// Gives the seat the letters wanted, swapping them with undrawn tiles.
inline void RigRack(int seat, const std::string& letters) {
    LexidomePlayer& p = gLexidome.players[seat];
    for (size_t i = 0; i < letters.size(); ++i) {
        if (p.tiles[i] == letters[i]) continue;
        char* bag = gLexidome.tilesPtr;
        char* found = std::find(bag, bag + gLexidome.numTilesLeft, letters[i]);
        ASSERT_NE(found, bag + gLexidome.numTilesLeft) << letters[i];
        std::swap(*found, p.tiles[i]);
    }
}

// A whole game on the generated data starts the word engine and keeps the
// game's files open for the rest of the process, so it runs once per process
// (ctest runs every test in a process of its own).
inline bool FirstDataGameInThisProcess() {
    static bool ran = false;
    const bool first = !ran;
    ran = true;
    return first;
}

// A whole game on the generated data folder as an installed game finds it: a
// working folder of its own, drive D the data, the fakes for the screen and
// the clock, the real files and the fixture's scripted input (`Script`); the
// opening is quiet and the pointer starts below the menu bar. A folder
// without `sprite` or the word list, or a second such game in one process,
// skips the test: fixtures check IsSkipped() after this SetUp.
class DataGameTest : public LxdWorldTest {
protected:
    DataGameTest(const char* sprite, const char* folder) : sprite_(sprite), folder_(folder) {}
    virtual GameScript& Script() = 0;

    void SetUp() override {
        namespace fs = std::filesystem;
        LxdWorldTest::SetUp();
        QuietLxdOpening();
        dataRoot = LEXIDOME_DATA_ROOT;
        if (!fs::exists(fs::path(dataRoot) / "lexidome" / "spr" / sprite_) ||
            !fs::exists(fs::path(dataRoot) / "lexidome" / "dat" / "wordlist.daw"))
            GTEST_SKIP() << "no generated data folder in " << dataRoot;
        if (!FirstDataGameInThisProcess())
            GTEST_SKIP() << "a game on the data already ran in this process";
        wd = fs::temp_directory_path() /
             ("lxd-" + std::string(folder_) + "-" + std::to_string(::getpid()) + "-" +
              std::to_string(std::random_device{}()));
        saved = EnterDataFolder(wd, files, dataRoot);
        gPlatform.events = &Script();
        FindCDRomFile();
        if (gCDRomdriveletter[0] == '\0') gCDRomdriveletter[0] = 'D';
        SetDirectoriesToCDRom(31);
        fake.clock.step = 3;
        GameEntrance(1, 0);
        fake.window.mouseX = 320;
        fake.window.mouseY = 240;
    }
    void TearDown() override {
        if (wd.empty()) return;
        ReleaseAllPorts();
        gPlatform.files = nullptr;
        gPlatform.events = &fake.events;
        LxdWorldTest::TearDown();
        std::filesystem::current_path(saved);
        std::filesystem::remove_all(wd);
    }

    // Opens menu m of the bar and presses its row.
    void ChooseFromMenu(int m, int row) {
        const MenuBar& bar = gLexidome.menuBar;
        GameScript& script = Script();
        script.Move({320, 240});  // off the bar first, which arms it
        script.Idle(2);
        script.Click(Centre(bar.menus[m].bounds));
        script.Idle(2);
        script.Click(Centre(bar.items[bar.menus[m].itemStart + row].spriteBounds));
        script.Idle(2);
    }

    std::string dataRoot;
    std::filesystem::path wd, saved;
    FakePlatform fake;
    PosixFiles files;

private:
    const char* sprite_;
    const char* folder_;
};
