// A font with known widths for the text-box, dialog and menu tests: every
// character is 6 pixels wide except 'i' (2) and 'W' (10), 10 pixels high.
// Drawn strings are recorded instead of painted.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdui.h"
#include "lxdsrc/public.h"

inline int32_t FakeCharWidth(char c) { return c == 'i' ? 2 : (c == 'W' ? 10 : 6); }

struct DrawnText {
    std::string text;
    int32_t x, y;
};

inline std::vector<DrawnText>& DrawnTexts() {
    static std::vector<DrawnText> texts;
    return texts;
}

inline void InstallFakeFont() {
    gLxdUi.FontHeight = [](AFont*) -> int32_t { return 10; };
    gLxdUi.FontStringNWidth = [](AFont*, const char* s, int32_t n) -> int32_t {
        int32_t w = 0;
        for (int32_t i = 0; i < n && s[i] != '\0'; ++i) w += FakeCharWidth(s[i]);
        return w;
    };
    gLxdUi.DrawFontStringN = [](AFont*, const char* s, int32_t n, int32_t x, int32_t y) {
        DrawnTexts().push_back({std::string(s, strnlen(s, static_cast<size_t>(n))), x, y});
    };
    DrawnTexts().clear();
}
