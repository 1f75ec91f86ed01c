// Writes a small starting corpus for each fuzz target into a folder of its
// own under the corpus folder given, through the game's and the core's own
// writers, so the corpus is never committed and always matches the readers.
// With the data folder's root given too, its sprite files, fonts, grid and
// menu join the corpora, as the game ships them.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core.h"
#include "corepcx.h"
#include "corespr.h"
#include "fakeplatform.h"
#include "flicwrite.h"
#include "fuzzwire.h"
#include "kivra/defines.h"
#include "lxdsrc/lxdimage.h"
#include "lxdsrc/lxdopts.h"
#include "lxdsrc/lxdtiles.h"
#include "memfiles.h"
#include "tests/lxdsrc/menutext.h"
#include "tools/dawg/dawgbuild.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

bool Save(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool SaveText(const fs::path& path, const std::string& text) {
    return Save(path, Bytes(text.begin(), text.end()));
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Bytes Picture(int w, int h, int seed) {
    Bytes p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(
                ((x / 3 + y * seed) % 5 == 0) ? 0 : (x * seed + y) % 250 + 1);
    return p;
}

// Two sprites with skips, runs and literals; one with a single pixel.
bool SpriteSeeds(const fs::path& dir) {
    const Bytes a = Picture(9, 5, 3), b = Picture(1, 1, 1), c = Picture(31, 4, 7);
    const SpriteImage images[] = {{a.data(), 9, 9, 5, 1, 2, 3, 4},
                                  {b.data(), 1, 1, 1, 0, 0, 0, 0},
                                  {c.data(), 31, 31, 4, -3, 7, 0, 0}};
    Bytes out;
    if (!SpriteFileBuild(images, 3, 0, &out)) return false;
    if (!Save(dir / "three.spr", out)) return false;
    if (!SpriteFileBuild(images, 1, 0, &out)) return false;
    return Save(dir / "one.spr", out);
}

bool PcxSeeds(const fs::path& dir, FakePlatform& fake) {
    for (int s = 0; s < 2; ++s) {
        const int w = s == 0 ? 13 : 70, h = s == 0 ? 7 : 3;
        Bytes pixels = Picture(w, h, s + 2);
        for (size_t i = 0; i < pixels.size(); i += 5) pixels[i] = 0xC7;
        Port port{};
        port.hdc = 1;
        port.width = static_cast<int16_t>(w);
        port.height = static_cast<int16_t>(h);
        port.RowBytes = static_cast<int16_t>(w);
        port.rect = {0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
        port.BaseAddr = pixels.data();
        const std::string name = "seed" + std::to_string(s) + ".pcx";
        if (PCXSave(name.c_str(), &port, 0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)) != 1)
            return false;
        const std::string bytes = fake.files.Get(name);
        if (!Save(dir / name, Bytes(bytes.begin(), bytes.end()))) return false;
    }
    return true;
}

// Every chunk kind the writer makes: palettes, a run-length first frame,
// deltas, a frame without chunks and a black frame.
bool FlicSeeds(const fs::path& dir) {
    Bytes palette(768);
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7);
    Bytes a = Picture(20, 10, 2);
    std::vector<FlicFrame> frames;
    frames.push_back({a, palette, false});
    a[33] = 9;
    a[150] = 4;
    frames.push_back({a, {}, false});
    frames.push_back({{}, {}, false});
    frames.push_back({{}, palette, true});
    frames.push_back({Picture(20, 10, 5), {}, false});
    Bytes out;
    if (!FlicEncode(20, 10, 5, frames, out)) return false;
    return Save(dir / "anim.flc", out);
}

// Definition files of three words and of one, through the engine's writer,
// as the definitions target reads its input: a 2-byte length, strings.dat,
// clues.dat.
bool DefinitionSeeds(const fs::path& dir) {
    const char* const words[][2] = {{"cat", "a small domesticated feline"},
                                    {"dog", "a domesticated canine"},
                                    {"cow", "a mature female of cattle"}};
    for (size_t count : {size_t{3}, size_t{1}}) {
        defs::MemoryFiles files;
        files.files["strings.dat"] = std::string(sizeof(STRING_INDEX), '\0');
        files.files["clues.dat"] = "";
        {
            defs::UseMemoryFiles use(&files);
            if (initialize_defines(1) != 1) return false;
            for (size_t i = 0; i < count; ++i)
                patricia_insert(clues, reinterpret_cast<patricia_value_t>(words[i][0]),
                                save_definition(words[i][1]));
            close_defines();
        }
        const std::string& s = files.files["strings.dat"];
        Bytes seed = {static_cast<uint8_t>(s.size() & 0xFF), static_cast<uint8_t>(s.size() >> 8)};
        seed.insert(seed.end(), s.begin(), s.end());
        seed.insert(seed.end(), files.files["clues.dat"].begin(), files.files["clues.dat"].end());
        if (!Save(dir / ("words" + std::to_string(count) + ".def"), seed)) return false;
    }
    return true;
}

// Word graphs through the builder: a few words, words sharing their tails,
// and a graph with a letter no word starts with.
bool GraphSeeds(const fs::path& dir) {
    const std::vector<std::vector<std::string>> lists = {
        {"at", "cat", "ta", "tea"},
        {"aa", "ab", "abs", "ba", "bas", "bat", "cab", "cabs", "tab", "tabs", "zoa"},
        {"eat", "eats", "heat", "heats", "meat", "meats", "seat", "seats", "teat", "teats"},
    };
    int n = 0;
    for (const auto& words : lists)
        if (!Save(dir / ("graph" + std::to_string(n++) + ".daw"), dawg_build(words))) return false;
    return true;
}

// A font naming the target's glyph file: the printable range, and single
// codes with a short range.
bool FontSeeds(const fs::path& dir) {
    return SaveText(dir / "range.fnt", "glyphs.spr\nr 32 126 0 95\nd\n") &&
           SaveText(dir / "codes.fnt",
                    "glyphs.spr\r\nv 65 3\r\nv 66 4\r\nr 48 57 10 0\r\nv 65 9\r\nd\r\n");
}

bool GridAndMenuSeeds(const fs::path& grid, const fs::path& menu) {
    std::string text;  // sixteen slanted lines 20 pixels apart
    for (int i = 0; i < 16; ++i)
        text += "G 0 " + std::to_string(40 + 20 * i) + " " + std::to_string(100 + 20 * i) + " 40 " +
                std::to_string(80 + 22 * i) + " 340\n";
    return SaveText(grid / "grid.txt", text) && SaveText(menu / "menu.txt", StandardMenuText());
}

// The three saved files as the game writes them, each behind the byte that
// tells the target which it is: the default options, two saved games, the
// starting high scores.
bool SavedFileSeeds(const fs::path& dir) {
    InitGameInfo();
    InitGameOptions();
    Bytes options(1 + kLxdOptionsImageSize, 0);
    PackGameOptions(gGameOptions, options.data() + 1);

    InitSavedGames();
    for (int32_t slot : {0, 5}) {
        SavedGame& g = gSavedGames.games[slot];
        g.thisSlotUsed = 1;
        g.numPlayers = 2;
        g.numTilesLeft = 86;
        std::memcpy(g.tiles, gInitialTiles, 101);
        for (auto& column : g.board)
            for (BoardElement& e : column) e = BoardElement{}, e.tile = '-';
        g.board[7][7].tile = 'c';
        g.board[7][7].isStone = 1;
        for (int32_t s = 0; s < 2; ++s) {
            LexidomePlayer& p = g.players[s];
            p = LexidomePlayer{};
            p.isComputer = static_cast<int8_t>(s);
            p.numTiles = 7;
            std::memcpy(p.tiles, "abcdefg", 8);
            p.boxAnchor = {static_cast<int16_t>(30 + 483 * s), 40};
            std::snprintf(p.name, sizeof p.name, "Seat %d", s);
        }
    }
    Bytes games(1 + kLxdSavedGamesImageSize, 1);
    PackSavedGameBlock(gSavedGames, games.data() + 1);

    InitLxdHiScores();
    Bytes scores(1 + kLxdHiScoresImageSize, 2);
    PackLxdHiScores(gLxdHiScores, scores.data() + 1);
    return Save(dir / "options", options) && Save(dir / "games", games) && Save(dir / "scores", scores);
}

bool SpeedAndCommandLineSeeds(const fs::path& cfg, const fs::path& cmdline) {
    return SaveText(cfg / "slow", "s") && SaveText(cfg / "fast", "f") && SaveText(cfg / "empty", "") &&
           SaveText(cmdline / "host", "lexidome.exe /h:3 Ann") &&
           SaveText(cmdline / "join", "/J:   127.0.0.1 Bob") &&
           SaveText(cmdline / "both", "/j:10.0.0.2 Cy /H:4 Di") &&
           SaveText(cmdline / "long", "/j:" + std::string(70, '9') + " Ed");
}

bool IsSpriteFile(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".spr";
}

// The data folder's files: its sprite files (but the board tiles, a flat
// file of records, and those larger than the target reads), the small
// dialogs' files behind the bytes that open them, its fonts naming the
// target's glyph file, its grid and its menu.
bool DataSeeds(const fs::path& root, const fs::path& corpus) {
    const fs::path data = root / "lexidome";
    if (!fs::exists(data / "lxd.pal")) {
        std::fprintf(stderr, "fuzz_seeds: no data folder in %s; the generated seeds only\n",
                     root.c_str());
        return true;
    }
    for (const auto& entry : fs::directory_iterator(data / "spr")) {
        const fs::path& p = entry.path();
        if (!IsSpriteFile(p) || p.filename() == "BRDTILES.SPR" || fs::file_size(p) > 300000) continue;
        const std::string bytes = Slurp(p);
        if (!SaveText(corpus / "spr" / p.filename(), bytes)) return false;
        const std::string name = p.filename().string();
        // The dialog target: the loader, asked for five images; the yes/no,
        // picture, blank-letter and file-name dialogs with their own files.
        std::string prefix;
        if (name == "rusureq.spr")
            prefix = std::string("\x01\x00", 2);
        else if (name == "tlvldstb.spr")
            prefix = std::string("\x02\x00", 2);
        else if (name == "specify.spr")
            prefix = std::string("\x03\x07", 2);
        else if (name == "getfile.spr")
            prefix = std::string("\x04\x01", 2);
        else if (name == "newgame.spr" || name == "hint.spr")
            prefix = std::string("\x00\x04", 2);
        if (!prefix.empty() && !SaveText(corpus / "dialog" / name, prefix + bytes)) return false;
    }
    for (const auto& entry : fs::directory_iterator(data / "fnt")) {
        std::string text = Slurp(entry.path());
        const size_t lf = text.find('\n');
        text = "glyphs.spr" + (lf == std::string::npos ? std::string("\n") : text.substr(lf));
        if (!SaveText(corpus / "fnt" / entry.path().filename(), text)) return false;
    }
    return SaveText(corpus / "grid" / "GRID.TXT", Slurp(data / "txt" / "GRID.TXT")) &&
           SaveText(corpus / "menu" / "MENUENG.TXT", Slurp(data / "txt" / "MENUENG.TXT"));
}

// The network targets' corpus: each message framed as our peers send it
// (a frame target input starts with the size of its reads), and each
// payload after its type byte.
bool NetSeeds(const fs::path& frameDir, const fs::path& messageDir) {
    std::string all;
    for (int32_t i = 0; i < kFuzzSeedBodies; ++i) {
        const std::string body = FuzzSeedBody(i);
        char frame[kLxdMaxFrame + 1];
        const int32_t n = LxdWire_Frame(body.c_str(), frame);
        if (n == 0) return false;
        all.append(frame, static_cast<size_t>(n));
        const std::string name = "msg" + std::to_string(i);
        Bytes framed = {static_cast<uint8_t>(7 * i + 3)};
        framed.insert(framed.end(), frame, frame + n);
        if (!Save(frameDir / name, framed)) return false;
        int32_t type = kMessageNone;
        for (int32_t t = 0; t < kLxdMessageTypes; ++t)
            if (body.compare(0, kLxdTagLength, gLxdLinkComStr[t]) == 0) type = t;
        Bytes message = {static_cast<uint8_t>(type + kLxdMessageTypes)};  // a game of two
        message.insert(message.end(), body.begin() + kLxdTagLength, body.end());
        if (!Save(messageDir / name, message)) return false;
    }
    Bytes stream = {63};
    stream.insert(stream.end(), all.begin(), all.end());
    return Save(frameDir / "all", stream);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS-DIR [DATA-ROOT]\n");
        return 2;
    }
    // Each folder is written afresh, so what a bounded pass added to it
    // does not make the next pass longer.
    const fs::path corpus = argv[1];
    for (const char* d : {"spr", "pcx", "flc", "def", "daw", "fnt", "grid", "menu", "saved", "dialog",
                          "cfg", "cmdline", "net", "msg"}) {
        fs::remove_all(corpus / d);
        fs::create_directories(corpus / d);
    }
    FakePlatform fake;
    if (!SpriteSeeds(corpus / "spr") || !PcxSeeds(corpus / "pcx", fake) || !FlicSeeds(corpus / "flc") ||
        !DefinitionSeeds(corpus / "def") || !GraphSeeds(corpus / "daw") || !FontSeeds(corpus / "fnt") ||
        !GridAndMenuSeeds(corpus / "grid", corpus / "menu") || !SavedFileSeeds(corpus / "saved") ||
        !SpeedAndCommandLineSeeds(corpus / "cfg", corpus / "cmdline") ||
        !NetSeeds(corpus / "net", corpus / "msg") || (argc == 3 && !DataSeeds(argv[2], corpus))) {
        std::fprintf(stderr, "fuzz_seeds: a writer failed\n");
        return 1;
    }
    return 0;
}
