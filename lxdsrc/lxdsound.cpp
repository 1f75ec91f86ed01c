// Sound effects by number and the background music rotation, over the
// core's wave and MIDI services; files come from the game's data search.
#include "lxdsrc/lxdsound.h"

#include <cstdio>

#include "core/core.h"
#include "core/olplay.h"
#include "lxdsrc/lxdcodes.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtools.h"
#include "lxdsrc/public.h"

// Indexed by sound id, in step with kSoundOption below: an entry moved here without its partner
// would put a sound under another sound's option.
const char* const gLxdSoundFileTable[kLxdNumSounds] = {
    "blowaway.wav", "bigdrop.wav",  "newletr.wav", "bingo.wav",    "smaltile.wav", "buttout.wav",
    "tileplac.wav", "thunder.wav",  "buttin.wav",  "thunblow.wav", "windtree.wav", "thnbingo.wav",
    "endgame1.wav", "endgame2.wav", "fanfare.wav", "heyyou.wav",   "heyyo.wav",    "messin.wav",
    "messout.wav",  "tomlar.wav",   "credits.wav",
};

const char* const gLxdTuneNames[kLxdNumTunes] = {
    "LEXIDOM1.MID", "LEXIDOM2.MID", "LEXIDOM3.MID", "LEXIDOM4.MID", "LEXIDOM5.MID",
    "LEXIDOM6.MID", "LEXIDOM7.MID", "LEXIDOM8.MID", "LEXIDOM9.MID", "LEXIDO10.MID",
    "2PARTINV.MID", "CANON.MID",    "MINUET.MID",   "BLUDANUB.MID", "MOONLITE.MID",
    "FURELISE.MID", "SEVILLE.MID",  "SYMPH40.MID",  "MINUTNG.MID",  "NUTCRACK.MID",
};

namespace {

// The option group each sound needs; null for the sounds that always play.
int8_t GameOptions::*const kSoundOption[kLxdNumSounds] = {
    &GameOptions::soundBlowAway,
    &GameOptions::soundTileOnRack,
    &GameOptions::soundNovas,
    &GameOptions::soundBingo,
    &GameOptions::soundNovas,
    &GameOptions::soundButton,
    &GameOptions::soundTileOnBoard,
    &GameOptions::soundThunder,
    &GameOptions::soundButton,
    nullptr,
    &GameOptions::soundBlowAway,
    &GameOptions::soundThunder,  // 11: see PlayLxdSound
    nullptr,
    nullptr,
    nullptr,
    &GameOptions::soundNetTurnNotification,
    &GameOptions::soundNetTurnNotification,
    &GameOptions::soundChatBells,
    &GameOptions::soundChatBells,
    nullptr,
    nullptr,
};

}  // namespace

void PlayLxdSound(int32_t id) {
    if (gSuspended) {
        // While the game is suspended a request for a sound also silences what is already playing.
        StopLxdSound();
        return;
    }
    if (id < 0 || id >= kLxdNumSounds) return;
    const GameOptions& o = gGameOptions;
    if (o.soundOff && id != kSoundTomlar && id != kSoundCredits) return;
    if (id == kSoundThunderBingo) {
        // The bingo's lightning: both sounds together, or the one allowed.
        if (!o.soundThunder && !o.soundBingo) return;
        // At least one of the two options is on here, so at most one of these lines changes id.
        // With soundBingo off and soundThunder on, id becomes kSoundThunder and the second line
        // leaves it alone. The table test is skipped for this id, its options being settled here.
        if (!o.soundBingo) id = kSoundThunder;
        if (!o.soundThunder) id = kSoundBingo;
    } else if (kSoundOption[id] && !(o.*kSoundOption[id])) {
        return;
    }
    char name[32];
    const char* file = gLxdSoundFileTable[id];
    // With hasSlowCD set, these two play from files with an s in front: "credits.wav" turns into
    // "scredits.wav". name is declared outside the block because file still points into it
    // afterwards.
    if (gLexidome.hasSlowCD && (id == kSoundTomlar || id == kSoundCredits)) {
        std::snprintf(name, sizeof name, "s%s", file);
        file = name;
    }
    char path[kLxdPathSize];
    if (GetLxdFilePath(file, path, 0)) PlaySoundFile(path, 1);
}

void StopLxdSound() { KillSounds(); }

int32_t LxdSoundIsPlaying() { return 0; }

void PlayLxdTune() {
    if (gSuspended)
        StopLxdTune();
    else
        PlayWinTune();
}

void StopLxdTune() { StopWinTune(); }

void PlayWinTune() {
    GameOptions& o = gGameOptions;
    // The idle step comes here on every tick, so this guard keeps whichTune from running ahead
    // while a song plays.
    if (!o.playTunes || soundID != -1) return;
    // An index from the options file is taken only within the list.
    int32_t tune = o.whichTune;
    if (tune < 0 || tune >= kLxdNumTunes) tune = 0;
    char path[kLxdPathSize];
    // A tune that is switched off or not found is passed over, yet the index still moves on. Each
    // call tries one tune and the next call takes the next.
    if (o.tunesToPlay[tune] && GetLxdFilePath(gLxdTuneNames[tune], path, 0))
        PlayMidiSound(path, display.hwnd);
    ++tune;
    // After tune 19 the index would be 20, so it wraps to 0.
    o.whichTune = static_cast<int8_t>(tune < kLxdNumTunes ? tune : 0);
}

void StopWinTune() {
    if (soundID != -1) TurnMusicOff();
}

void InstallLxdSound() {
    // Filled by position, so the functions must stay in the struct's member order.
    gLxdSound = {PlayLxdSound, StopLxdSound, PlayLxdTune, StopLxdTune, CheckProfileString};
    gLxdPlayOnlineNow = PlayOnlineNow;
}
