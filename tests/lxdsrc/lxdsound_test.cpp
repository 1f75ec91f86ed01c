// The game's sound effects by number and option group, and the rotation of
// the background tunes, over the fake audio service.
#include "lxdsrc/lxdsound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/coreevent.h"
#include "fakeplatform.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/public.h"
#include "tests/lxdsrc/lxdworld.h"

namespace {

// Runs the sound code against fake files and a fake audio service. The options, soundID and the
// other globals outlive a test, so SetUp puts them into a known state, and the tests read the
// results from the fake's list of waves, its song path and its log.
class LxdSoundTest : public LxdWorldTest {
protected:
    void SetUp() override {
        LxdWorldTest::SetUp();
        fake.files.SetDriveRoot('D', "/data");
        std::strcpy(gPicDrive, "D:");
        InitGameOptions();
        // The value -1 means that no song is playing, and mapperok at 0 that no MIDI failure has
        // been seen. Either one left over from another test would keep PlayLxdTune from starting a
        // song.
        soundID = -1;
        mapperok = 0;
        InstallCoreSoundHooks();
        for (const char* name : gLxdSoundFileTable) PutData("snd", name);
        // These two are the recordings used for sounds 19 and 20 when hasSlowCD is set.
        PutData("snd", "stomlar.wav");
        PutData("snd", "scredits.wav");
    }
    void TearDown() override {
        soundID = -1;
        mapperok = 0;
        LxdWorldTest::TearDown();
    }
    void PutData(const std::string& folder, const std::string& name) {
        fake.files.Put("D:\\lexidome\\" + folder + "\\" + name, "RIFF");
    }
    // The file names of the waves that started, in order.
    std::string Played() {
        // Keeps what follows the last slash or backslash, or the whole path if it has neither. The
        // list is emptied on the way out, so each call reports only the waves started since the
        // one before.
        std::string out;
        for (const std::string& p : fake.audio.played) {
            out += out.empty() ? "" : " ";
            out += p.substr(p.find_last_of("/\\") + 1);
        }
        fake.audio.played.clear();
        return out;
    }
    // The fake resolves paths in lower case.
    int Opens() const {
        // Counts log entries that begin with the prefix. A failed attempt to open counts as well,
        // which the test of the MIDI failure relies on.
        return static_cast<int>(std::count_if(fake.log.begin(), fake.log.end(), [](auto& s) {
            return s.rfind("audio.OpenMusic", 0) == 0;
        }));
    }
    FakePlatform fake;
};

TEST_F(LxdSoundTest, EachSoundPlaysOnlyWhenItsOptionsAllowIt) {
    struct Case {
        const char* name;
        void (*options)(GameOptions&);
        int32_t id;
        const char* played;
    };
    // Sounds 19 and 20 play even with soundOff set, and 14 ignores the group switches. Sound 11
    // looks at two groups and picks one of three files, or none. The fanfare case clears nine
    // bytes from soundThunder on, so it depends on how the switches lie in GameOptions.
    const Case cases[] = {
        {"a tile laid", [](GameOptions&) {}, 6, "tileplac.wav"},
        {"its group off", [](GameOptions& o) { o.soundTileOnBoard = 0; }, 6, ""},
        {"sounds off", [](GameOptions& o) { o.soundOff = 1; }, 8, ""},
        {"logo with sounds off", [](GameOptions& o) { o.soundOff = 1; }, 19, "tomlar.wav"},
        {"credits with sounds off", [](GameOptions& o) { o.soundOff = 1; }, 20, "credits.wav"},
        {"winner fanfare, every group off", [](GameOptions& o) { std::memset(&o.soundThunder, 0, 9); },
         14, "fanfare.wav"},
        {"chat bells off", [](GameOptions& o) { o.soundChatBells = 0; }, 17, ""},
        {"turn call", [](GameOptions&) {}, 15, "heyyou.wav"},
        {"bingo flash, both on", [](GameOptions&) {}, 11, "thnbingo.wav"},
        {"bingo flash, thunder only", [](GameOptions& o) { o.soundBingo = 0; }, 11, "thunder.wav"},
        {"bingo flash, bingo only", [](GameOptions& o) { o.soundThunder = 0; }, 11, "bingo.wav"},
        {"bingo flash, neither", [](GameOptions& o) { o.soundThunder = o.soundBingo = 0; }, 11, ""},
        {"no such sound", [](GameOptions&) {}, 21, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the global options, so they return to their defaults before the next
        // change is applied.
        InitGameOptions();
        c.options(gGameOptions);
        PlayLxdSound(c.id);
        EXPECT_EQ(Played(), c.played);
    }
}

TEST_F(LxdSoundTest, ASlowDriveAMissingFileAndTheBackground) {
    // The slow drive changes the file for 19 and 20 only; the tile sound keeps its usual file.
    gLexidome.hasSlowCD = 1;
    PlayLxdSound(19);
    PlayLxdSound(20);
    PlayLxdSound(6);
    EXPECT_EQ(Played(), "stomlar.wav scredits.wav tileplac.wav");
    gLexidome.hasSlowCD = 0;
    // A missing file is skipped without a word.
    fake.files.Remove("D:\\lexidome\\snd\\buttin.wav");
    PlayLxdSound(8);
    EXPECT_EQ(Played(), "");
    EXPECT_TRUE(fake.msgbox.boxes.empty());
    // In the background the effect that plays stops instead.
    gSuspended = 1;
    // The log size is noted first, so the check below proves that the call did one thing and no
    // more: it stopped the waves.
    const size_t logged = fake.log.size();
    PlayLxdSound(6);
    gSuspended = 0;
    EXPECT_EQ(Played(), "");
    ASSERT_EQ(fake.log.size(), logged + 1);
    EXPECT_EQ(fake.log.back(), "audio.StopWaves");
}

// The rotation moves one step per call even when a tune is switched off, and wraps after index 19:
// from 18 it goes to 19, 0, 1 and 2. Nothing is opened although all the files are there.
TEST_F(LxdSoundTest, EveryTuneOffStepsTheRotationAndPlaysNothing) {
    for (const char* name : gLxdTuneNames) PutData("mid", name);
    std::memset(gGameOptions.tunesToPlay, 0, sizeof gGameOptions.tunesToPlay);
    gGameOptions.whichTune = 18;
    for (int8_t expected : {19, 0, 1, 2}) {
        PlayLxdTune();
        EXPECT_EQ(gGameOptions.whichTune, expected);
    }
    EXPECT_EQ(Opens(), 0);
    // With the music off the rotation stands still.
    gGameOptions.playTunes = 0;
    PlayLxdTune();
    EXPECT_EQ(gGameOptions.whichTune, 2);
}

// A missing tune costs one tick; a song that plays holds the rotation until
// its end comes through the event pump, and the next tick starts the next.
TEST_F(LxdSoundTest, TheRotationSkipsAMissingTuneAndFollowsTheSongEnd) {
    PutData("mid", "LEXIDOM3.MID");
    PutData("mid", "LEXIDOM4.MID");
    // The index counts from 0, so 1 names LEXIDOM2.MID.
    gGameOptions.whichTune = 1;
    PlayLxdTune();  // LEXIDOM2.MID is missing
    EXPECT_EQ(soundID, -1);
    EXPECT_EQ(gGameOptions.whichTune, 2);
    PlayLxdTune();
    ASSERT_NE(soundID, -1);
    EXPECT_NE(fake.audio.songPath.find("lexidom3.mid"), std::string::npos);
    // The index moves on as soon as a song starts, so it names the next tune and not the one being
    // played. The second call must leave it at 3 because soundID still holds a song.
    EXPECT_EQ(gGameOptions.whichTune, 3);
    PlayLxdTune();
    EXPECT_EQ(gGameOptions.whichTune, 3);
    PlEvent done;
    done.type = PlEventType::MusicDone;
    // The event carries the number of the song that ended. DoEventLoop then sets soundID back to
    // -1, and only after that can the next call start a tune.
    done.code = soundID;
    fake.events.queue.push_back(done);
    DoEventLoop();
    EXPECT_EQ(soundID, -1);
    PlayLxdTune();
    EXPECT_NE(fake.audio.songPath.find("lexidom4.mid"), std::string::npos);
    // In the background the song is closed.
    gSuspended = 1;
    PlayLxdTune();
    gSuspended = 0;
    EXPECT_EQ(soundID, -1);
    EXPECT_FALSE(fake.audio.songOpen);
}

TEST_F(LxdSoundTest, AnIndexOutsideTheListStartsFromTheFirstTune) {
    PutData("mid", "LEXIDOM1.MID");
    // Valid indexes run from 0 to 19, so 20 is the first one past the end. Each bad value plays
    // tune 0 and leaves the index at 1.
    for (int8_t bad : {int8_t{20}, int8_t{-3}, int8_t{127}}) {
        SCOPED_TRACE(static_cast<int>(bad));
        gGameOptions.whichTune = bad;
        PlayLxdTune();
        EXPECT_NE(fake.audio.songPath.find("lexidom1.mid"), std::string::npos);
        EXPECT_EQ(gGameOptions.whichTune, 1);
        // A song still playing would hold the rotation, and the next bad index would never be
        // looked at.
        StopLxdTune();
    }
}

TEST_F(LxdSoundTest, AMidiFailureSwitchesTheMusicOffForTheRun) {
    for (const char* name : gLxdTuneNames) PutData("mid", name);
    fake.audio.failOpen = true;
    PlayLxdTune();
    EXPECT_EQ(mapperok, 1);
    // The service works again from here, yet mapperok stays 1, so no further open is tried.
    fake.audio.failOpen = false;
    // The rotation keeps stepping without playing: 1 + 25 calls over 20 tunes leave the index at
    // 26 - 20 = 6.
    for (int i = 0; i < 25; ++i) PlayLxdTune();
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(soundID, -1);
    EXPECT_EQ(gGameOptions.whichTune, 6);  // 26 ticks from 0
}

TEST_F(LxdSoundTest, TheOnlineRowHandsOverThroughTheLauncher) {
    InstallLxdSound();
    ASSERT_NE(gLxdPlayOnlineNow, nullptr);
    // Static, because only a lambda without captures converts to a plain function pointer, and
    // such a lambda can still use static variables. The same holds for sMessage below.
    static int32_t sAnswer;
    int32_t (*entry)() = [] { return sAnswer; };
    fake.dynlib.libs["libolplay.so"]["PlayOnlineNow"] = reinterpret_cast<void*>(entry);
    static std::string sMessage;
    gLxdGameHooks.DrawLxdMessage = [](const char* text, int32_t) { sMessage = text; };
    sAnswer = 0;
    Menu_PlayOnline();
    EXPECT_EQ(sMessage, "Error Connecting To The Online Play Service");
    sAnswer = 1;
    // The fake platform throws FakeExit where the real one would end the process. Returning
    // normally after the answer 1 is therefore a failure, while the answer 0 only shows the
    // message and returns.
    try {
        Menu_PlayOnline();
        ADD_FAILURE() << "the game went on after the hand-over";
    } catch (const FakeExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    // The game's own calls reach the services installed.
    EXPECT_EQ(gLxdSound.PlayLxdSound, &PlayLxdSound);
    EXPECT_EQ(gLxdSound.PlayLxdTune, &PlayLxdTune);
    EXPECT_EQ(gLxdSound.StopLxdTune, &StopLxdTune);
}

}  // namespace
