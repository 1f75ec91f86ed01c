// The core's two error boxes; the fatal one ends the program.
#include <cstdio>
#include <cstring>

#include "core.h"
#include "platform.h"

// Formats and shows the error boxes. The wording of the fatal one is built apart from showing it,
// so the text can be had without a box or an exit. fatalerror, and SHOWERROR in mode 1, set
// gExitCode to 1 before GameExit; without a message box they skip the box but still end the
// program.
void CoreFatalErrorText(int16_t kind, int16_t sub, int16_t n, char* text, size_t size) {
    if (size == 0) return;
    text[0] = '\0';
    switch (kind) {
        case 0: {
            const char* tail = "";
            // With sub 1 and n 12 the text is "(E12) - Not Enough Memory For--"; a sub outside 0
            // to 2 adds nothing after "For".
            if (sub == 0) tail = " Text.";
            if (sub == 1) tail = "--";
            if (sub == 2) tail = " other things";
            std::snprintf(text, size, "(E%d) - Not Enough Memory For%s", n, tail);
            break;
        }
        case 1: std::snprintf(text, size, "(E%d) - Cannot find file:%s", n, oopsname); break;
        case 2: std::snprintf(text, size, "(E%d) - Error Reading File:%s", n, oopsname); break;
        case 3: std::snprintf(text, size, "(E%d) - Error Loading Resource %d", n, sub); break;
        case 4: std::snprintf(text, size, "(E%d) - Tavrel is Bored!", n); break;
        default: break;
    }
}

int16_t fatalerror(int16_t kind, int16_t sub, int16_t n) {
    // An unknown kind returns 0 before anything is released or shown.
    if (kind < 0 || kind > 4) return 0;
    DeleteGodPalette();
    if (gPlatform.window) gPlatform.window->ReleaseCapture();
    char text[256];
    CoreFatalErrorText(kind, sub, n, text, sizeof text);
    if (gPlatform.msgbox) gPlatform.msgbox->Show("FERRUN - ERROR", text, PlIcon::Stop);
    gExitCode = 1;
    GameExit();
}

void SHOWERROR(const char* a, const char* b, int16_t mode) {
    // Mode 0 shows the stop icon and returns, 1 shows it and exits, 2 shows the information icon
    // and returns.
    if (mode < 0 || mode > 2) return;
    // a and b together, cut to 255 characters.
    char text[256];
    std::snprintf(text, sizeof text, "%s%s", a ? a : "", b ? b : "");
    if (gPlatform.msgbox)
        gPlatform.msgbox->Show("* ERROR *", text, mode == 2 ? PlIcon::Information : PlIcon::Stop);
    if (mode == 1) {
        gExitCode = 1;
        GameExit();
    }
}
