/*
 * SDL's events are turned into PlEvent records and handed out one at a time, with a termination
 * request and a periodic timer mixed in. SdlEventTranslator does the conversion and may yield
 * none, one or two records for an SDL event; SdlEvents keeps the surplus in pending_. Poll looks
 * at termination, then pending_, then SDL's queue and last the timer, and Wait repeats it. Push
 * goes the other way: it packs a record into an SDL user event, which Translate unpacks when it is
 * taken out.
 */
#include "sdlevents.h"

#include "posixsystem.h"

#include <algorithm>

// Encode stores 64-bit values in pointers, which would lose their upper halves on a 32-bit build.
static_assert(sizeof(void*) == 8, "pushed events are packed into two 64-bit user fields");

int32_t SdlKeyToVirtualKey(SDL_Keycode key) {
    // SDL's codes run without gaps in these ranges, so an offset is enough: SDLK_c is 2 past
    // SDLK_a and gives 'C'. A result of 0 means no counterpart, and Translate then drops the key.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return PlVk_F1 + (key - SDLK_F1);
    // The pad's 0 follows its 9 in SDL's order, so it is not in this range and has its own case
    // below. Pad 5 gives 101.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);  // numeric pad 1..9
    switch (key) {
        case SDLK_BACKSPACE: return PlVk_Back;
        case SDLK_TAB: return PlVk_Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return PlVk_Return;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return PlVk_Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return PlVk_Control;
        case SDLK_LALT:
        case SDLK_RALT: return PlVk_Menu;
        case SDLK_PAUSE: return PlVk_Pause;
        case SDLK_CAPSLOCK: return PlVk_Capital;
        case SDLK_ESCAPE: return PlVk_Escape;
        case SDLK_SPACE: return PlVk_Space;
        case SDLK_PAGEUP: return PlVk_Prior;
        case SDLK_PAGEDOWN: return PlVk_Next;
        case SDLK_END: return PlVk_End;
        case SDLK_HOME: return PlVk_Home;
        case SDLK_LEFT: return PlVk_Left;
        case SDLK_UP: return PlVk_Up;
        case SDLK_RIGHT: return PlVk_Right;
        case SDLK_DOWN: return PlVk_Down;
        case SDLK_PRINTSCREEN: return 44;
        case SDLK_INSERT: return PlVk_Insert;
        case SDLK_DELETE: return PlVk_Delete;
        case SDLK_KP_0: return 96;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_NUMLOCKCLEAR: return 144;
        case SDLK_SCROLLLOCK: return 145;
        // The punctuation keys of a US keyboard.
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

namespace {

uint8_t Modifiers(uint16_t mod) {
    uint8_t m = 0;
    // Each KMOD mask covers the left and the right key, which become one bit here.
    if (mod & KMOD_SHIFT) m |= PlMod_Shift;
    if (mod & KMOD_CTRL) m |= PlMod_Control;
    if (mod & KMOD_ALT) m |= PlMod_Alt;
    return m;
}

uint8_t ButtonBits(uint32_t state) {
    uint8_t b = 0;
    if (state & SDL_BUTTON_LMASK) b |= PlButtons_Left;
    if (state & SDL_BUTTON_RMASK) b |= PlButtons_Right;
    if (state & SDL_BUTTON_MMASK) b |= PlButtons_Middle;
    return b;
}

// Clamped because Encode has 16 bits for each coordinate: 40000 becomes 32767, where a plain cast
// would turn it negative.
int16_t Coord(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// With Num Lock off the numeric pad is a second set of navigation keys.
int32_t KeypadWithoutNumLock(SDL_Keycode key, int32_t vkey) {
    // Works on SDL's key code and replaces the digit code found before: pad 7 comes in with vkey
    // 103 and leaves as PlVk_Home. Keys off the pad, and operators such as pad plus, keep their
    // vkey.
    switch (key) {
        case SDLK_KP_1: return PlVk_End;
        case SDLK_KP_2: return PlVk_Down;
        case SDLK_KP_3: return PlVk_Next;
        case SDLK_KP_4: return PlVk_Left;
        case SDLK_KP_5: return 12;  // Clear
        case SDLK_KP_6: return PlVk_Right;
        case SDLK_KP_7: return PlVk_Home;
        case SDLK_KP_8: return PlVk_Up;
        case SDLK_KP_9: return PlVk_Prior;
        case SDLK_KP_0: return PlVk_Insert;
        case SDLK_KP_PERIOD: return PlVk_Delete;
        default: return vkey;
    }
}

// The character a key types by itself when the platform's text input sends
// none for it (control characters); 0 for none.
int32_t ControlCharacter(int32_t vkey, bool control) {
    // Control changes the result for the same key: Return gives 10 instead of 13 and Backspace 127
    // instead of 8. Combinations not listed here give 0 and so no Char event.
    if (control) {
        if (vkey >= 'A' && vkey <= 'Z') return vkey - 'A' + 1;  // Control+S is 19
        switch (vkey) {
            case PlVk_Return: return 10;
            case PlVk_Back: return 127;
            case PlVk_Escape: return 27;
            case 219: return 27;  // [
            case 220: return 28;  // backslash
            case 221: return 29;  // ]
            default: return 0;
        }
    }
    switch (vkey) {
        case PlVk_Return: return 13;
        case PlVk_Escape: return 27;
        case PlVk_Back: return 8;
        case PlVk_Tab: return 9;
        default: return 0;
    }
}

}  // namespace

uint32_t SdlEventTranslator::PushedEventType() {
    // Registered on the first call and kept, because Encode and Translate must agree on one number
    // and each registration would use up another.
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

// Packs every field of the record into the user event, so nothing is
// allocated for an event that may never be taken from the queue.
SDL_Event SdlEventTranslator::Encode(const PlEvent& ev) {
    SDL_Event e = {};
    e.type = PushedEventType();
    e.user.code = ev.code;
    // vkey takes the upper 32 bits and ch the lower. The step through uint32_t stops a negative ch
    // from spreading its sign over vkey.
    uint64_t a = (static_cast<uint64_t>(static_cast<uint32_t>(ev.vkey)) << 32) |
                 static_cast<uint32_t>(ev.ch);
    // From the lowest byte up: type, sysKey, button, buttons, modifiers. Translate takes them
    // apart by the same shifts, so a new or wider field has to change both places.
    uint64_t b = static_cast<uint64_t>(ev.type) | (uint64_t{ev.sysKey} << 8) |
                 (uint64_t{ev.button} << 16) | (uint64_t{ev.buttons} << 24) |
                 (uint64_t{ev.modifiers} << 32);
    e.user.data1 = reinterpret_cast<void*>(static_cast<uintptr_t>(a));
    e.user.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(b));
    // The window ID field carries the position, x above y: x = -2 and y = 5 give 0xFFFE0005. The
    // cast to uint16_t keeps a negative y out of x's half.
    e.user.windowID = (static_cast<uint32_t>(static_cast<uint16_t>(ev.x)) << 16) |
                      static_cast<uint16_t>(ev.y);
    return e;
}

void SdlEventTranslator::Translate(const SDL_Event& e, std::deque<PlEvent>* out) {
    PlEvent ev;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            uint16_t mod = e.key.keysym.mod;
            int32_t vkey = SdlKeyToVirtualKey(e.key.keysym.sym);
            // Depends on the lock state carried by the event itself, not on the state at the time
            // of translation.
            if (!(mod & KMOD_NUM)) vkey = KeypadWithoutNumLock(e.key.keysym.sym, vkey);
            if (vkey == 0) return;
            bool control = (mod & KMOD_CTRL) != 0;
            bool alt = (mod & KMOD_ALT) != 0;
            ev.type = e.type == SDL_KEYDOWN ? PlEventType::KeyDown : PlEventType::KeyUp;
            ev.vkey = vkey;
            // Alt itself, keys while Alt is held (without Control) and F10.
            ev.sysKey = ((alt || vkey == PlVk_Menu) && !control) || vkey == PlVk_F10;
            ev.modifiers = Modifiers(mod);
            out->push_back(ev);
            if (e.type == SDL_KEYDOWN) {
                // SDL sends a key's text after its key-down, so this decides whether the coming
                // SDL_TEXTINPUT is used. Without it a Control or Alt combination could also type
                // its letter.
                dropText_ = ev.sysKey || control;
                // Pushed after the KeyDown, so the reader sees the key before its character.
                // Control+S gives KeyDown 'S' and then Char 19; a system key gives no Char.
                int32_t ch = ev.sysKey ? 0 : ControlCharacter(vkey, control);
                if (ch) {
                    PlEvent c;
                    c.type = PlEventType::Char;
                    c.ch = ch;
                    c.modifiers = ev.modifiers;
                    out->push_back(c);
                }
            }
            return;
        }
        case SDL_TEXTINPUT:
            if (dropText_) return;
            // ASCII only: the game's key state is one signed byte.
            for (const char* p = e.text.text; *p; ++p) {
                unsigned char c = static_cast<unsigned char>(*p);
                // The text is UTF-8, in which each byte of a character beyond ASCII is 128 or
                // more, so such a character vanishes whole. Control characters are left to the
                // key-down case, which avoids sending them twice.
                if (c < 32 || c > 126) continue;
                ev.type = PlEventType::Char;
                ev.ch = c;
                ev.modifiers = Modifiers(SDL_GetModState());
                out->push_back(ev);
            }
            return;
        case SDL_MOUSEMOTION:
            ev.type = PlEventType::MouseMove;
            ev.x = Coord(e.motion.x);
            ev.y = Coord(e.motion.y);
            // The held buttons come from the motion event; the button case below has no such field
            // and asks SDL for the current state.
            ev.buttons = ButtonBits(e.motion.state);
            ev.modifiers = Modifiers(SDL_GetModState());
            out->push_back(ev);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The window reports left and right buttons; the middle one only
            // through the button state of pointer moves.
            if (e.button.button == SDL_BUTTON_LEFT) {
                ev.button = PlButton_Left;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                ev.button = PlButton_Right;
            } else {
                return;
            }
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Every second press of a quick series is a double click; the
            // window reports a right double click as nothing at all.
            bool dbl = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
            // Clicks 1 to 4 of a quick left series give ButtonDown, DoubleClick, ButtonDown,
            // DoubleClick. For the right button the second and fourth press vanish, but their
            // releases still come as ButtonUp.
            if (dbl && ev.button == PlButton_Right) return;
            ev.type = !down ? PlEventType::ButtonUp
                            : (dbl ? PlEventType::DoubleClick : PlEventType::ButtonDown);
            ev.x = Coord(e.button.x);
            ev.y = Coord(e.button.y);
            ev.buttons = ButtonBits(SDL_GetMouseState(nullptr, nullptr));
            ev.modifiers = Modifiers(SDL_GetModState());
            out->push_back(ev);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = PlEventType::FocusGained; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = PlEventType::FocusLost; break;
                case SDL_WINDOWEVENT_EXPOSED: ev.type = PlEventType::Expose; break;
                case SDL_WINDOWEVENT_CLOSE: ev.type = PlEventType::Close; break;
                // Moves, resizes and other window changes produce no record.
                default: return;
            }
            out->push_back(ev);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost what it showed: the window must be repainted.
            ev.type = PlEventType::Expose;
            out->push_back(ev);
            return;
        case SDL_QUIT:
            ev.type = PlEventType::Quit;
            out->push_back(ev);
            return;
        default:
            // The type is a run-time number and cannot be a case label. User events registered
            // elsewhere are ignored.
            if (e.type != PushedEventType()) return;
            {
                uint64_t a = reinterpret_cast<uintptr_t>(e.user.data1);
                uint64_t b = reinterpret_cast<uintptr_t>(e.user.data2);
                ev.code = e.user.code;
                ev.vkey = static_cast<int32_t>(static_cast<uint32_t>(a >> 32));
                ev.ch = static_cast<int32_t>(static_cast<uint32_t>(a));
                ev.type = static_cast<PlEventType>(b & 0xFF);
                ev.sysKey = static_cast<uint8_t>(b >> 8);
                ev.button = static_cast<uint8_t>(b >> 16);
                ev.buttons = static_cast<uint8_t>(b >> 24);
                ev.modifiers = static_cast<uint8_t>(b >> 32);
                // Narrowing to 16 bits brings the sign back: 0xFFFE becomes -2.
                ev.x = static_cast<int16_t>(e.user.windowID >> 16);
                ev.y = static_cast<int16_t>(e.user.windowID & 0xFFFF);
                out->push_back(ev);
            }
            return;
    }
}

bool SdlEvents::TakePending(PlEvent* ev) {
    if (pending_.empty()) return false;
    *ev = pending_.front();
    pending_.pop_front();
    return true;
}

// The periodic timer's message comes only when nothing else is waiting and
// never piles up: a late timer gives one message, not several.
bool SdlEvents::TimerDue(uint64_t now) {
    // 0 means that the timer has not started. The first call starts it, so the first message comes
    // a full period later.
    if (lastTick_ == 0) lastTick_ = now;
    if (now - lastTick_ < kTimerPeriod) return false;
    // Restarts from now, not from the missed tick, which is what drops the backlog after a long
    // pause.
    lastTick_ = now;
    return true;
}

bool SdlEvents::TakeTermination(PlEvent* ev) {
    // The request stays set, so this flag keeps the Quit from being given again at each call. It
    // needs no SDL and therefore works before SDL starts and after it has shut down.
    if (terminationTaken_ || !PosixTerminationRequested()) return false;
    terminationTaken_ = true;
    *ev = PlEvent{};
    ev->type = PlEventType::Quit;
    return true;
}

bool SdlEvents::Poll(PlEvent* ev) {
    if (TakeTermination(ev)) return true;
    if (TakePending(ev)) return true;
    // Records already translated are handed out above even when SDL's event system is down.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_Event e;
    // Loops because many SDL events translate to nothing. When one yields two records, the second
    // stays in pending_ and is served by the next call.
    while (SDL_PollEvent(&e)) {
        translator_.Translate(e, &pending_);
        if (TakePending(ev)) return true;
    }
    if (TimerDue(ticks())) {
        *ev = PlEvent{};
        ev->type = PlEventType::Timer;
        return true;
    }
    return false;
}

uint64_t SdlEvents::UntilTimer(uint64_t now) {
    if (lastTick_ == 0) lastTick_ = now;
    // Compared before subtracting, since the values are unsigned and an overdue timer would wrap
    // to a huge wait. With a last tick of 1000 and a period of 50, 1030 gives 20 and 1060 gives 0.
    return lastTick_ + kTimerPeriod > now ? lastTick_ + kTimerPeriod - now : 0;
}

bool SdlEvents::Wait(PlEvent* ev, int timeoutMs) {
    // A negative timeout counts as 0, which still gives one Poll.
    uint64_t deadline = ticks() + static_cast<uint64_t>(std::max(timeoutMs, 0));
    for (;;) {
        if (Poll(ev)) return true;
        // Waiting is impossible without the event system, so the call gives up early instead of
        // spinning until the deadline.
        if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
        uint64_t now = ticks();
        if (now >= deadline) return false;
        // The sleep ends at the next timer tick if that comes before the deadline, so Poll can
        // deliver the timer message on time. The lower bound of 1 ms avoids a busy loop.
        uint64_t untilTick = std::max<uint64_t>(UntilTimer(now), 1);
        int wait = static_cast<int>(std::min(deadline - now, untilTick));
        SDL_Event e;
        // The event is only translated here; Poll at the top of the loop takes it from pending_,
        // and an event that yields nothing just leads to another wait.
        if (SDL_WaitEventTimeout(&e, std::max(wait, 1))) translator_.Translate(e, &pending_);
    }
}

// Blocks in the window system's own wait, so an idle program takes no CPU;
// whatever arrives is kept for the next Poll.
bool SdlEvents::WaitPending(int timeoutMs, bool wakeForTimer) {
    // True means that a Poll is worthwhile, not that it will yield a record: SDL may have
    // delivered an event that translates to nothing.
    if (!pending_.empty() || (!terminationTaken_ && PosixTerminationRequested())) return true;
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    uint64_t limit = static_cast<uint64_t>(std::max(timeoutMs, 0));
    if (wakeForTimer) {
        const uint64_t untilTick = UntilTimer(ticks());
        // The tick is already due and only Poll may consume it, so lastTick_ is left alone.
        if (untilTick == 0) return true;
        limit = std::min(limit, untilTick);
    }
    // With a null pointer SDL only tells whether an event is queued and leaves it there.
    if (limit == 0) return SDL_PollEvent(nullptr) != 0;
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(limit)))
        return wakeForTimer && UntilTimer(ticks()) == 0;
    translator_.Translate(e, &pending_);
    return true;
}

void SdlEvents::Push(const PlEvent& ev) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    // Sent through SDL's queue, which is locked, and not put into pending_, which is not; the
    // audio code pushes from the mixer's thread. It also wakes a wait in progress. Before SDL's
    // events start, the record is dropped.
    SDL_Event e = SdlEventTranslator::Encode(ev);
    SDL_PushEvent(&e);
}

void SdlEvents::FlushMouse() {
    // Mouse input can sit in both queues, so both are cleared; other records keep their order.
    // SDL's range from motion to wheel includes the button events.
    std::erase_if(pending_, [](const PlEvent& e) {
        return e.type == PlEventType::MouseMove || e.type == PlEventType::ButtonDown ||
               e.type == PlEventType::ButtonUp || e.type == PlEventType::DoubleClick;
    });
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
}

// Only the window's own events leave SDL's queue here; pumping it also
// answers the window manager's pings, so the desktop sees the program alive.
bool SdlEvents::PollWindow(PlEvent* ev) {
    if (TakeTermination(ev)) return true;
    // Picks the oldest window record and leaves keys and mouse records in pending_ for a later
    // Poll.
    auto it = std::find_if(pending_.begin(), pending_.end(), PlIsWindowEvent);
    if (it != pending_.end()) {
        *ev = *it;
        pending_.erase(it);
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    // SDL_PeepEvents does not gather new events itself, so without this only those already queued
    // would be seen.
    SDL_PumpEvents();
    SDL_Event e;
    std::deque<PlEvent> got;
    // The two ranges leave out keyboard, mouse and pushed events, which stay in SDL's queue. The
    // renderer resets are included because they translate to Expose.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0 ||
           SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET) > 0) {
        translator_.Translate(e, &got);
        // An event that yields no record, such as a window move, is used up and the search goes
        // on.
        if (got.empty()) continue;
        *ev = got.front();
        return true;
    }
    return false;
}
