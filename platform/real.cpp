// The real services.
#include "platform.h"
#include "posixclock.h"
#include "posixdynlib.h"
#include "posixfiles.h"
#include "posixserial.h"
#include "posixsockets.h"
#include "posixsystem.h"
#include "sdlaudio.h"
#include "sdlevents.h"
#include "sdlmsgbox.h"
#include "sdlvideo.h"
#include "sdlwindow.h"

// The services are function statics, so the pointers in gPlatform stay good until the program
// exits, and a second call stores the same objects again. Callers must run this before they use
// gPlatform's services.
void PlatformUseReal() {
    // Before SDL starts, so that its own handlers stay out.
    PosixCatchTermination();
    static SdlScreen screen;
    static SdlEvents events;
    static SdlWindow window;
    static PosixClock clock;
    static SdlMessageBox msgbox;
    static PosixFiles files;
    static PosixSystem system;
    static PosixDynLib dynlib;
    static PosixSerial serial;
    static PosixSockets sockets;
    // Built after events, whose address it keeps; statics are destroyed in reverse order, so audio
    // goes first.
    static SdlAudio audio(&events);
    gPlatform.screen = &screen;
    gPlatform.events = &events;
    gPlatform.window = &window;
    gPlatform.clock = &clock;
    gPlatform.msgbox = &msgbox;
    gPlatform.files = &files;
    gPlatform.system = &system;
    gPlatform.dynlib = &dynlib;
    gPlatform.serial = &serial;
    gPlatform.sockets = &sockets;
    gPlatform.audio = &audio;
}
