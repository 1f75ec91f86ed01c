/*
 * Runs four modal dialogs that edit the connection settings held in gGameOptions. Each run loads a
 * sprite file, takes its rectangles from the sprites, ties text boxes to char buffers in a data
 * struct and then hands key and press handlers to LxdRunDialogLoop, which passes them a run record
 * through a void pointer. A key goes to the active text field first, and only a key the field
 * leaves alone can close the dialog. Enter or OK sets a flag in the run record. The network,
 * internet and modem dialogs copy their values to the options after the loop, while the join
 * dialog does so inside its handlers.
 */
#include "lxdsrc/lxdnetd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/coreprot.h"
#include "core/corespr.h"
#include "core/corevars.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdmarks.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/public.h"

namespace {

constexpr int32_t kEnter = 13, kEscape = 27, kTab = 9;

// Sprites of "network.spr".
constexpr int32_t kNdCancel = 1, kNdOk = 3, kNdBroadBack = 5, kNdLinkBack = 6, kNdBroadRect = 7,
                  kNdLinkRect = 8, kNdImages = 9;
// Sprites of "internet.spr".
constexpr int32_t kIdCancel = 1, kIdOk = 3, kIdPortBack = 5, kIdPortRect = 6, kIdImages = 7;
// Sprites of "modem.spr".
constexpr int32_t kMdMark = 1, kMdPorts = 2, kMdSpeeds = 6, kMdStopBits = 13, kMdParity = 16,
                  kMdDataBits = 19, kMdTicked = 21, kMdSelect = 22, kMdDefault = 24, kMdCancel = 26,
                  kMdOk = 28, kMdUnticked = 30, kMdInit = 31, kMdPreDial = 32, kMdPostDial = 33,
                  kMdImages = 34;
// Sprites of "join.spr".
constexpr int32_t kJdMark = 1, kJdRadios = 2, kJdCancel = 5, kJdOk = 7, kJdPanel = 9, kJdCover = 10,
                  kJdIpBack = 11, kJdIpRect = 12, kJdNameBack = 13, kJdNameRect = 14, kJdImages = 15;

AFont* EntryFont() { return gLexidome.text1Entry12; }

LxdDialogStep Done(bool done) { return done ? LxdDialogStep::kDone : LxdDialogStep::kGoOn; }

// Ties a text box to the caller's buffer, which the stores read once the dialog ends. maxLength
// leaves out the terminator, so a field of 16 needs a buffer of 17. The text lies in rect, while
// the background is drawn at the place of its own sprite.
void InitField(TextBox* box, char* text, const Rect& rect, int32_t maxLength, int32_t filter,
               CoreSprite* back) {
    TBox_Init(box, text, &rect, maxLength, 0, filter, EntryFont(), back, back->x(), back->y());
}

// A press in a field: it becomes the active one with its cursor at the
// pointer (the one that was active is drawn without its cursor); a press in
// the active field only moves the cursor.
void PressInField(TextBox* box, const Ppoint* pt) {
    TextBox* active = TBox_ActiveGet();
    if (active != box) {
        if (active != nullptr) TBox_Draw(active, 0, 1);
        TBox_ActiveSet(box);
    }
    // The cursor is placed before the draw, so that the drawn cursor is already at the pointer.
    TBox_CursorPointSetPos(box, pt);
    TBox_Draw(box, 1, 1);
}

// A pending key goes to the active field first; true when the field took it.
// The loop clears the key afterwards either way.
bool FieldTookKey(int8_t key) {
    // gKeyPressed carries the key both ways: TBox_KeyCheck reads it there and sets it to 0 when
    // the field used it. A value that is still nonzero therefore means the key is left for the
    // dialog.
    gKeyPressed = key;
    TBox_KeyCheck();
    if (gKeyPressed != 0) return false;
    TBox_ActiveDraw(gLexidome.textBox.showingCursor, 1);
    return true;
}

bool Pressed(const Ppoint* pt, const Rect& r) { return PointInRect(pt, &r) != 0; }

// The pressed image of a button follows its normal one in the sprite file, so Cancel at 1 uses
// images 1 and 2. Only a result of 1 from HandleButton counts as a click; otherwise the dialog
// stays open.
bool Button(CoreSprite** s, int32_t up, const Rect& r) {
    return HandleButton(s[up], s[up + 1], &r) == 1;
}


// Unsigned decimal at the start of text; false when it does not start
// with a digit. The value wraps into 16 bits as the stored fields do.
bool LeadingNumber(const char* text, uint16_t* value) {
    // On a refusal the value is not written, so what the caller put there beforehand stands.
    if (text[0] < '0' || text[0] > '9') return false;
    uint32_t v = 0;
    // Reading stops at the first character that is not a digit. The mask at each step keeps v
    // small however long the text is: "70000x" reaches 7000, then 70000, which is kept as 4464.
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p)
        v = (v * 10 + static_cast<uint32_t>(*p - '0')) & 0xFFFF;
    *value = static_cast<uint16_t>(v);
    return true;
}

// The precision limits how much of the source is read, so a stored field that lacks a terminator
// within max characters is cut there. The target needs max + 1 bytes and is always terminated.
void CopyField(char* to, const char* from, size_t max) {
    std::snprintf(to, max + 1, "%.*s", static_cast<int>(max), from);
}

}  // namespace

// ---------------------------------------------------------------------------
// Network

void ND_Store(const char* broadcast, const char* link) {
    // A text without a leading digit leaves its number at 0. Two empty fields thus store 0 for the
    // broadcast socket and 1 for the link socket.
    uint16_t b = 0, l = 0;
    LeadingNumber(broadcast, &b);
    LeadingNumber(link, &l);
    LxdNetworkOptions& o = gGameOptions.networkOptions;
    o.broadcastSocketNum = b;
    // The two sockets are never the same.
    if (l == o.broadcastSocketNum) l = static_cast<uint16_t>(l + 1);
    // Equal entries of 5000 give 5000 and 5001. With 65535 in both, the sum wraps to 0, which
    // still differs from the broadcast number.
    o.linkSocketNum = l;
}

// Needs the rectangles and both texts to be in place already, because the boxes are built from
// them. activeTextArea decides which box receives the typing.
void ND_SetTextArea(ND_Data* data) {
    CoreSprite** s = data->sprites;
    InitField(&data->broadTBox, data->broadSocket, data->broadRect, 16, 1, s[kNdBroadBack]);
    InitField(&data->linkTBox, data->linkSocket, data->linkRect, 16, 1, s[kNdLinkBack]);
    TBox_ActiveSet(data->activeTextArea == 1 ? &data->linkTBox : &data->broadTBox);
}

void ND_Init(ND_Data* data) {
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->cancelRect = LxdSpriteRect(s[kNdCancel]);
    data->okRect = LxdSpriteRect(s[kNdOk]);
    data->broadRect = LxdSpriteRect(s[kNdBroadRect]);
    data->linkRect = LxdSpriteRect(s[kNdLinkRect]);
    const LxdNetworkOptions& o = gGameOptions.networkOptions;
    std::snprintf(data->broadSocket, sizeof data->broadSocket, "%u",
                  static_cast<unsigned>(o.broadcastSocketNum));
    std::snprintf(data->linkSocket, sizeof data->linkSocket, "%u",
                  static_cast<unsigned>(o.linkSocketNum));
    // Typing starts in the broadcast field. This is set before ND_SetTextArea, which reads it.
    data->activeTextArea = 0;
    ND_SetTextArea(data);
}

// Builds the whole picture in the work buffer and shows it in one step at the end. Only the active
// box gets the current cursor state; the other is drawn without a cursor.
void ND_Draw(ND_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    TBox_Draw(&data->broadTBox,
              TBox_ActiveGet() == &data->broadTBox ? gLexidome.textBox.showingCursor : 0, 0);
    TBox_Draw(&data->linkTBox, TBox_ActiveGet() == &data->linkTBox ? gLexidome.textBox.showingCursor : 0,
              0);
    LxdShowRect(&data->frameRect);
}

namespace {

// The state of a dialog's run that its handlers share.
template <class D>
struct Run {
    D* data;
    // Stays false on Escape and Cancel, so the options are touched only after Enter or OK.
    bool store = false;
};

// The field has the first right to each key. Enter and Escape close the dialog only when the field
// did not use them, and only Enter asks for the values to be stored.
LxdDialogStep NetworkKey(void* p, int8_t key) {
    auto* run = static_cast<Run<ND_Data>*>(p);
    if (FieldTookKey(key)) return LxdDialogStep::kGoOn;
    if (key == kEnter) run->store = true;
    return Done(key == kEnter || key == kEscape);
}

LxdDialogStep NetworkPress(void* p, const Ppoint* pt) {
    auto* run = static_cast<Run<ND_Data>*>(p);
    ND_Data* data = run->data;
    CoreSprite** s = data->sprites;
    if (Pressed(pt, data->cancelRect)) return Done(Button(s, kNdCancel, data->cancelRect));
    if (Pressed(pt, data->okRect)) {
        // One result decides both things: a press on OK that does not end as a click neither
        // stores nor closes.
        run->store = Button(s, kNdOk, data->okRect);
        return Done(run->store);
    }
    if (Pressed(pt, data->broadRect)) {
        // Kept in step with the active box, because ND_SetTextArea picks the box from this number.
        data->activeTextArea = 0;
        PressInField(&data->broadTBox, pt);
    } else if (Pressed(pt, data->linkRect)) {
        data->activeTextArea = 1;
        PressInField(&data->linkTBox, pt);
    }
    return LxdDialogStep::kGoOn;
}

}  // namespace

// Returns the load result untouched when the sprites did not load; nothing has been drawn or
// stored by then. The data struct lives on this stack frame and holds the text buffers, so the
// store has to happen before the function returns.
int32_t DoNetworkDialog() {
    ND_Data data = {};
    const int32_t result = LoadADialog("network.spr", kNdImages, &data.sprites);
    if (result != 1) return result;
    ND_Init(&data);
    ND_Draw(&data);
    Run<ND_Data> run{&data};
    // The loop knows only a void pointer, so the redraw lambda and both handlers cast it back to
    // the same Run type. Passing another type here would compile and misread memory.
    LxdRunDialogLoop(
        &run, [](void* p) { ND_Draw(static_cast<Run<ND_Data>*>(p)->data); }, true, NetworkKey,
        NetworkPress);
    if (run.store) ND_Store(data.broadSocket, data.linkSocket);
    LxdCloseDialog(&data.frameRect, true);
    return result;
}

// ---------------------------------------------------------------------------
// Internet

void ID_Store(const char* port) {
    uint16_t value = 0;
    // The empty text is tested first because LeadingNumber refuses it as well, and the old port
    // would then stay. "80a" stores 80, while "abc" changes nothing.
    if (port[0] == '\0') {
        gGameOptions.internetOptions.portNum = 0;
    } else if (LeadingNumber(port, &value)) {
        gGameOptions.internetOptions.portNum = value;
    }
}

void ID_SetTextArea(ID_Data* data) {
    InitField(&data->portTBox, data->portSocket, data->portRect, 16, 3, data->sprites[kIdPortBack]);
    TBox_ActiveSet(&data->portTBox);
}

void ID_Init(ID_Data* data) {
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->cancelRect = LxdSpriteRect(s[kIdCancel]);
    data->okRect = LxdSpriteRect(s[kIdOk]);
    data->portRect = LxdSpriteRect(s[kIdPortRect]);
    std::snprintf(data->portSocket, sizeof data->portSocket, "%u",
                  static_cast<unsigned>(gGameOptions.internetOptions.portNum));
    ID_SetTextArea(data);
}

void ID_Draw(ID_Data* data) {
    SpriteBlit(&work, data->sprites[0]);
    // This dialog has a single field, which is active from the start, so the cursor state is
    // passed on without a test.
    TBox_Draw(&data->portTBox, gLexidome.textBox.showingCursor, 0);
    LxdShowRect(&data->frameRect);
}

namespace {

LxdDialogStep InternetKey(void* p, int8_t key) {
    auto* run = static_cast<Run<ID_Data>*>(p);
    if (FieldTookKey(key)) return LxdDialogStep::kGoOn;
    if (key == kEnter) run->store = true;
    return Done(key == kEnter || key == kEscape);
}

LxdDialogStep InternetPress(void* p, const Ppoint* pt) {
    auto* run = static_cast<Run<ID_Data>*>(p);
    ID_Data* data = run->data;
    CoreSprite** s = data->sprites;
    if (Pressed(pt, data->cancelRect)) return Done(Button(s, kIdCancel, data->cancelRect));
    if (Pressed(pt, data->okRect)) {
        run->store = Button(s, kIdOk, data->okRect);
        return Done(run->store);
    }
    if (Pressed(pt, data->portRect)) PressInField(&data->portTBox, pt);
    return LxdDialogStep::kGoOn;
}

}  // namespace

int32_t DoInternetDialog() {
    ID_Data data = {};
    const int32_t result = LoadADialog("internet.spr", kIdImages, &data.sprites);
    if (result != 1) return result;
    ID_Init(&data);
    ID_Draw(&data);
    Run<ID_Data> run{&data};
    LxdRunDialogLoop(
        &run, [](void* p) { ID_Draw(static_cast<Run<ID_Data>*>(p)->data); }, true, InternetKey,
        InternetPress);
    if (run.store) ID_Store(data.portSocket);
    LxdCloseDialog(&data.frameRect, true);
    return result;
}

// ---------------------------------------------------------------------------
// Modem

namespace {

// A field's text box lies 2 pixels inside its sprite at the left and top
// and 4 at the right and bottom.
Rect FieldInside(const Rect& r) {
    // A sprite from 100,20 to 200,40 gives a text box from 102,22 to 196,36.
    return Rect{static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.top + 2),
                static_cast<int16_t>(r.right - 4), static_cast<int16_t>(r.bottom - 4)};
}

// Separate from MD_Init because MD_SetDefaults rewrites the buffers and has to set up the boxes
// again. The sprite rectangles must be known by then, and typing returns to the first field.
void MD_SetFields(MD_Data* data) {
    CoreSprite** s = data->sprites;
    InitField(&data->initTBox, data->initString, FieldInside(data->initRect), 128, 3, s[kMdInit]);
    InitField(&data->preDialTBox, data->preDial, FieldInside(data->preDialRect), 128, 3, s[kMdPreDial]);
    InitField(&data->postDialTBox, data->postDial, FieldInside(data->postDialRect), 128, 3,
              s[kMdPostDial]);
    TBox_ActiveSet(&data->initTBox);
}

// Lets the set-up, drawing and press code treat the five groups alike. Radio n of a group is drawn
// by sprite first + n, and value points at the chosen radio's number in the dialog data.
struct RadioGroup {
    Rect* rects;
    int32_t count;
    int32_t first;  // sprite of radio 0
    int32_t* value;
};

// The counts must match both the rectangle arrays in MD_Data and the runs of sprites: ports 2 to
// 5, speeds 6 to 12, stop bits 13 to 15, parity 16 to 18 and data bits 19 to 20. The entries point
// into d, so they are valid only as long as d is.
void Groups(MD_Data* d, RadioGroup out[5]) {
    out[0] = {d->portRadios, 4, kMdPorts, &d->port};
    out[1] = {d->baudRadios, 7, kMdSpeeds, &d->baud};
    out[2] = {d->stopBitsRadios, 3, kMdStopBits, &d->stopBits};
    out[3] = {d->parityRadios, 3, kMdParity, &d->parity};
    out[4] = {d->dataBitsRadios, 2, kMdDataBits, &d->dataBits};
}

void DrawDirectConnect(MD_Data* data) {
    LxdDrawCheck(data->sprites, kMdTicked, kMdUnticked, data->directConnect);
}

}  // namespace

void MD_Init(MD_Data* data) {
    CoreSprite** s = data->sprites;
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kMdOk]);
    data->cancelRect = LxdSpriteRect(s[kMdCancel]);
    data->selectRect = LxdSpriteRect(s[kMdSelect]);
    data->defaultRect = LxdSpriteRect(s[kMdDefault]);
    data->directConnRect = LxdSpriteRect(s[kMdUnticked]);
    data->initRect = LxdSpriteRect(s[kMdInit]);
    data->preDialRect = LxdSpriteRect(s[kMdPreDial]);
    data->postDialRect = LxdSpriteRect(s[kMdPostDial]);
    RadioGroup groups[5];
    Groups(data, groups);
    for (RadioGroup& g : groups) {
        // The chosen number later selects a sprite by addition to first, so a number from the
        // options passes through LxdChoiceIn with the group's count before anything is drawn.
        LxdSpriteRects(s, g.first, g.count, g.rects);
        *g.value = LxdChoiceIn(*g.value, g.count, 0);
    }
    // Comes last because the boxes take their places from the three field rectangles set above.
    MD_SetFields(data);
}

void MD_Draw(MD_Data* data) {
    CoreSprite** s = data->sprites;
    SpriteBlit(&work, s[0]);
    RadioGroup groups[5];
    Groups(data, groups);
    // The mark sprite goes to the place of the chosen radio: speed 2 puts it at sprite 6 + 2 = 8.
    for (const RadioGroup& g : groups) LxdDrawMark(s, kMdMark, g.first + *g.value);
    DrawDirectConnect(data);
    TextBox* active = TBox_ActiveGet();
    for (TextBox* box : {&data->initTBox, &data->preDialTBox, &data->postDialTBox})
        TBox_Draw(box, box == active ? gLexidome.textBox.showingCursor : 0, 0);
    LxdShowRect(&data->frameRect);
}

// Changes only the dialog's own data, so Cancel afterwards still leaves the stored options alone.
// Speed radio 2 stands for speed code 3.
void MD_SetDefaults(MD_Data* data) {
    data->directConnect = 0;
    data->port = 0;
    data->baud = 2;
    data->stopBits = 0;
    data->parity = 0;
    data->dataBits = 1;
    std::snprintf(data->initString, sizeof data->initString, "%s", "KDR8 Z0");
    std::snprintf(data->preDial, sizeof data->preDial, "%s", "ATDT");
    data->postDial[0] = '\0';
    // The buffers were rewritten behind the text boxes, so the boxes are initialised again before
    // they are drawn.
    MD_SetFields(data);
    MD_Draw(data);
}

// Looks for the press in one group after another and stops at the first hit, so one press changes
// at most one setting. A press outside all radios does nothing.
void MD_CheckRadios(MD_Data* data, const Ppoint* point) {
    RadioGroup groups[5];
    Groups(data, groups);
    for (RadioGroup& g : groups) {
        const int32_t hit = LxdRectHit(g.rects, g.count, point);
        if (hit < 0) continue;
        // The old value is still needed here to find the mark's present place, so it is replaced
        // only afterwards. Going from speed 2 to 5 moves the mark from sprite 8 to sprite 11.
        LxdMoveMark(data->sprites, kMdMark, g.first + *g.value, g.first + hit);
        *g.value = hit;
        LxdShowRect(&data->frameRect);
        return;
    }
}

namespace {

struct ModemRun {
    MD_Data* data;
    int32_t* ok;
};

// Tab goes round the fields: init string, pre-dial, post-dial and back to the init string. The
// last step and the case of no active field both come from the starting value of next.
LxdDialogStep ModemKey(void* p, int8_t key) {
    auto* run = static_cast<ModemRun*>(p);
    MD_Data* data = run->data;
    if (FieldTookKey(key)) return LxdDialogStep::kGoOn;
    if (key == kEnter) *run->ok = 1;
    if (key == kTab) {
        TextBox* active = TBox_ActiveGet();
        TextBox* next = &data->initTBox;
        if (active == &data->initTBox)
            next = &data->preDialTBox;
        else if (active == &data->preDialTBox)
            next = &data->postDialTBox;
        // The field that loses the typing is drawn without its cursor before the next one is made
        // active, so only one cursor shows.
        if (active != nullptr) TBox_Draw(active, 0, 1);
        TBox_ActiveSet(next);
        TBox_Draw(next, 1, 1);
    }
    return Done(key == kEnter || key == kEscape);
}

LxdDialogStep ModemPress(void* p, const Ppoint* pt) {
    auto* run = static_cast<ModemRun*>(p);
    MD_Data* data = run->data;
    CoreSprite** s = data->sprites;
    if (Pressed(pt, data->cancelRect)) return Done(Button(s, kMdCancel, data->cancelRect));
    if (Pressed(pt, data->okRect)) {
        if (!Button(s, kMdOk, data->okRect)) return LxdDialogStep::kGoOn;
        *run->ok = 1;
        return LxdDialogStep::kDone;
    }
    // The remaining targets change only the dialog's data and keep it open. The radios come last,
    // as the fallback when no button, check box or field was hit.
    if (Pressed(pt, data->defaultRect)) {
        if (Button(s, kMdDefault, data->defaultRect)) MD_SetDefaults(data);
    } else if (Pressed(pt, data->directConnRect)) {
        // Any value other than 1 turns into 1, so the result is always 0 or 1.
        data->directConnect = data->directConnect == 1 ? 0 : 1;
        DrawDirectConnect(data);
        LxdShowRect(&data->directConnRect);
    } else if (Pressed(pt, data->initRect)) {
        PressInField(&data->initTBox, pt);
    } else if (Pressed(pt, data->preDialRect)) {
        PressInField(&data->preDialTBox, pt);
    } else if (Pressed(pt, data->postDialRect)) {
        PressInField(&data->postDialTBox, pt);
    } else {
        MD_CheckRadios(data, pt);
    }
    return LxdDialogStep::kGoOn;
}

}  // namespace

// The caller fills data beforehand and reads the edited values from it afterwards; this function
// never touches the options. Since ok is cleared before the load, a failed load also counts as not
// accepted.
int32_t DoModemDialog(MD_Data* data, int32_t* ok) {
    *ok = 0;
    const int32_t result = LoadADialog("modem.spr", kMdImages, &data->sprites);
    if (result != 1) return result;
    MD_Init(data);
    MD_Draw(data);
    ModemRun run{data, ok};
    LxdRunDialogLoop(
        &run, [](void* p) { MD_Draw(static_cast<ModemRun*>(p)->data); }, true, ModemKey, ModemPress);
    LxdCloseDialog(&data->frameRect, true);
    return result;
}

// Works on a copy of the options and writes it back only when the dialog was shown and accepted.
// Radio numbers start at 0 while speed codes start at 1, so the speed is shifted by one each way.
void Dialog_Modem() {
    LxdModemOptions& o = gGameOptions.modemOptions;
    MD_Data data = {};
    data.directConnect = o.directConnect == 1 ? 1 : 0;
    data.port = o.port;
    data.stopBits = o.stopBits;
    data.parity = o.parity;
    data.dataBits = o.dataBits;
    // Speed codes 1 to 7 have radios; any other code shows 9600 bit/s.
    data.baud = o.baud >= 1 && o.baud <= 7 ? o.baud - 1 : 2;
    CopyField(data.initString, o.initString, 128);
    CopyField(data.preDial, o.preDial, 128);
    CopyField(data.postDial, o.postDial, 128);
    int32_t ok = 0;
    if (DoModemDialog(&data, &ok) != 1 || ok != 1) return;
    o.directConnect = static_cast<uint16_t>(data.directConnect);
    o.port = static_cast<uint16_t>(data.port);
    // Reverses the shift made on the way in: radio 0 becomes code 1. A code without a radio was
    // shown as radio 2, so accepting the dialog saves it as 3.
    o.baud = static_cast<uint16_t>(data.baud + 1);
    o.stopBits = static_cast<uint16_t>(data.stopBits);
    o.parity = static_cast<uint16_t>(data.parity);
    o.dataBits = static_cast<uint16_t>(data.dataBits);
    CopyField(o.initString, data.initString, 128);
    CopyField(o.preDial, data.preDial, 128);
    CopyField(o.postDial, data.postDial, 128);
}

// ---------------------------------------------------------------------------
// Join

void JD_Init(JD_Data* data) {
    // The radio number, both texts and all rectangles are prepared before the boxes that depend on
    // them. Typing starts in the name field whichever way of joining is chosen.
    CoreSprite** s = data->sprites;
    data->activeRadio = LxdChoiceIn(gGameOptions.joinOption, 3, 2);
    CopyField(data->name, gGameOptions.joinName, 16);
    CopyField(data->ipAddress, gGameOptions.joinIPAddress, 24);
    data->frameRect = LxdSpriteRect(s[0]);
    data->okRect = LxdSpriteRect(s[kJdOk]);
    data->cancelRect = LxdSpriteRect(s[kJdCancel]);
    data->nameRect = LxdSpriteRect(s[kJdNameRect]);
    data->ipRect = LxdSpriteRect(s[kJdIpRect]);
    LxdSpriteRects(s, kJdRadios, 3, data->radioRects);
    InitField(&data->nameBox, data->name, data->nameRect, 16, 3, s[kJdNameBack]);
    InitField(&data->ipBox, data->ipAddress, data->ipRect, 24, 3, s[kJdIpBack]);
    TBox_ActiveSet(&data->nameBox);
}

namespace {

// The address field exists only for radio 2. Its panel is drawn before the text box, as it would
// otherwise paint over the text; for the other radios a cover takes the place of the field.
void JD_DrawAddress(JD_Data* data) {
    CoreSprite** s = data->sprites;
    if (data->activeRadio == 2) {
        LxdDrawOwn(s[kJdPanel]);
        TBox_Draw(&data->ipBox, TBox_ActiveGet() == &data->ipBox ? gLexidome.textBox.showingCursor : 0,
                  0);
    } else {
        LxdDrawOwn(s[kJdCover]);
    }
}

// The address is stored for every radio, so one typed earlier is kept when another way of joining
// is chosen.
void JD_Store(const JD_Data& data) {
    gGameOptions.joinOption = static_cast<int8_t>(data.activeRadio);
    CopyField(gGameOptions.joinName, data.name, 16);
    CopyField(gGameOptions.joinIPAddress, data.ipAddress, 64);
}

struct JoinRun {
    JD_Data* data;
    int32_t* ok;
};

LxdDialogStep JoinKey(void* p, int8_t key) {
    auto* run = static_cast<JoinRun*>(p);
    if (FieldTookKey(key)) return LxdDialogStep::kGoOn;
    if (key == kEnter) {
        // Stored while the dialog is still open, so the options are already current when
        // DoJoinDialog returns with ok set to 1.
        JD_Store(*run->data);
        *run->ok = 1;
    }
    return Done(key == kEnter || key == kEscape);
}

LxdDialogStep JoinPress(void* p, const Ppoint* pt) {
    auto* run = static_cast<JoinRun*>(p);
    JD_Data* data = run->data;
    CoreSprite** s = data->sprites;
    if (Pressed(pt, data->cancelRect)) return Done(Button(s, kJdCancel, data->cancelRect));
    if (Pressed(pt, data->okRect)) {
        if (!Button(s, kJdOk, data->okRect)) return LxdDialogStep::kGoOn;
        JD_Store(*data);
        *run->ok = 1;
        return LxdDialogStep::kDone;
    }
    if (Pressed(pt, data->nameRect)) {
        // The name field takes presses under every radio, while the address field takes them only
        // while it is visible.
        PressInField(&data->nameBox, pt);
    } else if (data->activeRadio == 2 && Pressed(pt, data->ipRect)) {
        PressInField(&data->ipBox, pt);
    } else {
        const int32_t radio = LxdRectHit(data->radioRects, 3, pt);
        if (radio < 0) return LxdDialogStep::kGoOn;
        // The mark moves while activeRadio still holds the old choice, which tells where to move
        // it from.
        LxdMoveMark(s, kJdMark, kJdRadios + data->activeRadio, kJdRadios + radio);
        data->activeRadio = radio;
        // Only TCP/IP has an address: the typing moves to the name.
        if (radio != 2 && TBox_ActiveGet() == &data->ipBox) {
            // Without this change the keys would go on editing a field hidden under the cover.
            TBox_ActiveSet(&data->nameBox);
            TBox_Draw(&data->nameBox, 0, 0);
        }
        // Depends on the new radio and on the active box, so it follows both changes. The whole
        // frame is then shown, which also brings the redrawn name field to the screen.
        JD_DrawAddress(data);
        LxdShowRect(&data->frameRect);
    }
    return LxdDialogStep::kGoOn;
}

}  // namespace

void JD_Draw(JD_Data* data) {
    CoreSprite** s = data->sprites;
    SpriteBlit(&work, s[0]);
    LxdDrawMark(s, kJdMark, kJdRadios + data->activeRadio);
    // The name box is drawn under every radio, with a cursor only while it is active; the address
    // part is left to JD_DrawAddress.
    TBox_Draw(&data->nameBox, TBox_ActiveGet() == &data->nameBox ? gLexidome.textBox.showingCursor : 0,
              0);
    JD_DrawAddress(data);
    LxdShowRect(&data->frameRect);
}

// Unlike DoModemDialog this one owns its data and reads the options itself in JD_Init, so the
// caller gets only ok and the load result.
int32_t DoJoinDialog(int32_t* ok) {
    *ok = 0;
    JD_Data data = {};
    const int32_t result = LoadADialog("join.spr", kJdImages, &data.sprites);
    if (result != 1) return result;
    JD_Init(&data);
    JD_Draw(&data);
    JoinRun run{&data, ok};
    LxdRunDialogLoop(
        &run, [](void* p) { JD_Draw(static_cast<JoinRun*>(p)->data); }, true, JoinKey, JoinPress);
    LxdCloseDialog(&data.frameRect, true);
    return result;
}
