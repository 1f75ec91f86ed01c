/*
 * A failed check formats its text into a fixed buffer, which cuts off an over-long expression,
 * then sends both stop lines through one output route before exiting.
 */
#include "kivra/kvrassert.h"

#include <cstdio>
#include <cstdlib>

void (*kivraStopBox)(const char* text) = nullptr;

static void show_stop_line(const char* text) {
    if (kivraStopBox)
        kivraStopBox(text);
    else
        std::fprintf(stderr, "%s\n", text);
}

void kivra_assert_failed(const char* expr, const char* module, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "Assertion failed: %s, file KIVRA\\%s, line %d", expr, module,
                  line);
    show_stop_line(text);
    show_stop_line("Abnormal program termination");
    std::exit(3);
}
