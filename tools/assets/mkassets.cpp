// mkassets <root> [module...]: builds the game's art and tables into
// <root>/lexidome/ (all modules, or the named ones), checks every constraint
// the game's readers impose, and fails (exit 1) when one breaks.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets.h"
#include "corespr.h"
#include "platform.h"
#include "posixfiles.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mkassets <data root> [module...]\n");
        return 2;
    }
    // The read-back goes through the core's loaders on the real files.
    static PosixFiles files;
    gPlatform.files = &files;
    SpriteInit();
    assets::DataFolder out(argv[1]);
    for (const assets::AssetModule& m : assets::AllModules()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted |= std::strcmp(argv[i], m.name) == 0;
        if (!wanted) continue;
        const auto start = std::chrono::steady_clock::now();
        std::printf("mkassets: %s\n", m.name);
        m.build(out);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("  (%.2f s)\n", s);
    }
    if (out.Failed()) {
        std::fprintf(stderr, "mkassets: %d constraint(s) broken\n", out.Failures());
        return 1;
    }
    return 0;
}
