// lxdnetcheck: two or more computers on this machine play one network game.
//
//   lxdnetcheck --link tcp|ipx|serial|modem [--seats N] [--seed S] [--keep]
//
// The checker starts the host and one joiner per further seat as processes
// of their own, each running the whole game (its start-up, menus, dialogs,
// connection boxes, turns and end) over the real files, clock, serial ports
// and sockets, with a screen that is only memory and scripted input: a
// player script in each process opens File, New on the host and File, Join
// on the joiners, plays its seat's turns with the engine's hint (the first
// turns bring a chat line, an exchange and a pass), answers the boxes at
// the end and quits. The links stay on this machine: TCP on 127.0.0.1 on a
// free port, IPX advertisements to 127.255.255.255 on free ports, a serial
// cable as a socat pair of pseudo-terminals, a modem line as two
// pseudo-terminals joined by the links' test modem. Each process writes
// its final board, racks, scores, history, high scores and the chat lines
// it received; the checker compares them and exits 0 only when every seat
// agrees. A game that has not ended after five minutes fails.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/core.h"
#include "kivra/kvrglue.h"
#include "lxdsrc/lxdgame.h"
#include "lxdsrc/lxddiag.h"
#include "lxdsrc/lxdhist.h"
#include "lxdsrc/lxdmenu.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/public.h"
#include "platform.h"
#include "plscript.h"
#include "posixclock.h"
#include "posixfiles.h"
#include "posixserial.h"
#include "posixsockets.h"
#include "posixsystem.h"
#include "freeport.h"
#include "testmodem.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLimitSeconds = 300;

enum class Kind { Tcp, Ipx, Serial, Modem };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Tcp: return "tcp";
        case Kind::Ipx: return "ipx";
        case Kind::Serial: return "serial";
        case Kind::Modem: return "modem";
    }
    return "";
}

// ============================================================================
// One seat's process: the game over a screen of memory and a player script.

class MemoryScreen : public PlScreen {
public:
    PlDisplayCaps QueryDisplay() override { return {8, 1, 640, 480}; }
    bool Open(int width, int height, const char*) override {
        width_ = width;
        height_ = height;
        frame_.assign(static_cast<size_t>(width) * height, 0);
        return true;
    }
    void Close() override { frame_.clear(); }
    bool IsOpen() const override { return !frame_.empty(); }
    uint8_t* Frame() override { return frame_.empty() ? nullptr : frame_.data(); }
    int Pitch() const override { return width_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPalette(int first, int count, const PlColor* colors) override {
        for (int i = 0; i < count; ++i)
            if (first + i >= 0 && first + i < 256) palette_[first + i] = colors[i];
    }
    PlColor PaletteEntry(int index) const override { return palette_[index & 255]; }
    void Invalidate() override {}
    void Present() override {}
    void PresentIfDirty() override {}

private:
    std::vector<uint8_t> frame_;
    PlColor palette_[256] = {};
    int width_ = 0, height_ = 0;
};

class ScriptWindow : public PlWindow {
public:
    int16_t x = 320, y = 240;
    void Show() override {}
    void Center() override {}
    void Minimize() override {}
    void Restore() override {}
    void Raise() override {}
    bool HasFocus() override { return true; }
    void SetCursor(PlCursor) override {}
    void ShowCursor(bool) override {}
    void ReleaseCapture() override {}
    void GetMouse(int16_t* mx, int16_t* my) override {
        *mx = x;
        *my = y;
    }
};

FILE* gLog = nullptr;

void Log(const std::string& line) {
    if (gLog == nullptr) return;
    std::fprintf(gLog, "[%u] %s\n", GetCoreTime(), line.c_str());
    std::fflush(gLog);
}

class LoggedBoxes : public PlMessageBox {
public:
    PlAnswer Show(const char* title, const char* text, PlIcon, PlButtons) override {
        Log(std::string("message box: ") + title + ": " + text);
        return PlAnswer::Ok;
    }
};

struct SeatSetup {
    int seat = 0;  // 0 the host
    int seats = 2;
    Kind kind = Kind::Tcp;
    unsigned seed = 1;
    std::string run;  // the run's folder, where the seats leave their marks
    uint16_t port = 0, broadcastPort = 0, linkPort = 0;
};

bool Exists(const std::string& path) { return fs::exists(path); }

void Mark(const SeatSetup& s, const std::string& what) {
    std::ofstream(s.run + "/seat" + std::to_string(s.seat) + "." + what) << "1\n";
}

Ppoint Centre(const Rect& r) {
    return {static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

// The centre of a board square, from where its grid lines cross.
Ppoint SquareCentre(int x, int y) {
    auto cross = [](int i, int j) {
        const Ppoint t = gLexidome.gridVTop[i], b = gLexidome.gridVBottom[i];
        const double yy = gLexidome.gridH[j].y;
        return t.x + (b.x - t.x) * (yy - t.y) / double(b.y - t.y);
    };
    const double cx = (cross(x, y) + cross(x + 1, y) + cross(x, y + 1) + cross(x + 1, y + 1)) / 4;
    const double cy = (gLexidome.gridH[y].y + gLexidome.gridH[y + 1].y) / 2.0;
    return {static_cast<int16_t>(cx), static_cast<int16_t>(cy)};
}

// The player: looks at the game whenever the window has nothing queued and
// queues what a player would do next.
class Player : public PlEvents {
public:
    Player(ScriptWindow* window, const SeatSetup& setup) : window_(window), s_(setup) {}

    bool Poll(PlEvent* ev) override {
        if (queue_.empty()) Think();
        if (queue_.empty()) {
            // Keeps a waiting loop from spinning the processor.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return false;
        }
        *ev = queue_.front();
        queue_.pop_front();
        if (ev->type == PlEventType::None) return false;
        if (ev->type == PlEventType::MouseMove || ev->type == PlEventType::ButtonDown ||
            ev->type == PlEventType::ButtonUp) {
            window_->x = ev->x;
            window_->y = ev->y;
        }
        return true;
    }
    bool Wait(PlEvent* ev, int) override { return Poll(ev); }
    void Push(const PlEvent& ev) override { queue_.push_back(ev); }
    void FlushMouse() override {}

    bool quitting = false;

private:
    void Idle(int n) { PushIdle(queue_, n); }
    void MoveTo(Ppoint p) { PushMove(queue_, p.x, p.y); }
    void Click(Ppoint p) { PushClick(queue_, p.x, p.y); }
    void Key(int c) { PushChar(queue_, c); }
    void Type(const std::string& text) {
        for (char c : text) Key(static_cast<unsigned char>(c));
    }
    void Menu(int menu, int row) {
        const MenuBar& bar = gLexidome.menuBar;
        MoveTo({320, 240});  // off the bar first, which arms it
        Idle(3);
        Click(Centre(bar.menus[menu].bounds));
        Idle(3);
        Click(Centre(bar.items[bar.menus[menu].itemStart + row].spriteBounds));
        Idle(3);
    }

    int MySeat() const { return gLexidome.isHost != 0 ? 0 : gLexidome.remotePlayer; }

    void Think();
    void SetOptions();
    bool Boxes();
    void PlayTurn();
    void LayHint();
    void WriteResult();

    ScriptWindow* window_;
    SeatSetup s_;
    std::deque<PlEvent> queue_;
    enum Phase {
        kStart,
        kDialogOpening,
        kInDialog,
        kConnecting,
        kPlaying,
        kEnded,
        kQuit
    } phase_ = kStart;
    int ownTurns_ = 0;
    int actedAt_ = -1;  // history count at this seat's last action
    int layStage_ = 0;
    uint32_t actedTime_ = 0;
    uint32_t menuTime_ = 0;
    bool chatSent_ = false;
    struct Plan {
        int x = 0, y = 0, across = 1;
        std::string letters;  // for the empty squares, in order
    } plan_;
    bool gamePlayed_ = false;
    std::vector<std::string> chats_;
    std::string lastChat_;
    std::string lastBox_;
};

void Player::SetOptions() {
    GameOptions& o = gGameOptions;
    // A quick game: no pauses or animations, tiles drawn by themselves.
    o.kivraSpeed = 3;
    o.autoPickTiles = 1;
    o.tileNovas = o.perimTileAni = o.flashToGold = o.bingoAni = o.tileCrumble = 0;
    o.orderRackTiles = 0;
    o.playTunes = 0;
    o.soundOff = 1;
    o.showKivraMessages = 0;
    o.multiTimePenalty = 1;
    o.multiPhonyPenalty = 1;
    o.internetOptions.portNum = s_.port;
    o.networkOptions.broadcastSocketNum = s_.broadcastPort;
    o.networkOptions.linkSocketNum = s_.linkPort;
    LxdModemOptions& m = o.modemOptions;
    m.directConnect = s_.kind == Kind::Serial ? 1 : 0;
    m.port = 0;
    m.baud = 7;
    m.stopBits = 0;
    m.parity = 0;
    m.dataBits = 1;
    std::snprintf(m.initString, sizeof m.initString, "%s", "ATE1");
    std::snprintf(m.preDial, sizeof m.preDial, "%s", "ATDT");
    m.postDial[0] = '\0';
    if (s_.seat == 0) {
        LexidomeGameInfo& info = o.gameInfo;
        info.numPlayers = static_cast<int8_t>(s_.seats);
        for (int i = 0; i < 4; ++i) {
            LexidomePlayerInfo& p = info.players[i];
            p.playerType = static_cast<int8_t>(i < s_.seats ? 1 : 0);
            p.playerLocation = 0;
            if (i > 0)
                p.playerLocation = static_cast<int8_t>(s_.kind == Kind::Tcp   ? 3
                                                       : s_.kind == Kind::Ipx ? 2
                                                                              : 1);
            std::snprintf(p.name, sizeof p.name, "%s", i == 0 ? "Host" : "");
            std::snprintf(p.phone, sizeof p.phone, "%s", "5550100");
        }
    } else {
        o.joinOption = static_cast<int8_t>(s_.kind == Kind::Tcp ? 2 : s_.kind == Kind::Ipx ? 1 : 0);
        std::snprintf(o.joinName, sizeof o.joinName, "Guest %d", s_.seat);
        std::snprintf(o.joinIPAddress, sizeof o.joinIPAddress, "%s", "127.0.0.1");
    }
}

// The communication box: what a player answers. True when it is open.
bool Player::Boxes() {
    const LxdComDialog& box = gLexidome.comDialog;
    if (box.inWaitComDialog == 0) return false;
    const std::string upper = box.upperMessage;
    if (upper != lastBox_) {
        Log("box: " + upper + " / " + box.lowerMessage);
        lastBox_ = upper;
    }
    if (upper == "Looking For Remote") Mark(s_, "listening");
    if (upper == "Waiting For Game Data" || upper == "Connected") Mark(s_, "waiting");
    // A modem that waits for the call: the host may dial now.
    if (std::strcmp(box.lowerMessage, "Waiting To Answer The Phone") == 0) Mark(s_, "waiting");
    if (upper == "Play Again ?") {
        Key(27);  // no
        return true;
    }
    if (box.okActive != 0 && box.abortActive == 0) Key(13);  // Game Over, errors
    return true;
}

void Player::Think() {
    LexidomeGlobals& g = gLexidome;
    // The chat lines as they come in.
    if (g.chatBox.inComming[0] != '\0' && lastChat_ != g.chatBox.inComming) {
        lastChat_ = g.chatBox.inComming;
        chats_.push_back(lastChat_);
        Log("chat in: " + lastChat_);
    }
    if (phase_ == kQuit) {
        // A box that comes up on the way out (a far side that has gone) is
        // answered as before; the menu cannot open under it.
        if (Boxes()) return;
        if (gDialogNumber > 0) {
            Key('y');
        } else if (GetCoreTime() - menuTime_ > 3000) {
            // The menu did not open under the click: once more.
            Log("File, Quit again; dialog " + std::to_string(gDialogNumber) + ", mode " +
                std::to_string(gLexidome.gameMode));
            Menu(0, 8);
            menuTime_ = GetCoreTime();
        }
        return;
    }
    if (Boxes()) return;
    // Before the main loop shows its hint: the opening's animations are cut
    // short.
    if (phase_ == kStart && std::strcmp(g.messageArea, kLxdMenuHint) != 0) {
        Key(27);
        Idle(20);
        return;
    }
    switch (phase_) {
        case kStart:
            SetOptions();
            Menu(0, s_.seat == 0 ? 0 : 4);  // File, New or File, Join
            menuTime_ = GetCoreTime();
            phase_ = kDialogOpening;
            Log(s_.seat == 0 ? "File, New" : "File, Join");
            return;
        case kDialogOpening:
            if (gDialogNumber > 0) {
                phase_ = kInDialog;
            } else if (GetCoreTime() - menuTime_ > 3000) {
                Menu(0, s_.seat == 0 ? 0 : 4);
                menuTime_ = GetCoreTime();
            }
            return;
        case kInDialog: {
            if (gDialogNumber == 0) return;
            // The joiner of a cable or modem waits for the host's start; the
            // host on the network listens before anyone looks for it.
            const bool joinerFirst = s_.kind == Kind::Serial || s_.kind == Kind::Modem;
            if (s_.seat == 0 && joinerFirst) {
                for (int k = 1; k < s_.seats; ++k)
                    if (!Exists(s_.run + "/seat" + std::to_string(k) + ".waiting")) return;
            }
            if (s_.seat != 0 && !joinerFirst && !Exists(s_.run + "/seat0.listening")) return;
            // The host deals the bag from here on.
            if (s_.seat == 0) std::srand(s_.seed);
            Key(13);
            phase_ = kConnecting;
            return;
        }
        case kConnecting:
            if (g.gameState == 1) {
                phase_ = kPlaying;
                gamePlayed_ = true;
                Log("the game is on; seat " + std::to_string(MySeat()));
            }
            return;
        case kPlaying:
            if (g.gameState == 0) {
                phase_ = kEnded;
                Log("the game ended");
                return;
            }
            PlayTurn();
            return;
        case kEnded:
            if (g.gameState != 0 || gDialogNumber > 0) {
                if (gDialogNumber > 0) Key(13);
                return;
            }
            WriteResult();
            phase_ = kQuit;
            quitting = true;
            Menu(0, 8);  // File, Quit
            menuTime_ = GetCoreTime();
            Log("File, Quit");
            return;
        default: return;
    }
}

void Player::PlayTurn() {
    LexidomeGlobals& g = gLexidome;
    const int me = MySeat();
    if (g.gameMode == 1) return;  // the menu is open: its clicks are queued
    if (gDialogNumber > 0) {
        // A yes/no question of this player's own choosing, or a rule picture.
        Key(layStage_ == 9 ? 'y' : 13);
        return;
    }
    if (g.gameState != 1 || g.gameMode != 2 || g.currentPlayer != me || me < 0) {
        layStage_ = 0;
        return;
    }
    const int turns = gGameHistory.numTurns;
    if (layStage_ == 0) {
        if (actedAt_ == turns) {
            // The last action did not go (its clicks fell where they did
            // nothing): after a while it is tried again.
            if (GetCoreTime() - actedTime_ < 5000) return;
            Log("nothing happened: again");
        } else {
            ++ownTurns_;
        }
        if (g.tilesPlayed > 0) {  // a move that did not go: take it back
            Click(Centre(g.shuffleRect));
            return;
        }
        actedAt_ = turns;
        actedTime_ = GetCoreTime();
        if (!chatSent_) {
            // A chat line first, a step of its own: a serial link pumps the
            // window while it sends, and would take the clicks that follow.
            // The grave accent opens the chat box with the outgoing line.
            const std::string line = s_.seat == 0 ? "hello from the host"
                                                  : "hi from guest " + std::to_string(s_.seat);
            Key(96);
            Type(line);
            Key(13);
            Idle(3);
            Log("chat out: " + line);
            chatSent_ = true;
            layStage_ = 5;
            return;
        }
        layStage_ = 5;
    }
    if (layStage_ == 5) {
        // Not before the chat line has gone out.
        if (chatSent_ && g.chatBox.justSentMessage == 0) return;
        layStage_ = 0;
        // One exchange and one pass in the game, then the engine's moves.
        bool exchanged = false, passed = false;
        for (int t = 0; t < turns; ++t) {
            exchanged = exchanged || gGameHistory.turns[t].action == 2;
            passed = passed || gGameHistory.turns[t].action == 1;
        }
        if (!exchanged && s_.seat == 1 && g.numTilesLeft >= 7) {
            Log("exchange");
            Menu(1, 1);  // Play, Exchange
            for (int i = 0; i < 3; ++i) Click(Centre(g.rackPositions[i]));
            Key(13);  // done
            return;
        }
        if (!passed && s_.seat == 0 && ownTurns_ >= 2) {
            Log("pass");
            layStage_ = 9;
            Menu(1, 0);  // Play, Pass; its question is answered with yes
            return;
        }
        LayHint();
        return;
    }
    if (layStage_ == 1) {
        // The keyboard cursor stands on the first empty square: set its
        // direction, then type the letters and play.
        const CursorInfo& c = g.cursorData;
        if (c.keyX != plan_.x || c.keyY != plan_.y) {
            Click(SquareCentre(plan_.x, plan_.y));
            return;
        }
        if ((c.down != 0) == (plan_.across != 0)) Key(' ');
        Type(plan_.letters);
        Key(13);
        Idle(2);
        layStage_ = 0;
        return;
    }
    if (layStage_ == 9) layStage_ = 0;
}

void Player::LayHint() {
    LexidomeGlobals& g = gLexidome;
    char words[32][24];
    int32_t scores[32], equity[32], xs[32], ys[32], across[32];
    const int32_t n = GetBestYet(words, scores, equity, xs, ys, across);
    for (int32_t i = 0; i < n && i < 32; ++i) {
        if (scores[i] < 0) continue;
        Plan p;
        p.across = across[i];
        bool first = true;
        for (int k = 0; words[i][k] != '\0'; ++k) {
            const int x = xs[i] + (p.across ? k : 0), y = ys[i] + (p.across ? 0 : k);
            if (x > 14 || y > 14) break;
            if (g.board[x][y].tile != '-') continue;
            if (first) {
                p.x = x;
                p.y = y;
                first = false;
            }
            char c = words[i][k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            p.letters += c;
        }
        if (p.letters.empty()) continue;
        plan_ = p;
        Log("play " + std::string(words[i]) + " at " + std::to_string(xs[i]) + "," +
            std::to_string(ys[i]) + (p.across ? " across" : " down") + " for " +
            std::to_string(scores[i]));
        Click(SquareCentre(p.x, p.y));
        layStage_ = 1;
        return;
    }
    Log("no placement: pass");
    layStage_ = 9;
    Menu(1, 0);
}

void Player::WriteResult() {
    const LexidomeGlobals& g = gLexidome;
    std::ofstream out(s_.run + "/seat" + std::to_string(s_.seat) + ".result");
    out << "played " << (gamePlayed_ ? 1 : 0) << "\n";
    out << "board ";
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const BoardElement& b = g.board[x][y];
            out << (b.tile == '-' ? '.' : b.wasABlank ? static_cast<char>(b.tile - 'a' + 'A') : b.tile);
        }
    out << "\nseats " << g.numPlayers << "\n";
    for (int i = 0; i < g.numPlayers && i < 4; ++i) {
        const LexidomePlayer& p = g.players[i];
        out << "seat " << i << " '" << p.name << "' " << p.score << " " << p.adjustment << " " << p.tiles
            << "\n";
    }
    out << "turns " << gGameHistory.numTurns << "\n";
    for (int t = 0; t < gGameHistory.numTurns; ++t) {
        const GameHistory_OneTurn& r = gGameHistory.turns[t];
        out << "turn " << t << " " << int(r.action) << " " << r.lastScore << " " << r.totalScore << " "
            << int(r.startX) << " " << int(r.startY) << " '" << r.rack << "' '" << r.theWord << "'";
        if (r.action == 0) {
            out << " " << std::string(r.played, strnlen(r.played, 7));
            for (int i = 0; i < r.tilesPlayed && i < 7; ++i)
                out << " " << int(r.playedX[i]) << "," << int(r.playedY[i]);
        }
        if (r.action < 4) out << " " << r.lastTime << " " << r.totalTime;
        out << "\n";
    }
    const LxdHiScore* table = g.numPlayers == 2   ? gLxdHiScores.players2
                              : g.numPlayers == 3 ? gLxdHiScores.players3
                                                  : gLxdHiScores.players4;
    for (int i = 0; i < 10; ++i)
        out << "high " << i << " '" << table[i].name << "' " << table[i].score << "\n";
    for (const std::string& c : chats_) out << "chat '" << c << "'\n";
    out << "end\n";
    Log("result written");
}

int RunSeat(const SeatSetup& setup) {
    const std::string dir = setup.run + "/seat" + std::to_string(setup.seat);
    fs::create_directories(dir);
    if (chdir(dir.c_str()) != 0) return 3;
    gLog = std::fopen((setup.run + "/seat" + std::to_string(setup.seat) + ".log").c_str(), "w");
    // The data drive was found fast before: no speed test.
    std::ofstream("lxdcfg.dat") << 'f';
    static MemoryScreen screen;
    static ScriptWindow window;
    static Player player(&window, setup);
    static PosixClock clock;
    static LoggedBoxes boxes;
    static PosixFiles files;
    static PosixSystem system;
    static PosixSerial serial;
    static PosixSockets sockets;
    gPlatform.screen = &screen;
    gPlatform.events = &player;
    gPlatform.window = &window;
    gPlatform.clock = &clock;
    gPlatform.msgbox = &boxes;
    gPlatform.files = &files;
    gPlatform.system = &system;
    gPlatform.serial = &serial;
    gPlatform.sockets = &sockets;
    char program[] = "lexidome";
    char* argv[] = {program, nullptr};
    return WinMain(1, argv);
}

// ============================================================================
// The checker.

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The result without the chat lines, which differ by seat.
std::string Shared(const std::string& result) {
    std::stringstream in(result), out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("chat ", 0) != 0) out << line << "\n";
    return out.str();
}

void Tail(const std::string& path, size_t lines) {
    std::vector<std::string> all;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    std::fprintf(stderr, "--- %s\n", path.c_str());
    for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
        std::fprintf(stderr, "    %s\n", all[i].c_str());
}

int Usage() {
    std::fprintf(stderr,
                 "usage: lxdnetcheck --link tcp|ipx|serial|modem [--seats N] [--seed S] [--keep]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A seat's process is this program again, told its part in the
    // environment (the game reads its own command line).
    if (const char* seat = std::getenv("LXDNETCHECK_SEAT")) {
        SeatSetup s;
        s.seat = std::atoi(seat);
        s.seats = std::atoi(std::getenv("LXDNETCHECK_SEATS"));
        const std::string kind = std::getenv("LXDNETCHECK_LINK");
        s.kind = kind == "ipx"      ? Kind::Ipx
                 : kind == "serial" ? Kind::Serial
                 : kind == "modem"  ? Kind::Modem
                                    : Kind::Tcp;
        s.seed = static_cast<unsigned>(std::strtoul(std::getenv("LXDNETCHECK_SEED"), nullptr, 10));
        s.run = std::getenv("LXDNETCHECK_RUN");
        s.port = static_cast<uint16_t>(std::atoi(std::getenv("LXDNETCHECK_PORT")));
        s.broadcastPort = static_cast<uint16_t>(std::atoi(std::getenv("LXDNETCHECK_BROADCAST_PORT")));
        s.linkPort = static_cast<uint16_t>(std::atoi(std::getenv("LXDNETCHECK_LINK_PORT")));
        return RunSeat(s);
    }

    Kind kind = Kind::Tcp;
    bool haveKind = false, keep = false;
    int seats = 2;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--link" && i + 1 < argc) {
            const std::string k = argv[++i];
            haveKind = true;
            if (k == "tcp")
                kind = Kind::Tcp;
            else if (k == "ipx")
                kind = Kind::Ipx;
            else if (k == "serial")
                kind = Kind::Serial;
            else if (k == "modem")
                kind = Kind::Modem;
            else
                return Usage();
        } else if (a == "--seats" && i + 1 < argc) {
            seats = std::atoi(argv[++i]);
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--keep") {
            keep = true;
        } else {
            return Usage();
        }
    }
    if (!haveKind || seats < 2 || seats > 4) return Usage();
    if (!fs::exists(std::string(LEXIDOME_DATA_ROOT) + "/lexidome/spr/join.spr")) {
        std::fprintf(stderr, "lxdnetcheck: no generated data folder in %s\n", LEXIDOME_DATA_ROOT);
        return 77;
    }
    if ((kind == Kind::Serial || kind == Kind::Modem) && seats != 2) {
        std::fprintf(stderr, "lxdnetcheck: a serial cable or modem joins two computers only\n");
        return 2;
    }

    char pattern[] = "/tmp/lxdnetcheck-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 3;
    const std::string run = pattern;
    const uint16_t port = FreeLoopbackPort();
    uint16_t broadcastPort = FreeLoopbackPort(), linkPort = FreeLoopbackPort();
    while (linkPort == broadcastPort) linkPort = FreeLoopbackPort();
    std::printf("lxdnetcheck: %s, %d seats, seed %u, in %s\n", KindName(kind), seats, seed, run.c_str());
    std::fflush(stdout);

    // The line between the two computers of a cable or a modem.
    std::string devices[2];
    pid_t socatPid = -1;
    TestModem modem;
    int masters[2] = {-1, -1}, slaves[2] = {-1, -1};
    if (kind == Kind::Serial) {
        socatPid = fork();
        if (socatPid == 0) {
            const std::string a = "pty,raw,echo=0,link=" + run + "/com-a",
                              b = "pty,raw,echo=0,link=" + run + "/com-b";
            execlp("socat", "socat", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && !(fs::exists(run + "/com-a") && fs::exists(run + "/com-b")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!fs::exists(run + "/com-a")) {
            std::fprintf(stderr, "lxdnetcheck: socat made no pseudo-terminals (is it installed?)\n");
            kill(socatPid, SIGKILL);
            return 3;
        }
        devices[0] = run + "/com-a";
        devices[1] = run + "/com-b";
    } else if (kind == Kind::Modem) {
        for (int i = 0; i < 2; ++i) {
            char name[128];
            if (openpty(&masters[i], &slaves[i], name, nullptr, nullptr) != 0) return 3;
            struct termios t;
            tcgetattr(slaves[i], &t);
            cfmakeraw(&t);
            tcsetattr(slaves[i], TCSANOW, &t);
            fcntl(masters[i], F_SETFL, fcntl(masters[i], F_GETFL) | O_NONBLOCK);
            devices[i] = name;
            modem.AddLine(masters[i]);
        }
    }

    std::vector<pid_t> pids;
    for (int k = 0; k < seats; ++k) {
        const pid_t pid = fork();
        if (pid < 0) return 3;
        if (pid == 0) {
            setenv("LXDNETCHECK_SEAT", std::to_string(k).c_str(), 1);
            setenv("LXDNETCHECK_SEATS", std::to_string(seats).c_str(), 1);
            setenv("LXDNETCHECK_LINK", KindName(kind), 1);
            setenv("LXDNETCHECK_SEED", std::to_string(seed).c_str(), 1);
            setenv("LXDNETCHECK_RUN", run.c_str(), 1);
            setenv("LXDNETCHECK_PORT", std::to_string(port).c_str(), 1);
            setenv("LXDNETCHECK_BROADCAST_PORT", std::to_string(broadcastPort).c_str(), 1);
            setenv("LXDNETCHECK_LINK_PORT", std::to_string(linkPort).c_str(), 1);
            setenv("LEXIDOME_BROADCAST", "127.255.255.255", 1);
            if (!devices[0].empty()) setenv("LEXIDOME_COM1", devices[k].c_str(), 1);
            for (int fd : masters)
                if (fd >= 0) close(fd);
            execl("/proc/self/exe", argv[0], static_cast<char*>(nullptr));
            _exit(127);
        }
        pids.push_back(pid);
    }
    for (int fd : slaves)
        if (fd >= 0) close(fd);

    // Wait for every seat, carrying the modem's line meanwhile.
    const int limit = kLimitSeconds;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
    std::map<pid_t, int> status;
    bool timedOut = false;
    auto lastBytes = std::chrono::steady_clock::now();
    int lastWaiting = 0;
    while (status.size() < pids.size()) {
        if (kind == Kind::Modem) {
            // A seat writes its line a byte at a time: the modem looks at a
            // line only once it has been quiet for a moment, so that a
            // command's CR and LF arrive together.
            int waiting = 0;
            for (int fd : masters) {
                int n = 0;
                if (ioctl(fd, FIONREAD, &n) == 0) waiting += n;
            }
            const auto now = std::chrono::steady_clock::now();
            if (waiting != lastWaiting) {
                lastWaiting = waiting;
                lastBytes = now;
            }
            if (now - lastBytes >= std::chrono::milliseconds(3)) {
                modem.Pump();
                lastWaiting = 0;
            }
        }
        for (pid_t p : pids) {
            if (status.count(p)) continue;
            int st = 0;
            if (waitpid(p, &st, WNOHANG) == p) status[p] = st;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            timedOut = true;
            for (pid_t p : pids)
                if (!status.count(p)) kill(p, SIGKILL);
            for (pid_t p : pids)
                if (!status.count(p)) waitpid(p, &status[p], 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (socatPid > 0) {
        kill(socatPid, SIGTERM);
        waitpid(socatPid, nullptr, 0);
    }
    for (int fd : masters)
        if (fd >= 0) close(fd);

    bool ok = !timedOut;
    if (timedOut) std::fprintf(stderr, "lxdnetcheck: the game did not end within %d seconds\n", limit);
    std::vector<std::string> results;
    for (int k = 0; k < seats; ++k) {
        const int st = status[pids[static_cast<size_t>(k)]];
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
            std::fprintf(stderr, "lxdnetcheck: seat %d ended with status %d\n", k, st);
            ok = false;
        }
        results.push_back(Read(run + "/seat" + std::to_string(k) + ".result"));
        if (results.back().find("\nend\n") == std::string::npos) {
            std::fprintf(stderr, "lxdnetcheck: seat %d wrote no result\n", k);
            ok = false;
        }
    }
    if (ok) {
        const std::string host = Shared(results[0]);
        if (host.find("played 1") == std::string::npos || host.find("turns 0\n") != std::string::npos) {
            std::fprintf(stderr, "lxdnetcheck: no game was played\n");
            ok = false;
        }
        for (int k = 1; k < seats && ok; ++k)
            if (Shared(results[static_cast<size_t>(k)]) != host) {
                std::fprintf(stderr, "lxdnetcheck: seat %d's game differs from the host's\n", k);
                ok = false;
            }
        // Every seat heard every other seat's chat line.
        for (int k = 0; k < seats && ok; ++k)
            for (int j = 0; j < seats; ++j) {
                if (j == k) continue;
                const std::string line = j == 0 ? "hello from the host"
                                                : "hi from guest " + std::to_string(j);
                if (results[static_cast<size_t>(k)].find(line) == std::string::npos) {
                    std::fprintf(stderr, "lxdnetcheck: seat %d never saw seat %d's chat line\n", k, j);
                    ok = false;
                }
            }
        // The turns held an exchange and a pass.
        bool exchange = false, pass = false;
        std::stringstream turns(host);
        for (std::string line; std::getline(turns, line);) {
            int t = 0, action = -1;
            if (std::sscanf(line.c_str(), "turn %d %d", &t, &action) != 2) continue;
            exchange = exchange || action == 2;
            pass = pass || action == 1;
        }
        if (ok && (!exchange || !pass)) {
            std::fprintf(stderr, "lxdnetcheck: the game held no exchange or no pass\n");
            ok = false;
        }
    }
    if (ok) {
        std::stringstream in(Shared(results[0]));
        std::string line;
        int turns = 0;
        for (; std::getline(in, line);) {
            if (line.rfind("seat ", 0) == 0) std::printf("  %s\n", line.c_str());
            if (line.rfind("turns ", 0) == 0) turns = std::atoi(line.c_str() + 6);
        }
        std::printf("lxdnetcheck: %d turns; every seat agrees\n", turns);
    } else {
        if (kind == Kind::Modem)
            for (int i = 0; i < 2; ++i) {
                std::string commands;
                for (const std::string& c : modem.line(i).commands) commands += "[" + c + "] ";
                std::fprintf(stderr, "--- the modem's line %d took %s\n", i, commands.c_str());
            }
        for (int k = 0; k < seats; ++k) Tail(run + "/seat" + std::to_string(k) + ".log", 25);
        for (int k = 0; k < seats; ++k)
            if (!results[static_cast<size_t>(k)].empty())
                std::fprintf(stderr, "--- seat %d result\n%s", k,
                             results[static_cast<size_t>(k)].c_str());
    }
    if (ok && !keep)
        fs::remove_all(run);
    else
        std::fprintf(stderr, "lxdnetcheck: the seats' folders and logs are in %s\n", run.c_str());
    return ok ? 0 : 1;
}
