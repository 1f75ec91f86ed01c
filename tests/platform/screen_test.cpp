// The SDL screen and message box without a display (offscreen driver).
#include <gtest/gtest.h>

#include <cstdlib>

#include "sdlmsgbox.h"
#include "sdlvideo.h"

TEST(SdlScreen, ReportsThePalettedGameSurface) {
    SdlScreen screen;
    PlDisplayCaps caps = screen.QueryDisplay();
    EXPECT_EQ(caps.bitsPerPixel, 8);
    EXPECT_EQ(caps.planes, 1);
    EXPECT_EQ(caps.width, 640);
    EXPECT_EQ(caps.height, 480);
}

TEST(SdlScreen, OpensDrawsAndPresentsOffscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The offscreen driver's EGL probe leaks inside the GL library, which the
    // leak checker reports; the screen needs no GL.
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    SdlScreen screen;
    if (!screen.Open(640, 480, "Lexidome")) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    ASSERT_NE(screen.Frame(), nullptr);
    EXPECT_EQ(screen.Pitch(), 640);
    EXPECT_EQ(screen.Frame()[640 * 480 - 1], 0);
    PlColor red = {255, 0, 0};
    screen.SetPalette(3, 1, &red);
    screen.SetPalette(300, 1, &red);  // outside: ignored
    EXPECT_EQ(screen.PaletteEntry(3).r, 255);
    screen.Frame()[0] = 3;
    screen.Invalidate();
    screen.PresentIfDirty();
    screen.Present();
    ASSERT_NE(SdlGameRenderer(), nullptr);
    // The game area's top-left pixel, inside the black around it.
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(SdlGameRenderer(), &vp);
    SDL_RenderGetScale(SdlGameRenderer(), &sx, &sy);
    Uint32 pixel = 0;
    SDL_Rect one = {static_cast<int>(vp.x * sx), static_cast<int>(vp.y * sy), 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(SdlGameRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
    EXPECT_EQ(pixel & 0xFFFFFFu, 0xFF0000u);
    screen.Close();
    EXPECT_FALSE(screen.IsOpen());
    EXPECT_EQ(SdlGameWindow(), nullptr);
}

TEST(SdlMessageBox, WithoutADisplayTheTextGoesToStandardError) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlMessageBox box;
    testing::internal::CaptureStderr();
    PlAnswer a = box.Show("FERRUN - ERROR", "(E0) - Cannot find file:x", PlIcon::Stop);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a, PlAnswer::Ok);
    EXPECT_EQ(err, "FERRUN - ERROR: (E0) - Cannot find file:x\n");
    EXPECT_EQ(box.Show("Q", "?", PlIcon::Question, PlButtons::YesNo), PlAnswer::Yes);
}
