// The core's sound effects, the one MIDI song and its end, the absent
// compact-disc and video devices, and the online-play launcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core.h"
#include "coreavi.h"
#include "corecd.h"
#include "coreevent.h"
#include "fakeplatform.h"
#include "olplay.h"
#include "posixdynlib.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        soundID = -1;
        mapperok = 0;
        gSuspended = 0;
        InstallCoreSoundHooks();
        fake.files.SetDriveRoot('D', "/data");
    }
    void TearDown() override {
        soundID = -1;
        mapperok = 0;
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(fake.log.begin(), fake.log.end(),
                                              [&](auto& s) { return s.rfind(prefix, 0) == 0; }));
    }
    FakePlatform fake;
};

TEST_F(SoundTest, WaveSoundsPlayAsTheyAreAsked) {
    const char* kPath = "D:\\lexidome\\snd\\tileplac.wav";
    // Asynchronous: plays the resolved file.
    EXPECT_EQ(PlaySoundFile(kPath, 1), 1);
    ASSERT_EQ(fake.audio.played.size(), 1u);
    EXPECT_EQ(fake.audio.played[0], fake.files.Resolve(kPath));
    EXPECT_STREQ(gFilename, kPath);
    // Waiting: not at all while another sound plays, else to its end.
    fake.audio.wavePlaying = true;
    EXPECT_EQ(PlaySoundFile(kPath, 0), 0);
    fake.audio.wavePlaying = false;
    EXPECT_EQ(PlaySoundFile(kPath, 0), 1);
    EXPECT_EQ(fake.log.back(), "audio.PlayWave wait " + fake.files.Resolve(kPath));
    KillSounds();
    EXPECT_EQ(fake.log.back(), "audio.StopWaves");
    // No output device: nothing plays.
    fake.audio.available = false;
    EXPECT_EQ(PlaySoundFile(kPath, 1), 0);
    EXPECT_EQ(fake.audio.played.size(), 2u);
}

TEST_F(SoundTest, ASecondSongClosesTheFirst) {
    ASSERT_EQ(PlayMidiSound("D:\\lexidome\\mid\\CANON.MID", 1), 1);
    const int16_t first = soundID;
    EXPECT_NE(first, -1);
    EXPECT_EQ(fake.audio.songGeneration, first);
    ASSERT_EQ(PlayMidiSound("D:\\lexidome\\mid\\MINUET.MID", 1), 1);
    EXPECT_NE(soundID, first);
    EXPECT_EQ(fake.audio.closes, 1);
    EXPECT_EQ(fake.audio.songPath, fake.files.Resolve("D:\\lexidome\\mid\\MINUET.MID"));
    TurnMusicOff();
    EXPECT_EQ(soundID, -1);
    EXPECT_EQ(fake.audio.closes, 2);
}

// Every failure switches music off for the run; after it no call reaches
// the device, and a closed song is never acted on again.
TEST_F(SoundTest, AMidiFailureSwitchesMusicOffForTheRun) {
    struct Case {
        const char* name;
        bool FakeAudio::*fail;
        int32_t result;  // of the failing call
        int boxes;       // "MIDI MAPPER Port INVALID." boxes
    };
    const Case cases[] = {
        {"open", &FakeAudio::failOpen, 0, 0},
        {"port query", &FakeAudio::failPort, 0, 1},
        {"mapper", &FakeAudio::failMapper, 1, 1},
        {"play", &FakeAudio::failPlay, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform local;
        local.files.SetDriveRoot('D', "/data");
        soundID = -1;
        mapperok = 0;
        local.audio.*c.fail = true;
        EXPECT_EQ(PlayMidiSound("D:\\lexidome\\mid\\CANON.MID", 1), c.result);
        EXPECT_EQ(mapperok, 1);
        EXPECT_EQ(static_cast<int>(local.msgbox.boxes.size()), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(local.msgbox.boxes[0].title, "* ERROR *");
            EXPECT_EQ(local.msgbox.boxes[0].text, "MIDI MAPPER Port INVALID..Function PlayMidiSound");
        }
        if (c.result == 0) {
            EXPECT_EQ(soundID, -1);
            EXPECT_FALSE(local.audio.songOpen);
        }
        TurnMusicOff();
        const size_t logged = local.log.size();
        local.audio.*c.fail = false;
        EXPECT_EQ(PlayMidiSound("D:\\lexidome\\mid\\MINUET.MID", 1), 0);
        PauseMidi();
        PlayMidi();
        TurnMusicOff();
        EXPECT_EQ(local.log.size(), logged);
    }
}

TEST_F(SoundTest, PauseAndResumeActOnlyOnAnOpenSong) {
    PauseMidi();
    PlayMidi();
    EXPECT_EQ(Count("audio.PauseMusic") + Count("audio.ResumeMusic"), 0);
    ASSERT_EQ(PlayMidiSound("D:\\lexidome\\mid\\CANON.MID", 1), 1);
    // The window going to the background and back pauses and resumes it.
    PlEvent lost, gained;
    lost.type = PlEventType::FocusLost;
    gained.type = PlEventType::FocusGained;
    fake.events.queue = {lost, gained};
    DoEventLoop();
    EXPECT_EQ(Count("audio.PauseMusic"), 1);
    EXPECT_EQ(Count("audio.ResumeMusic"), 1);
    RepeatSong();
    TurnMusicOn();
    EXPECT_NE(soundID, -1);
}

// Only the natural end of the song that is open closes it: not the end of an
// older song, and nothing after the song was switched off.
TEST_F(SoundTest, ASongEndClosesOnlyTheCurrentSong) {
    auto end = [&](int32_t id) {
        PlEvent done;
        done.type = PlEventType::MusicDone;
        done.code = id;
        fake.events.queue.push_back(done);
        DoEventLoop();
    };
    ASSERT_EQ(PlayMidiSound("D:\\lexidome\\mid\\CANON.MID", 1), 1);
    const int16_t older = soundID;
    ASSERT_EQ(PlayMidiSound("D:\\lexidome\\mid\\MINUET.MID", 1), 1);
    const int16_t current = soundID;
    end(older);
    EXPECT_EQ(soundID, current);
    EXPECT_TRUE(fake.audio.songOpen);
    end(current);
    EXPECT_EQ(soundID, -1);
    EXPECT_FALSE(fake.audio.songOpen);
    EXPECT_EQ(fake.audio.closes, 2);

    ASSERT_EQ(PlayMidiSound("D:\\lexidome\\mid\\CANON.MID", 1), 1);
    const int16_t stopped = soundID;
    TurnMusicOff();
    end(stopped);
    EXPECT_EQ(fake.audio.closes, 3);
    EXPECT_EQ(Count("audio.CloseMusic"), 3);
}

TEST_F(SoundTest, CompactDiscAndVideoAnswerAsAbsentDevices) {
    EXPECT_EQ(InitializeCD(), 0);
    gGlobalCDID = 0;
    const int polls = fake.events.polls;
    for (int16_t command : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(HandleCD(command, 2, 75, 10), 0u);
    }
    EXPECT_EQ(fake.events.polls, polls);  // command 0 never waited
    EXPECT_EQ(gGlobalCDID, 0);
    // The window's destroy handler stops the disc through the hook.
    ASSERT_NE(gCoreEventHooks.HandleCD, nullptr);
    EXPECT_EQ(gCoreEventHooks.HandleCD(1, 0, 0, 0), 0);
    EXPECT_EQ(InitAVI(), 0);
    PlayAVI("intro.avi", &fullrect);
    EXPECT_EQ(gfMovieOpen, 0);
    EXPECT_EQ(gfPlaying, 0);
    termAVI();
    // There is no system configuration to change.
    EXPECT_EQ(CheckProfileString(), 1);
    EXPECT_FALSE(fake.files.Has("system.ini"));
}

TEST_F(SoundTest, TheLauncherWarnsWhenTheLibraryOrItsEntryIsMissing) {
    static int32_t sCalls;
    sCalls = 0;
    int32_t (*entry)() = [] { return ++sCalls, int32_t{5}; };
    fake.dynlib.libs["libolplay.so"] = {};
    fake.dynlib.onlineLibrary = "nowhere.so";
    EXPECT_EQ(PlayOnlineNow(), 0);
    fake.dynlib.onlineLibrary = "libolplay.so";
    EXPECT_EQ(PlayOnlineNow(), 0);
    EXPECT_EQ(fake.dynlib.unloaded, std::vector<std::string>{"libolplay.so"});
    fake.dynlib.libs["libolplay.so"]["PlayOnlineNow"] = reinterpret_cast<void*>(entry);
    EXPECT_EQ(PlayOnlineNow(), 5);
    EXPECT_EQ(sCalls, 1);
    EXPECT_EQ(fake.dynlib.unloaded.size(), 2u);
    EXPECT_EQ(hOnlineLib, nullptr);
    ASSERT_EQ(fake.msgbox.boxes.size(), 2u);
    EXPECT_EQ(fake.msgbox.boxes[0].title, "Warning");
    EXPECT_EQ(fake.msgbox.boxes[0].text, "olplay.dll not found");
    EXPECT_EQ(fake.msgbox.boxes[0].icon, PlIcon::None);
    EXPECT_EQ(fake.msgbox.boxes[1].title, "Warning");
    EXPECT_EQ(fake.msgbox.boxes[1].text, "Unable to load function PlayOnlineNow from olplay.dll");
}

// The same three outcomes with real libraries, named by the setting.
TEST_F(SoundTest, TheLauncherLoadsTheLibraryTheSettingNames) {
    PosixDynLib posix;
    gPlatform.dynlib = &posix;
    struct Case {
        const char* library;
        int32_t result;
        const char* warning;
    };
    const Case cases[] = {
        {"/nonexistent/libolplay.so", 0, "olplay.dll not found"},
        {OLPLAY_NO_ENTRY, 0, "Unable to load function PlayOnlineNow from olplay.dll"},
        {OLPLAY_WITH_ENTRY, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        fake.msgbox.boxes.clear();
        setenv("LEXIDOME_OLPLAY", c.library, 1);
        EXPECT_EQ(PlayOnlineNow(), c.result);
        ASSERT_EQ(fake.msgbox.boxes.size(), c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_EQ(fake.msgbox.boxes[0].text, c.warning);
        }
        EXPECT_EQ(hOnlineLib, nullptr);
    }
    // Without the setting: "libolplay.so" in the program's own folder.
    unsetenv("LEXIDOME_OLPLAY");
    const std::string name = posix.OnlineLibrary();
    ASSERT_GT(name.size(), 13u);
    EXPECT_EQ(name.substr(name.size() - 13), "/libolplay.so");
    EXPECT_EQ(name[0], '/');
}

}  // namespace
