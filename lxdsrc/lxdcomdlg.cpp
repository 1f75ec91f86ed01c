#include "lxdsrc/lxdcomdlg.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/lxdzbuf.h"
#include "lxdsrc/public.h"

#include <cstdio>
#include <cstring>

#include "core/corelink.h"
#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"

namespace {

constexpr int32_t kBox = 171, kAbortOut = 172, kAbortIn = 173, kAbortOff = 174;
constexpr int32_t kOkOut = 175, kOkIn = 176, kOkOff = 177, kUpperArea = 178, kLowerArea = 179;
constexpr uint32_t kBlinkMs = 500;

CoreSprite* Face(int32_t i) {
    const LexidomeGlobals& g = gLexidome;
    if (g.iFaceSprites == nullptr || i < 0 || i >= g.numIFaceSprites) return nullptr;
    return g.iFaceSprites[i];
}

void Own(int32_t i) {
    if (CoreSprite* s = Face(i)) SpriteBlit(&work, s);
}

// Centred in the image's width (halved toward minus infinity), 4 below its top.
void Line(const char* text, int32_t area) {
    const CoreSprite* s = Face(area);
    AFont* font = gLexidome.text1Entry12;
    if (text[0] == '\0' || s == nullptr || font == nullptr) return;
    int32_t twice = s->width() - LxdFontStringWidth(font, text);
    int32_t half = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
    LxdDrawFontStringN(font, text, static_cast<int32_t>(std::strlen(text)), s->x() + half, s->y() + 4);
}

void ShowBox() {
    const Rect& r = gLexidome.comDialog.frameRect;
    BlitToDisplay(&work, &r, r.left, r.top);
}

void CopyLine(char* to, const char* from) { std::snprintf(to, 65, "%s", from != nullptr ? from : ""); }

}  // namespace

void DrawComDialog(int32_t show) {
    LxdComDialog& d = gLexidome.comDialog;
    d.upperMessage[64] = d.lowerMessage[64] = '\0';
    Own(kBox);
    if (d.abortActive == 0) Own(kAbortOff);
    if (d.okActive == 0) Own(kOkOff);
    if (d.showTopMessage != 0) Line(d.upperMessage, kUpperArea);
    Line(d.lowerMessage, kLowerArea);
    if (show != 0) ShowBox();
}

void SetComDialog(const char* upper, const char* lower, int32_t okActive, int32_t abortActive,
                  int32_t blink) {
    LxdComDialog& d = gLexidome.comDialog;
    CopyLine(d.upperMessage, upper);
    CopyLine(d.lowerMessage, lower);
    d.okActive = okActive;
    d.abortActive = abortActive;
    d.hideActive = 0;
    d.blink = blink;
}

int32_t WaitComDialog(int32_t loop, int32_t draw, int32_t (*callback)()) {
    LxdComDialog& d = gLexidome.comDialog;
    int32_t result = 0;
    // A box run from inside another one's callback must not end the outer
    // run's claim on the upper line.
    const int32_t wasInWait = d.inWaitComDialog;
    d.inWaitComDialog = 1;
    if (draw != 0) DrawComDialog(1);
    d.showTopMessage = 1;
    d.lastTime = GetLxdTime();
    uint32_t nextBlink = d.lastTime + kBlinkMs;
    bool done = false;
    do {
        mouse.pressed = 0;
        gKeyPressed = 0;
        DoEventLoop();
        CheckLxdSpecialKey();
        if (LxdIdleStep() != 0) {
            DrawComDialog(1);
            BlitToDisplay(&work, &gLexidome.gameRect, gLexidome.gameRect.left, gLexidome.gameRect.top);
        }
        if (d.blink != 0) {
            d.lastTime = GetLxdTime();
            if (static_cast<int32_t>(d.lastTime - nextBlink) >= 0) {
                nextBlink = d.lastTime + kBlinkMs;
                d.showTopMessage = d.showTopMessage != 0 ? 0 : 1;
                DrawComDialog(1);
            }
        }
        if (callback != nullptr) {
            switch (callback()) {
                case 1:
                    result = 1;
                    done = true;
                    break;
                case 2:
                    result = 3;
                    done = true;
                    break;
                case 3: DrawComDialog(1); break;
                default: break;
            }
        }
        if (gKeyPressed != 0) {
            const int8_t key = gKeyPressed;
            gKeyPressed = 0;
            gKeyModifier = 0;
            if (key == 13 && d.okActive != 0) {
                result = 1;
                done = true;
            } else if (key == 27 && d.abortActive != 0) {
                result = 2;
                done = true;
            }
        }
        if (mouse.pressed != 0) {
            mouse.pressed = 0;
            Ppoint pt;
            GetMouseLocation(&pt);
            if (d.okActive != 0 && PointInRect(&pt, &d.okRect) != 0) {
                if (HandleButton(Face(kOkOut), Face(kOkIn), &d.okRect) != 0) {
                    result = 1;
                    done = true;
                }
            } else if (d.abortActive != 0 && PointInRect(&pt, &d.abortRect) != 0) {
                if (HandleButton(Face(kAbortOut), Face(kAbortIn), &d.abortRect) != 0) {
                    result = 2;
                    done = true;
                }
            }
        }
    } while (loop != 0 && !done);
    if (draw != 0 || loop != 0) DrawComDialog(1);
    d.showTopMessage = 1;
    d.inWaitComDialog = wasInWait;
    return result;
}

void ComBox(const char* upper, int32_t ok, int32_t abort, int32_t blink, const char* lower) {
    SetComDialog(upper, lower, ok, abort, blink);
    DrawComDialog(1);
}

void ComWaitForOk(const char* upper, const char* lower) {
    SetComDialog(upper, lower, 1, 0, 0);
    WaitComDialog(1, 1, nullptr);
}

const char* ComModemFailure(int32_t linkResult) {
    switch (linkResult) {
        case kLinkModemCancelled:
        case kLinkModemNoCarrier:
        case kLinkModemBusy:
        case kLinkModemNoAnswer:
        case kLinkModemNoDialTone: return "Error: User Cancelled Connection";
        case kLinkModemNoReply:
        case kLinkModemUnexpected:
        case kLinkModemDtrFailed:
        case kLinkModemReplyTooLong:
        case kLinkModemError: return "Error: Cannot Establish Player Connection";
        default: return "Error: Serial Port Cannot Be Opened";
    }
}

void ComSeatLine(char* line, int32_t seat, const char* text) {
    if (seat >= 0 && seat < 4)
        std::snprintf(line, 65, "%s %s", gLexidome.players[seat].name, text);
    else
        line[0] = '\0';
}
