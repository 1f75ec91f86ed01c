// A play screen on the generated data folder for the turn-effect tests: the
// start-up sets loaded into the core's sprite memory, a board with committed
// words, two seats and a rack, drawn into the ports and shown on the fake
// screen. The scripted input records what the player saw on the screen at
// every pump; with LEXIDOME_SHOTS set, changed screens are also written
// there as PPM pictures.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core.h"
#include "corespr.h"
#include "fakeplatform.h"
#include "plscript.h"
#include "lxdsrc/lxdboard.h"
#include "lxdsrc/lxddraw.h"
#include "lxdsrc/lxdeffect.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/lxdturn.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"
#include "posixfiles.h"
#include "tests/lxdsrc/lxdworld.h"

// Scripted events; before each one is taken, the screen as the player sees
// it is compared with the last one and kept when it changed.
class ScreenWatch : public PlEvents {
public:
    explicit ScreenWatch(FakeScreen* screen) : screen_(screen) {}
    std::deque<PlEvent> queue;
    std::string name = "screen";  // prefix of the pictures written
    int every = 1;                // of the changed screens, every n-th is written
    int lookEvery = 1;            // the screen is looked at on every n-th poll
    int changes = 0;
    int polls = 0;
    // Called at every poll, before the event is handed out.
    void (*onPoll)(int poll) = nullptr;

    bool Poll(PlEvent* ev) override {
        ++polls;
        if (polls % lookEvery == 0) Look();
        if (onPoll) onPoll(polls);
        if (queue.empty()) return false;
        *ev = queue.front();
        queue.pop_front();
        return true;
    }
    bool Wait(PlEvent* ev, int) override { return Poll(ev); }
    void Push(const PlEvent& ev) override { queue.push_back(ev); }
    void FlushMouse() override {}

    void Key(int ch) { PushChar(queue, ch); }
    void Idle(int n) { PushIdle(queue, n); }
    void Type(PlEventType type, int vkey = 0) {
        PlEvent e;
        e.type = type;
        e.vkey = vkey;
        queue.push_back(e);
    }

    // The screen's 640 x 480 game area through its palette, as RGB.
    std::vector<uint8_t> Rgb() const {
        std::vector<uint8_t> out(640 * 480 * 3, 0);
        const uint8_t* f = screen_->Frame();
        if (!f) return out;
        std::array<PlColor, 256> pal;
        for (int i = 0; i < 256; ++i) pal[i] = screen_->PaletteEntry(i);
        for (int y = 0; y < 480 && y + gClientOffsetY < screen_->Height(); ++y)
            for (int x = 0; x < 640 && x + gClientOffsetX < screen_->Width(); ++x) {
                const PlColor c = pal[f[(y + gClientOffsetY) * screen_->Pitch() + x + gClientOffsetX]];
                uint8_t* o = &out[(y * 640 + x) * 3];
                o[0] = c.r;
                o[1] = c.g;
                o[2] = c.b;
            }
        return out;
    }

    void Look() {
        // Cheap test first: the frame's bytes and the palette as they are.
        const uint8_t* f = screen_->Frame();
        if (!f) return;
        std::vector<uint8_t> raw(f, f + size_t(screen_->Pitch()) * screen_->Height());
        for (int i = 0; i < 256; ++i) {
            const PlColor c = screen_->PaletteEntry(i);
            raw.insert(raw.end(), {c.r, c.g, c.b});
        }
        if (raw == last_) return;
        last_ = std::move(raw);
        ++changes;
        const char* dir = std::getenv("LEXIDOME_SHOTS");
        if (!dir || changes % every != 0) return;
        char file[64];
        std::snprintf(file, sizeof file, "%s-%03d.ppm", name.c_str(), changes);
        FILE* out = std::fopen((std::string(dir) + "/" + file).c_str(), "wb");
        if (!out) return;
        const std::vector<uint8_t> rgb = Rgb();
        std::fprintf(out, "P6\n640 480\n255\n");
        std::fwrite(rgb.data(), 1, rgb.size(), out);
        std::fclose(out);
    }
    void Reset(const std::string& prefix, int writeEvery = 1, int lookAt = 1) {
        name = prefix;
        every = writeEvery;
        lookEvery = lookAt;
        changes = 0;
        last_.clear();
    }

private:
    FakeScreen* screen_;
    std::vector<uint8_t> last_;
};

class EffectScreenTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        const std::string root = LEXIDOME_DATA_ROOT;
        if (!std::filesystem::exists(std::filesystem::path(root) / "lexidome" / "spr" / "blowaway.spr"))
            GTEST_SKIP() << "no generated effect files in " << root;
        for (char letter = 'C'; letter <= 'Z'; ++letter) files.SetDriveRoot(letter, "");
        files.SetDriveRoot('D', root);
        gPlatform.files = &files;
        gPlatform.events = &watch;
        gCDRomdriveletter[0] = 'D';
        SetDirectoriesToCDRom(31);
        GameEntrance(1, 0);
        // A game tick at every pass of a loop.
        fake.clock.step = 50;
        ResetSpritePointers();
        SpriteInit();
        LxdInstallHooks();
        gLxdSound.PlayLxdSound = [](int32_t id) { Sounds().push_back(id); };
        Sounds().clear();
        LexidomeGlobals& g = gLexidome;
        g.gameRect = {0, 0, 640, 480};
        InitGameOptions();
        SetUpZBuffer();
        ASSERT_EQ(ReadGridFile(g.gridH, g.gridVTop, g.gridVBottom), 1);
        ASSERT_EQ(LoadTileFile(), 1);
        ASSERT_EQ(LoadIFaceSprites(), 1);
        ASSERT_EQ(LoadRackTiles(), 1);
        ASSERT_EQ(LoadCursorTiles(), 1);
        ASSERT_EQ(LoadFlashFile(), 1);
        ASSERT_EQ(LoadPBoxFonts(), 1);
        g.numPlayers = 2;
        SetPlayerBoxesFor(2);
        std::strcpy(g.players[0].name, "Player 1");
        std::strcpy(g.players[1].name, "Kivra 1");
        g.players[0].score = 112;
        g.players[1].score = 98;
        std::memcpy(g.players[0].tiles, "resting", 8);
        g.players[0].numTiles = 7;
        g.currentPlayer = 0;
        g.numPlayerBoxesToUpdate = 2;
        g.gameState = 1;
        for (auto& column : g.board)
            for (BoardElement& square : column) square.tile = '-';
        Lay("lexicon", 4, 7, true);
        Lay("boxer", 6, 5, false);  // through the x of lexicon
        Lay("zoo", 9, 6, false);    // through its o
        Lay("quartz", 3, 9, true);  // through the r of boxer
        Lay("jive", 12, 4, false);
        LoadLexidomeBoard();
        FillGodPalette(&gamepalette);
        fadedIn = 1;
        RedrawLexidomeBoard(1);
        DoEventLoop();
    }
    void TearDown() override {
        if (gPlatform.files == &files) {
            for (int id = 0; id < kMaxSpriteFiles; ++id) SpriteFileClose(id);
            ReleaseAllPorts();
            gPlatform.files = nullptr;
            gPlatform.events = &fake.events;
        }
        LxdWorldTest::TearDown();
    }

    static std::vector<int32_t>& Sounds() {
        static std::vector<int32_t> s;
        return s;
    }

    // A committed word: stone tiles, crossing the others where they share a
    // letter.
    static void Lay(const char* word, int x, int y, bool across) {
        for (int i = 0; word[i]; ++i) {
            BoardElement& s = gLexidome.board[across ? x + i : x][across ? y : y + i];
            if (s.tile != '-' && s.tile != word[i]) ADD_FAILURE() << word << " crosses another word";
            s.tile = word[i];
            s.isStone = 1;
        }
    }

    // A move in progress: wood tiles in `work` only, in the move lists.
    static void Place(const char* word, int x, int y, bool across) {
        LexidomeGlobals& g = gLexidome;
        g.tilesPlayed = 0;
        for (int i = 0; word[i]; ++i) {
            const int bx = across ? x + i : x, by = across ? y : y + i;
            BoardElement& s = g.board[bx][by];
            if (s.tile != '-') continue;
            s.tile = word[i];
            s.isStone = 0;
            s.tilesPlayedIndex = g.tilesPlayed;
            g.tilesPlayedX[g.tilesPlayed] = bx;
            g.tilesPlayedY[g.tilesPlayed] = by;
            g.tilesPlayedTile[g.tilesPlayed] = word[i];
            ++g.tilesPlayed;
            DrawTile(&work, bx, by, word[i] - 'a', 1, 0, 0);
        }
    }

    // Everything an effect must leave as it found it.
    struct State {
        std::vector<uint8_t> work, pristine;
        std::vector<uint8_t> palette;  // red, green, blue, flags of the logical palette
        std::vector<uint8_t> screen;
        int16_t areaCount;
        uint8_t* nextFree;
        int32_t filesOpen;
        bool operator==(const State&) const = default;
    };
    static std::vector<uint8_t> Pixels(const Port& p, int rows) {
        std::vector<uint8_t> v;
        for (int y = 0; y < rows; ++y)
            v.insert(v.end(), p.BaseAddr + y * p.RowBytes, p.BaseAddr + y * p.RowBytes + 640);
        return v;
    }
    State Now() const {
        State s;
        s.work = Pixels(work, 480);
        s.pristine = Pixels(pristine, 960);  // the depth buffer too
        for (const tagPALETTEENTRY& e : LogicalPalette.palPalEntry)
            s.palette.insert(s.palette.end(), {e.peRed, e.peGreen, e.peBlue, e.peFlags});
        s.screen = watch.Rgb();
        s.areaCount = gSpriteAreaCount;
        s.nextFree = spriteareas[gSpriteAreaCount];
        s.filesOpen = gSpriteGlobals.numFilesOpen;
        return s;
    }

    FakePlatform fake;
    ScreenWatch watch{&fake.screen};
    PosixFiles files;
};
