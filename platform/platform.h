// The services the core reaches the machine through. The program installs
// the real ones (PlatformUseReal) before it starts; tests install fakes.
// A service that is not installed stays null, and the core skips its calls.
#pragma once

#include "plaudio.h"
#include "plclock.h"
#include "pldynlib.h"
#include "plevents.h"
#include "plfiles.h"
#include "plmsgbox.h"
#include "plscreen.h"
#include "plserial.h"
#include "plsocket.h"
#include "plsystem.h"
#include "plwindow.h"

struct Platform {
    PlScreen* screen = nullptr;
    PlEvents* events = nullptr;
    PlWindow* window = nullptr;
    PlClock* clock = nullptr;
    PlMessageBox* msgbox = nullptr;
    PlFiles* files = nullptr;
    PlSystem* system = nullptr;
    PlAudio* audio = nullptr;
    PlSerial* serial = nullptr;
    PlSockets* sockets = nullptr;
    PlDynLib* dynlib = nullptr;
};

inline Platform gPlatform;

// Installs the real services into gPlatform (defined by the platform library).
void PlatformUseReal();
