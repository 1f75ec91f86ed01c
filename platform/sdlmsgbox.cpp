#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "posixsystem.h"
#include "sdlmsgbox.h"
#include "sdlvideo.h"

namespace {

// Drivers without a screen: SDL would still try to open a box on the
// desktop named by the environment, so the text goes to standard error.
bool Headless() {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver()
                                                     : std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void ToStandardError(const char* title, const char* text) {
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
}

}  // namespace

PlAnswer SdlMessageBox::Show(const char* title, const char* text, PlIcon icon, PlButtons buttons) {
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if (icon == PlIcon::Stop) flags = SDL_MESSAGEBOX_ERROR;
    if (icon == PlIcon::Exclamation) flags = SDL_MESSAGEBOX_WARNING;

    SDL_MessageBoxButtonData data[2];
    int count = 1;
    PlAnswer answers[2] = {PlAnswer::Ok, PlAnswer::Cancel};
    switch (buttons) {
        case PlButtons::Ok:
            data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                       0, "OK"};
            break;
        case PlButtons::OkCancel:
            data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"};
            data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Cancel"};
            count = 2;
            break;
        case PlButtons::YesNo:
            data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Yes"};
            data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "No"};
            answers[0] = PlAnswer::Yes;
            answers[1] = PlAnswer::No;
            count = 2;
            break;
    }
    SDL_MessageBoxData box = {};
    box.flags = flags;
    box.window = SdlGameWindow();
    box.title = title;
    box.message = text;
    box.numbuttons = count;
    box.buttons = data;
    if (PosixTerminationRequested()) {
        ToStandardError(title, text);
        return answers[count - 1];
    }
    if (Headless()) {
        ToStandardError(title, text);
        return answers[0];
    }
    // The box waits for a person; a request to end the program must not.
    int chosen = -1;
    int shown = -1;
    if (!PosixRunUntilTerminated([&] { shown = SDL_ShowMessageBox(&box, &chosen); }))
        return answers[count - 1];
    if (shown != 0) {
        // No display to show it on.
        ToStandardError(title, text);
        return answers[0];
    }
    if (chosen < 0 || chosen >= count) chosen = count - 1;  // closed without a button
    return answers[chosen];
}
