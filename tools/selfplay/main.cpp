// selfplay: engine seats play whole games against each other.
//   selfplay [-g games] [-s seed] [-l level,level,...] [-t turns] [-e step] [-d folder] [-q]
// -l gives one level per seat (2 to 4 seats; default 16,16); -t stops each game
// after that many turns; -e makes the endgame search's clock move step seconds
// at every reading, so a search stops after 120 / step iterations instead of
// up to two minutes; -d is the folder of wordlist.daw and common.daw.
// Prints each game's scores, the average score per game of each seat and the
// engine's time per computer move by level. Exit code 1 when a placement the
// engine chose fails the player's-move check.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/selfplay/selfplay.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: selfplay [-g games] [-s seed] [-l level,level,...] [-t turns] [-e step] "
                 "[-d folder] [-q]\n");
    return 2;
}

bool parse_levels(const char* text, SelfPlayOptions* o) {
    int n = 0;
    std::string s(text);
    size_t at = 0;
    while (at <= s.size() && n < 4) {
        size_t comma = s.find(',', at);
        std::string part = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        long level = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || *end || level < 0 || level > 16) return false;
        o->levels[n++] = static_cast<int>(level);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    o->numPlayers = n;
    return n >= 2 && s.find(',', at) == std::string::npos;
}

bool parse_count(const char* text, long low, long* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low) return false;
    *out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SelfPlayOptions o;
    o.numPlayers = 2;
    long games = 1, seed = 1, turns = 0;
    std::string folder = LEXIDOME_DATA_ROOT "/lexidome/dat";
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "-q")) {
            quiet = true;
            continue;
        }
        if (!v) return usage();
        ++i;
        if (!std::strcmp(a, "-g")) {
            if (!parse_count(v, 1, &games)) return usage();
        } else if (!std::strcmp(a, "-s")) {
            if (!parse_count(v, 0, &seed)) return usage();
        } else if (!std::strcmp(a, "-t")) {
            if (!parse_count(v, 0, &turns)) return usage();
        } else if (!std::strcmp(a, "-e")) {
            long step = 0;
            if (!parse_count(v, 0, &step) || step > 120) return usage();
            o.endgameClockStep = static_cast<int>(step);
        } else if (!std::strcmp(a, "-l")) {
            if (!parse_levels(v, &o)) return usage();
        } else if (!std::strcmp(a, "-d")) {
            folder = v;
        } else {
            return usage();
        }
    }
    o.maxTurns = static_cast<int>(turns);

    if (!selfplay_start(folder.c_str())) {
        std::fprintf(stderr, "selfplay: the engine did not start (word graphs in %s?)\n",
                     folder.c_str());
        return 1;
    }

    double total[4] = {};
    SelfPlayResult sum;
    int failures = 0;
    for (long g = 0; g < games; ++g) {
        o.seed = static_cast<uint32_t>(seed + g);
        SelfPlayResult r = selfplay_game(o);
        for (int s = 0; s < o.numPlayers; ++s) total[s] += r.scores[s];
        for (int l = 0; l < 17; ++l) {
            sum.seconds[l] += r.seconds[l];
            sum.moves[l] += r.moves[l];
        }
        failures += r.failures;
        if (!quiet) {
            std::printf("game %ld (seed %u):", g + 1, o.seed);
            for (int s = 0; s < o.numPlayers; ++s) std::printf(" %d", r.scores[s]);
            std::printf("  [%d turns: %d placements, %d exchanges, %d passes, %d searched%s]\n", r.turns,
                        r.placements, r.exchanges, r.passes, r.endgameMoves,
                        r.finished ? "" : ", stopped");
        }
        if (r.failures)
            std::printf("game %ld: %d placements failed the check; first: %s\n", g + 1, r.failures,
                        r.firstFailure.c_str());
    }
    std::printf("average score per game:");
    for (int s = 0; s < o.numPlayers; ++s)
        std::printf(" seat %d (level %d) %.1f", s, o.levels[s], total[s] / static_cast<double>(games));
    std::printf("\n");
    for (int l = 0; l < 17; ++l)
        if (sum.moves[l])
            std::printf("level %d: %d computer moves, %.3f ms per move\n", l, sum.moves[l],
                        1000.0 * sum.seconds[l] / sum.moves[l]);
    return failures ? 1 : 0;
}
