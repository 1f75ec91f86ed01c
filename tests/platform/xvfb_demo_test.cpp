// The demo program in a real X server: Xvfb keeps its screen in a file
// (XWD layout), so the test types at the demo with xdotool and reads back
// what the window shows. Skipped where Xvfb or xdotool cannot run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Shell(const std::string& cmd) { return std::system(cmd.c_str()); }

bool WaitFor(const std::function<bool()>& done, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// A 32-bit XWD image: big-endian header, colour map, then the pixels.
struct Shot {
    int width = 0, height = 0, bytesPerLine = 0, lsbFirst = 1;
    uint32_t masks[3] = {};
    std::string data;
    size_t offset = 0;

    static uint32_t Be(const std::string& d, size_t i) {
        return (uint32_t(uint8_t(d[i])) << 24) | (uint32_t(uint8_t(d[i + 1])) << 16) |
               (uint32_t(uint8_t(d[i + 2])) << 8) | uint32_t(uint8_t(d[i + 3]));
    }
    bool Parse(std::string d) {
        if (d.size() < 100) return false;
        uint32_t headerSize = Be(d, 0), bpp = Be(d, 44), ncolors = Be(d, 76);
        width = int(Be(d, 16));
        height = int(Be(d, 20));
        lsbFirst = Be(d, 28) == 0;
        bytesPerLine = int(Be(d, 48));
        for (int i = 0; i < 3; ++i) masks[i] = Be(d, 56 + 4 * i);
        offset = headerSize + ncolors * 12;
        if (bpp != 32 || d.size() < offset + size_t(bytesPerLine) * height) return false;
        data = std::move(d);
        return true;
    }
    // Red, green, blue at a screen position.
    void Rgb(int x, int y, int out[3]) const {
        size_t i = offset + size_t(y) * bytesPerLine + size_t(x) * 4;
        uint32_t b[4] = {uint8_t(data[i]), uint8_t(data[i + 1]), uint8_t(data[i + 2]),
                         uint8_t(data[i + 3])};
        uint32_t v = lsbFirst ? (b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24)
                              : (b[3] | b[2] << 8 | b[1] << 16 | b[0] << 24);
        for (int c = 0; c < 3; ++c) {
            uint32_t m = masks[c];
            int shift = 0;
            while (m && !(m & 1)) {
                m >>= 1;
                ++shift;
            }
            out[c] = int((v & masks[c]) >> shift);
        }
    }
};

class XvfbDemo : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shell("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
        if (Shell("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
        dir = fs::temp_directory_path() /
              ("lexidome-xvfb-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir);
        // Xvfb picks a free display itself and writes its number to fd 3.
        Shell("cd '" + dir.string() + "' && (Xvfb -displayfd 3 -screen 0 " + std::to_string(kScreenW) +
              "x" + std::to_string(kScreenH) +
              "x24 -fbdir . -nolisten tcp 3>display 2>xvfb.log & echo $! > xvfb.pid)");
        started = true;
        if (!WaitFor([&] { return Slurp(dir / "display").find('\n') != std::string::npos; }, 10000))
            GTEST_SKIP() << "Xvfb did not start: " << Slurp(dir / "xvfb.log");
        display = ":";
        display += std::to_string(std::atoi(Slurp(dir / "display").c_str()));
    }
    void TearDown() override {
        if (!started) return;
        for (const char* pid : {"demo.pid", "xvfb.pid"})
            if (fs::exists(dir / pid)) Shell("kill $(cat '" + (dir / pid).string() + "') 2>/dev/null");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void StartDemo() {
        Shell("cd '" + dir.string() + "' && (env -u LEXIDOME_WINDOWED DISPLAY=" + display +
              " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " LEXIDOME_SANITIZER_ENV " '" LEXIDOME_COREDEMO
              "' >demo.out 2>demo.err &"
              " echo $! > demo.pid)");
    }
    std::string Output() { return Slurp(dir / "demo.out"); }
    bool WaitOutput(const std::string& text, int ms = 10000) {
        return WaitFor([&] { return Output().find(text) != std::string::npos; }, ms);
    }
    void Xdotool(const std::string& args) {
        ASSERT_EQ(Shell("env DISPLAY=" + display + " xdotool " + args), 0) << args;
    }
    bool TakeShot(Shot* shot) { return shot->Parse(Slurp(dir / "Xvfb_screen0")); }

    fs::path dir;
    std::string display;
    bool started = false;
};

// The game area sits scaled by whole multiples in the middle of the screen.
constexpr int kScale = std::min(kScreenW / 640, kScreenH / 480);
constexpr int kOffX = (kScreenW - 640 * kScale) / 2, kOffY = (kScreenH - 480 * kScale) / 2;

// The value a row of squares of the demo shows, or -1 when a square is
// neither black nor white.
int ReadRow(const Shot& shot, int row, int bits) {
    int value = 0;
    for (int i = 0; i < bits; ++i) {
        int gx = 40 + i * 32 + 12, gy = 40 + row * 40 + 12;
        int rgb[3];
        shot.Rgb(kOffX + gx * kScale, kOffY + gy * kScale, rgb);
        bool white = rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255;
        bool black = rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
        if (!white && !black) return -1;
        value = value * 2 + white;
    }
    return value;
}

TEST_F(XvfbDemo, KeysAndPointerReachTheGameAreaOnScreen) {
    StartDemo();
    ASSERT_TRUE(WaitOutput("ready\n")) << Output() << Slurp(dir / "demo.err");
    Shot shot;
    ASSERT_TRUE(TakeShot(&shot));
    ASSERT_EQ(shot.width, kScreenW);
    ASSERT_EQ(shot.height, kScreenH);

    // The pointer to game position (200, 134), a left press there.
    Xdotool("mousemove " + std::to_string(kOffX + 200 * kScale) + " " +
            std::to_string(kOffY + 134 * kScale));
    ASSERT_TRUE(WaitOutput("mouse 200 134 flags 0\n")) << Output();
    Xdotool("mousedown 1");
    ASSERT_TRUE(WaitOutput("mouse 200 134 flags 16\n")) << Output();
    Xdotool("mouseup 1");
    ASSERT_TRUE(WaitOutput("mouse 200 134 flags 8\n")) << Output();

    // Alt+X: the virtual-key code with the Alt bit, then Alt released.
    Xdotool("keydown alt key x");
    ASSERT_TRUE(WaitOutput("key 88 mod 4 ")) << Output();
    Xdotool("keyup alt");
    ASSERT_TRUE(WaitOutput("key 88 mod 0 ")) << Output();
    // A plain letter, its character; Page Up, its code.
    Xdotool("key x");
    ASSERT_TRUE(WaitOutput("key 120 mod 0 ")) << Output();
    Xdotool("key Prior");
    ASSERT_TRUE(WaitOutput("key 33 mod 0 ")) << Output();

    // The screen shows it: the squares at their scaled places, the bands of
    // the faded-in palette around them and black outside the game area.
    bool shown = WaitFor(
        [&] { return TakeShot(&shot) && ReadRow(shot, 0, 8) == 33 && ReadRow(shot, 2, 10) == 200; },
        3000);
    ASSERT_TRUE(shown) << "key row " << ReadRow(shot, 0, 8) << ", x row " << ReadRow(shot, 2, 10);
    EXPECT_EQ(ReadRow(shot, 1, 3), 0);
    EXPECT_EQ(ReadRow(shot, 3, 10), 134);
    EXPECT_EQ(ReadRow(shot, 4, 5), 8);
    int rgb[3];
    // Game pixel (600, 400) is colour 1 + (200 + 80) % 254 = 27.
    shot.Rgb(kOffX + 600 * kScale, kOffY + 400 * kScale, rgb);
    EXPECT_EQ(rgb[0], 27);
    EXPECT_EQ(rgb[1], 64 + 27 / 2);
    EXPECT_EQ(rgb[2], 255 - 27);
    if (kOffY > 0) {
        shot.Rgb(kScreenW / 2, kOffY / 2, rgb);
        EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0) << "black above the game area";
    }

    Xdotool("key Escape");
    EXPECT_TRUE(WaitOutput("bye\n")) << Output();
    EXPECT_TRUE(WaitFor(
        [&] { return Shell("kill -0 $(cat '" + (dir / "demo.pid").string() + "') 2>/dev/null") != 0; },
        5000))
        << "the demo did not end";
    // Under the sanitizers, SDL's X11 libraries leak nothing we own.
    EXPECT_EQ(Slurp(dir / "demo.err").find("LeakSanitizer"), std::string::npos)
        << Slurp(dir / "demo.err");
}

}  // namespace
