// The online-play launcher. The library's file comes from the platform (a
// setting, or "libolplay.so" beside the program); the warnings keep the
// service's own library name.
#include "olplay.h"

#include <cstdio>
#include <string>

#include "platform.h"

// Runs the outside service for one call: PlayOnlineNow loads the library, looks up its entry,
// calls it and unloads it again. The handle and the entry pointer are globals shared by these
// steps, so the load must come before the lookup.
void* hOnlineLib = nullptr;
int32_t (*PlayOnlineNowInDLL)() = nullptr;

namespace {

constexpr char kEntryName[] = "PlayOnlineNow";

void Warning(const char* text) {
    if (gPlatform.msgbox) gPlatform.msgbox->Show("Warning", text, PlIcon::None);
}

// Clears both globals together, since the entry pointer is worthless once its library is unloaded.
void FreeOnlineDll() {
    if (hOnlineLib && gPlatform.dynlib) gPlatform.dynlib->Unload(hOnlineLib);
    hOnlineLib = nullptr;
    PlayOnlineNowInDLL = nullptr;
}

}  // namespace

int32_t LoadOnlineDll() {
    PlDynLib* lib = gPlatform.dynlib;
    hOnlineLib = lib ? lib->Load(lib->OnlineLibrary()) : nullptr;
    return hOnlineLib ? 1 : 0;
}

int32_t PlayOnlineNowGetProcAddress() {
    void* entry = gPlatform.dynlib ? gPlatform.dynlib->Symbol(hOnlineLib, kEntryName) : nullptr;
    PlayOnlineNowInDLL = reinterpret_cast<int32_t (*)()>(entry);
    return PlayOnlineNowInDLL ? 1 : 0;
}

int32_t PlayOnlineNow() {
    if (!LoadOnlineDll()) {
        Warning("olplay.dll not found");
        return 0;
    }
    if (!PlayOnlineNowGetProcAddress()) {
        char text[96];
        std::snprintf(text, sizeof text, "Unable to load function %s from olplay.dll", kEntryName);
        Warning(text);
        // The library did load here, so it must be released before giving up.
        FreeOnlineDll();
        return 0;
    }
    // The result is kept in a local because the entry's code is gone after the unload.
    const int32_t result = PlayOnlineNowInDLL();
    FreeOnlineDll();
    return result;
}
