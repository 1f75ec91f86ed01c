// Fixture of the start-up tests: the fake platform with the core's ports and
// memory made over the reset world; and builders of small sprite files and
// font descriptions on the fake data drive "D:".
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "corespr.h"
#include "fakeplatform.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrglue.h"
#include "kivra/lexidome.h"
#include "kivra/kvrhost.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopen.h"
#include "lxdsrc/lxdtiles.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/public.h"
#include "lxdworld.h"
#include "menutext.h"
#include "tools/dawg/dawgbuild.h"

// n sprites of w x h pixels; sprite i is filled with colour colour(i) and
// placed at (i, 2 i).
inline std::string SpriteFileBytes(int32_t n, int16_t w, int16_t h,
                                   uint8_t (*colour)(int32_t) = nullptr) {
    std::vector<std::vector<uint8_t>> pixels(static_cast<size_t>(n));
    std::vector<SpriteImage> images(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t c = colour ? colour(i) : static_cast<uint8_t>(1 + i % 200);
        pixels[i].assign(static_cast<size_t>(w) * h, c);
        images[i] = {
            pixels[i].data(), w, w, h, static_cast<int16_t>(i), static_cast<int16_t>(2 * i), 0, 0};
    }
    std::vector<uint8_t> out;
    EXPECT_EQ(SpriteFileBuild(images.data(), n, 0, &out), 1);
    return std::string(out.begin(), out.end());
}

// The start-up's speed test and opening without pictures, animations, fades,
// waits or the note box, so that they leave the events a test queued for its
// main loop alone.
inline void QuietLxdOpening() {
    gLxdOpening = {[](const char*, int32_t) { return int32_t{0}; },
                   [](const char*, int32_t) { return int32_t{0}; },
                   [] {},
                   [] {},
                   [] {},
                   [](int32_t) {},
                   [](uint32_t) {},
                   [] {}};
}

// Stands in for the menu bar's Alt keys until the menu bar exists: Alt+F
// opens File, Q there quits.
inline void ScriptedMenuKeys() {
    static bool fileOpen;
    if (gKeyPressed == 'F' && (gKeyModifier & 4)) {
        fileOpen = true;
        gKeyPressed = 0;
    } else if (fileOpen && (gKeyPressed == 'q' || gKeyPressed == 'Q')) {
        fileOpen = false;
        gKeyPressed = 0;
        SetLxdGameMode(5);
    }
}

// Queues Alt+F, then Q, as the window layer reports them.
inline void QueueAltFQ(FakePlatform& fake) {
    PlEvent alt;
    alt.type = PlEventType::KeyDown;
    alt.vkey = PlVk_Menu;
    alt.sysKey = 1;
    PlEvent f = alt;
    f.vkey = 'F';
    PlEvent altUp = alt;
    altUp.type = PlEventType::KeyUp;
    PlEvent q;
    q.type = PlEventType::Char;
    q.ch = 'q';
    for (const PlEvent& e : {alt, f, altUp, q}) fake.events.queue.push_back(e);
}

class LxdGameTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        display = {};
        SpriteInit();
        ASSERT_EQ(OpenAllPorts(), 1);
        SpriteInit();
        ResetSpritePointers();
        fake.files.SetDriveRoot('D', "/data");
        std::strcpy(gPicDrive, "D:");
        QuietLxdOpening();
    }
    void TearDown() override {
        ReleaseAllPorts();
        display = {};
        SpriteInit();
        LxdWorldTest::TearDown();
    }

    // A file in the data folder's folder for its kind.
    void PutData(const std::string& folder, const std::string& name, const std::string& bytes) {
        fake.files.Put("D:\\lexidome\\" + folder + "\\" + name, bytes);
    }

    // A font whose glyph file holds 95 sprites for the codes 32..126; the
    // glyph of code c is (c % 5 + 1) pixels wide and (c - 31) pixels high.
    void PutFont(const std::string& name) {
        PutData("fnt", name, "glyphs.spr\nr 32 126 0 95\nd\n");
        if (glyphsPut_) return;
        std::vector<std::vector<uint8_t>> pixels(95);
        std::vector<SpriteImage> images(95);
        for (int32_t i = 0; i < 95; ++i) {
            const int32_t c = 32 + i;
            const int16_t w = static_cast<int16_t>(c % 5 + 1), h = static_cast<int16_t>(c - 31);
            pixels[i].assign(static_cast<size_t>(w) * h, static_cast<uint8_t>(c));
            images[i] = {pixels[i].data(), w, w, h, 0, 0, 0, 0};
        }
        std::vector<uint8_t> out;
        ASSERT_EQ(SpriteFileBuild(images.data(), 95, 0, &out), 1);
        PutData("spr", "glyphs.spr", std::string(out.begin(), out.end()));
        glyphsPut_ = true;
    }

    // Every file the start-up loads, each just large enough, but `except`.
    void PutStartupFiles(const std::string& except = "") {
        auto put = [&](const char* folder, const char* name, const std::string& bytes) {
            if (except != name) PutData(folder, name, bytes);
        };
        std::string grid;  // sixteen upright lines 20 pixels apart
        for (int i = 0; i < 16; ++i)
            grid += "G 0 " + std::to_string(20 * i) + " " + std::to_string(20 * i) + " 0 " +
                    std::to_string(20 * i) + " 300\n";
        put("txt", "GRID.TXT", grid);
        put("spr", "BRDTILES.SPR",
            std::string(size_t{kLxdBrdTileRecords} * kLxdBrdTileRecordSize, '\0'));
        put("spr", "IFACEPC.SPR", SpriteFileBytes(176, 3, 2));
        put("spr", "RACK.SPR", SpriteFileBytes(27, 4, 5));
        put("spr", "CURTILES.SPR", SpriteFileBytes(1726, 2, 2));
        put("spr", "HILITE.SPR", SpriteFileBytes(225, 2, 3));
        put("spr", "MENUFONT.SPR", SpriteFileBytes(186, 1, 1));
        put("txt", "MENUENG.TXT", StandardMenuText());
        const std::vector<uint8_t> words = dawg_build({"at", "cat", "ta", "tea"});
        put("dat", "wordlist.daw", std::string(words.begin(), words.end()));
        put("dat", "common.daw", std::string(words.begin(), words.end()));
        put("spr", "NOVA.SPR", SpriteFileBytes(1890, 1, 1));
        put("spr", "FLASH.SPR", SpriteFileBytes(2250, 1, 1));
        // The board picture: one pixel, its colour run and the palette.
        std::string board(128, '\0');
        board[0] = 10;
        board[1] = 5;
        board[2] = 1;
        board[3] = 8;
        board += std::string(1, '\x07') + '\x0c' + std::string(768, '\x20');
        put("pcx", "BOARD.PCX", board);
        if (except == "glyphs.spr") glyphsPut_ = true;
        for (const char* f :
             {"ENTRFNT1.FNT", "ENTRFNT2.FNT", "ENTRFNT3.FNT", "pbfnt14.fnt", "pbfnt12.fnt",
              "pbdfnt14.fnt", "pbdfnt12.fnt", "pbfnt10.fnt", "pbdfnt10.fnt"})
            if (except != f) PutFont(f);
    }

    FakePlatform fake;

private:
    bool glyphsPut_ = false;
};
