// Start-up of the core, the drawing ports and memory areas, and the one
// way out.
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "corechr.h"
#include "platform.h"

namespace {

constexpr int16_t kGameWidth = 640;
constexpr int16_t kGameHeight = 480;

#ifdef LEXIDOME_SECOND_BUILD
constexpr bool kSecondBuild = true;
#else
constexpr bool kSecondBuild = false;
#endif

// Without a message box service the text is dropped and the caller carries on to its exit.
void Box(const char* title, const char* text, PlIcon icon) {
    if (gPlatform.msgbox) gPlatform.msgbox->Show(title, text, icon);
}

// The platform gets the first chance to end the process. std::exit follows for when there is no
// system service or its Exit comes back, which keeps the noreturn promise.
[[noreturn]] void EndProcess(int code) {
    if (gPlatform.system) gPlatform.system->Exit(code);
    std::exit(code);
}

uint8_t* AllocateArea(size_t size) { return static_cast<uint8_t*>(std::calloc(1, size)); }

// Takes the address of the pointer so that it can be cleared. A second release then frees null,
// which does nothing.
void FreeArea(uint8_t** area) {
    std::free(*area);
    *area = nullptr;
}

struct MemoryArea {
    uint8_t** area;
    size_t size;
    int16_t n;  // of the fatal error when it cannot be made
};

// In the order they are made and freed.
const MemoryArea kMemoryAreas[] = {
    {&gObjArea, kObjAreaSize, 0},       {&gChrArea, kChrAreaSize, 0},
    {&gWavArea, kWavAreaSize, 0},       {&gwavdata, kWavDataSize, 4},
    {&gwavdata1, kWavDataSize, 4},      {&gwavdata2, kWavDataSize, 4},
    {&gwavdata3, kWavDataSize, 4},      {&gwavdata4, kWavDataSize, 4},
    {&gwavdata5, kWavDataSize, 4},      {&gwavdata6, kWavDataSize, 4},
    {&gwavdata7, kWavDataSize, 4},      {&gwavdata8, kWavDataSize, 4},
    {&gSpriteArea, kSpriteAreaSize, 0}, {&gSpriteSaveArea, kSpriteSaveAreaSize, 0},
};

// A non-zero hdc marks the port as open, so a port already released or never opened is passed
// over. bitmap and BaseAddr hold the same block, one as a handle and one as a pointer, so it is
// freed once.
void ReleasePort(Port* p) {
    if (!p->hdc) return;
    std::free(reinterpret_cast<void*>(p->bitmap));
    p->bitmap = 0;
    p->origbitmap = 0;
    p->hdc = 0;
    p->BaseAddr = nullptr;
}

void ReleaseAreas() {
    for (const MemoryArea& a : kMemoryAreas) FreeArea(a.area);
    // This is only an alias of the general port's pixels, which ReleasePort frees, so it is
    // cleared here and not freed.
    gGeneralArea = nullptr;
    // The fonts lived in the character area.
    ForgetChrFonts();
}

void StopSound() {
    if (gPlatform.audio) gPlatform.audio->StopWaves();
}

void ReleaseCapture() {
    if (gPlatform.window) gPlatform.window->ReleaseCapture();
}

}  // namespace

// Returns null when the display will do, otherwise the text to show. A display of 32 bits and one
// plane passes in the second build and is refused in the other, which wants exactly 8 bits.
const char* CoreDisplayTest(int16_t bitsPerPixel, int16_t colourPlanes, bool secondBuild) {
    if (secondBuild)
        return (bitsPerPixel >= 8 && colourPlanes == 1)
                   ? nullptr
                   : "256 or more colors are needed to run this game.\n";
    return (bitsPerPixel == 8 && colourPlanes == 1)
               ? nullptr
               : "This application must be run in 256 color mode.\n";
}

// Half the space left over: 1024 across gives (1024 - 640) / 2 = 192. A resolution below the
// game's size gives a negative offset.
int16_t CoreClientOffset(int16_t resolution, int16_t gameSize) {
    return static_cast<int16_t>((resolution - gameSize) / 2);
}

// With no file service there is nothing to lock, and that counts as success.
bool CoreLockWorkingFolder() { return !gPlatform.files || gPlatform.files->Lock("lxdlock.dat"); }

void CoreCopyCommandLine(int argc, char** argv) {
    // The arguments joined by blanks; a longer line is cut to what fits.
    gCommandLine[0] = '\0';
    size_t used = 0;
    for (int i = 1; i < argc; ++i) {
        if (i > 1 && used + 1 < sizeof gCommandLine) {
            gCommandLine[used++] = ' ';
            gCommandLine[used] = '\0';
        }
        // With the buffer full, used is its size less one, so no blank is added and one byte is
        // left for the terminator. The length is read back because the copy may have been cut,
        // which relies on CoreCopyString terminating what it writes.
        CoreCopyString(gCommandLine + used, sizeof gCommandLine - used, argv[i]);
        used = std::strlen(gCommandLine);
    }
}

// Brings the game up in a fixed order: display test, window and ports, timer, CD, cursors,
// sprites. The display is tested before anything is opened, so a refusal can end the process
// directly with nothing to release.
void GameEntrance(CoreHandle instance, CoreHandle prevInstance) {
    gStartGameTime = gCurrentGameTime = GetCoreTime();
    gLastGameTime = 0;

    // Without a screen service all four values are zero, which the display test below refuses in
    // either build.
    PlDisplayCaps caps = gPlatform.screen ? gPlatform.screen->QueryDisplay() : PlDisplayCaps{0, 0, 0, 0};
    bitspixel = static_cast<int16_t>(caps.bitsPerPixel);
    planes = static_cast<int16_t>(caps.planes);
    horzRes = static_cast<int16_t>(caps.width);
    vertRes = static_cast<int16_t>(caps.height);
    window640x480 = (horzRes == kGameWidth && vertRes == kGameHeight) ? 1 : 0;
    if (const char* refusal = CoreDisplayTest(bitspixel, planes, kSecondBuild)) {
        Box("Error!", refusal, PlIcon::Stop);
        EndProcess(1);
    }

    // No window class to register here: the screen service makes the window.
    thisInstance = instance;

    // One set-up. The second set-up after a discarded hidden first window
    // has nothing to do on this platform; the state it leaves is the same.
    // A refused second copy ends here, having written nothing.
    if (!DoMySetupStuff(instance, prevInstance, 1)) {
        // Set first because GameExit passes gExitCode to the system and does not return.
        gExitCode = 1;
        GameExit();
    }

    // A hook that is not set counts as success here, as it does for the sprites below; only one
    // that returns zero stops the start.
    if (gCoreHooks.StartTimer && !gCoreHooks.StartTimer()) {
        Box("Lexidome", "Too many clocks or timers!", PlIcon::Exclamation);
        EndProcess(1);
    }

    // The window is made at the game area's size, at 0, 0 on a screen of
    // exactly that size; otherwise it is centred.
    if (!window640x480) CenterWindow();
    if (gPlatform.window) gPlatform.window->Show();

    gGlobalCDID = gCoreHooks.InitializeCD ? gCoreHooks.InitializeCD() : 0;

    // Entry 2 names a cursor resource the program does not hold.
    hCursor[0] = static_cast<CoreHandle>(PlCursor::Arrow) + 1;
    hCursor[1] = static_cast<CoreHandle>(PlCursor::Wait) + 1;
    hCursor[2] = 0;

    if (gCoreHooks.SpriteInit && !gCoreHooks.SpriteInit()) {
        Box("ERROR", "Failed to Init Sprites", PlIcon::None);
        GameExit();
    }

    if (gPlatform.window) gPlatform.window->SetCursor(PlCursor::Arrow);
}

// Returns 0 only when another copy is running; a window or memory failure goes to fatalerror
// instead. The palette is set up first because CreateGameWindow realizes it.
int16_t DoMySetupStuff(CoreHandle, CoreHandle prevInstance, int16_t okToShow) {
    InitGodPalette();
    CreateGameWindow();
    if (prevInstance) {
        Box("Program Error",
            "Sorry! Only one game at a time!\nAnother copy of Lexidome is running in this folder.",
            PlIcon::Stop);
        return 0;
    }
    CenterWindow();
    if (okToShow == 1 && gPlatform.window) gPlatform.window->Show();
    std::srand(static_cast<unsigned>(GetCoreTime()));
    if (gCoreHooks.PresetFonts) gCoreHooks.PresetFonts();
    return 1;
}

void CreateGameWindow() {
    PlScreen* screen = gPlatform.screen;
    if (!screen || !screen->Open(horzRes, vertRes, "Lexidome")) fatalerror(1, 0, 0);
    display.hwnd = 1;
    display.hdc = 1;

    // Asked again now that the screen is open, so depth and planes are those of the opened screen.
    // horzRes and vertRes keep the values from GameEntrance.
    PlDisplayCaps caps = screen->QueryDisplay();
    bitspixel = static_cast<int16_t>(caps.bitsPerPixel);
    planes = static_cast<int16_t>(caps.planes);

    gClientOffsetX = CoreClientOffset(horzRes, kGameWidth);
    gClientOffsetY = CoreClientOffset(vertRes, kGameHeight);

    SetCoreRect(&display.rect, 0, 0, kGameWidth, kGameHeight);
    display.width = kGameWidth;
    display.height = kGameHeight;
    display.font = -1;
    // The display port has no pixel block of its own, which is why ReleaseAllPorts leaves it out.
    display.BaseAddr = nullptr;

    RealizeGodPalette();

    if (!OpenAllPorts()) fatalerror(1, 0, 0);
}

// Makes the memory areas, then a one-byte-per-pixel buffer for each of the five off-screen ports.
// Failures go to fatalerror, so the return value is 1 whenever it returns.
int16_t OpenAllPorts() {
    for (const MemoryArea& a : kMemoryAreas) {
        *a.area = AllocateArea(a.size);
        if (!*a.area) fatalerror(1, 0, a.n);
    }

    CoreBitmapInfoHeader& h = Info.bmiHeader;
    h.biSize = 40;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = 0;
    // 640 x 480 at one byte a pixel. It is not recomputed for the ports below, whatever their
    // bounds.
    h.biSizeImage = 307200;
    h.biXPelsPerMeter = 0;
    h.biYPelsPerMeter = 0;
    h.biClrUsed = 256;
    h.biClrImportant = 256;
    // Entries 0 to 254 start black and 255 white; each port gets its own copy of this table below.
    for (int i = 0; i < 255; ++i) Info.bmiColors[i] = {0, 0, 0, 1};
    Info.bmiColors[255] = {255, 255, 255, 1};

    struct {
        Port* port;
        const Rect* bounds;
    } ports[] = {
        {&pristine, &pristineBounds}, {&work, &workBounds},       {&pic, &picBounds},
        {&button, &buttonBounds},     {&general, &generalBounds},
    };
    // Width and height are read straight from right and bottom, so the bounds must start at 0, 0.
    for (auto& [p, bounds] : ports) {
        h.biWidth = bounds->right;
        h.biHeight = bounds->bottom * Orientation;
        size_t bytes = static_cast<size_t>(bounds->right) * static_cast<size_t>(bounds->bottom);
        // An empty rectangle still asks for one byte, since calloc may return null for a size of
        // zero and null has to mean failure here.
        void* pixels = std::calloc(1, bytes ? bytes : 1);
        p->hdc = 1;
        if (!pixels) {
            // Marks the port closed again, so that a release on the way out skips it.
            p->hdc = 0;
            fatalerror(1, 0, 0);
        }
        p->bitmap = reinterpret_cast<CoreHandle>(pixels);
        p->origbitmap = 0;
        p->BaseAddr = static_cast<uint8_t*>(pixels);
        p->font = -1;
        p->width = bounds->right;
        p->RowBytes = bounds->right;
        p->height = bounds->bottom;
        p->rect = *bounds;
        p->Header = nullptr;
        std::memcpy(p->ColorTable, Info.bmiColors, sizeof p->ColorTable);
        if (p == &work) FillPort(&work, 0);
        if (p == &general) gGeneralArea = general.BaseAddr;
    }

    SetCoreRect(&gSpriteBounds, 0, 0, 1344, 672);
    return 1;
}

void ReleaseAllPorts() {
    for (Port* p : {&work, &pic, &pristine, &button, &general}) ReleasePort(p);
    ReleaseAreas();
}

void CenterWindow() {
    if (gPlatform.window) gPlatform.window->Center();
}

// The tear-down of GameExit for a caller that goes on running: it returns, and it leaves the
// folder lock, the hidden cursor and the AVI hook alone.
void FakeGoodbye() {
    ReleaseAllPorts();
    StopSound();
    DeleteGodPalette();
    ReleaseCapture();
}

// The AVI hook runs first, while the ports and areas still exist. Calling this after FakeGoodbye
// finds the ports closed and the area pointers null, so nothing is freed twice. The folder lock is
// given up just before the process ends.
[[noreturn]] void GameExit() {
    if (gCoreHooks.termAVI) gCoreHooks.termAVI();
    if (mouse.hidden) ShowCoreCursor();
    ReleaseAllPorts();
    // The static colours need no handing back on this platform.
    StopSound();
    DeleteGodPalette();
    ReleaseCapture();
    if (gPlatform.files) gPlatform.files->Unlock();
    EndProcess(gExitCode);
}

// Only records the choice. A value at or past gNumberOfCursors is ignored and the current cursor
// stays.
void SetCoreCursor(int16_t val) {
    if (val < gNumberOfCursors) gCurrentCursor = val;
}

void SetUpMenus() {}
void HandleMenu(int16_t, int32_t) {}
