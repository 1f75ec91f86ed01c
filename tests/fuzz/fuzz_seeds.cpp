// Writes a small starting corpus for each fuzz target into the folders
// given on the command line (sprite, PCX, FLIC), through the core's own
// writers, so the corpus is never committed and always matches the readers.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core.h"
#include "corepcx.h"
#include "corespr.h"
#include "fakeplatform.h"
#include "flicwrite.h"
#include "fuzzwire.h"
#include "kivra/defines.h"
#include "memfiles.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool Save(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Bytes Picture(int w, int h, int seed) {
    Bytes p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(((x / 3 + y * seed) % 5 == 0) ? 0 : (x * seed + y) % 250 + 1);
    return p;
}

// Two sprites with skips, runs and literals; one with a single pixel.
bool SpriteSeeds(const std::string& dir) {
    const Bytes a = Picture(9, 5, 3), b = Picture(1, 1, 1), c = Picture(31, 4, 7);
    const SpriteImage images[] = {{a.data(), 9, 9, 5, 1, 2, 3, 4},
                                  {b.data(), 1, 1, 1, 0, 0, 0, 0},
                                  {c.data(), 31, 31, 4, -3, 7, 0, 0}};
    Bytes out;
    if (!SpriteFileBuild(images, 3, 0, &out)) return false;
    if (!Save(dir + "/three.spr", out)) return false;
    if (!SpriteFileBuild(images, 1, 0, &out)) return false;
    return Save(dir + "/one.spr", out);
}

bool PcxSeeds(const std::string& dir, FakePlatform& fake) {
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
        if (!Save(dir + "/" + name, Bytes(bytes.begin(), bytes.end()))) return false;
    }
    return true;
}

// Every chunk kind the writer makes: palettes, a run-length first frame,
// deltas, a frame without chunks and a black frame.
bool FlicSeeds(const std::string& dir) {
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
    return Save(dir + "/anim.flc", out);
}

// Definition files of three words and of one, through the engine's writer,
// as the definitions target reads its input: a 2-byte length, strings.dat,
// clues.dat.
bool DefinitionSeeds(const std::string& dir) {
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
        if (!Save(dir + "/words" + std::to_string(count) + ".def", seed)) return false;
    }
    return true;
}

// The network targets' corpus: each message framed as our peers send it
// (a frame target input starts with the size of its reads), and each
// payload after its type byte.
bool NetSeeds(const std::string& frameDir, const std::string& messageDir) {
    std::string all;
    for (int32_t i = 0; i < kFuzzSeedBodies; ++i) {
        const std::string body = FuzzSeedBody(i);
        char frame[kLxdMaxFrame + 1];
        const int32_t n = LxdWire_Frame(body.c_str(), frame);
        if (n == 0) return false;
        all.append(frame, static_cast<size_t>(n));
        const std::string name = "/msg" + std::to_string(i);
        Bytes framed = {static_cast<uint8_t>(7 * i + 3)};
        framed.insert(framed.end(), frame, frame + n);
        if (!Save(frameDir + name, framed)) return false;
        int32_t type = kMessageNone;
        for (int32_t t = 0; t < kLxdMessageTypes; ++t)
            if (body.compare(0, kLxdTagLength, gLxdLinkComStr[t]) == 0) type = t;
        Bytes message = {static_cast<uint8_t>(type + kLxdMessageTypes)};  // a game of two
        message.insert(message.end(), body.begin() + kLxdTagLength, body.end());
        if (!Save(messageDir + name, message)) return false;
    }
    Bytes stream = {63};
    stream.insert(stream.end(), all.begin(), all.end());
    return Save(frameDir + "/all", stream);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 7) {
        std::fprintf(stderr,
                     "usage: fuzz_seeds SPRITE-DIR PCX-DIR FLIC-DIR DEFINITIONS-DIR [FRAME-DIR MESSAGE-DIR]\n");
        return 2;
    }
    FakePlatform fake;
    if (!SpriteSeeds(argv[1]) || !PcxSeeds(argv[2], fake) || !FlicSeeds(argv[3]) ||
        !DefinitionSeeds(argv[4]) || (argc == 7 && !NetSeeds(argv[5], argv[6]))) {
        std::fprintf(stderr, "fuzz_seeds: a writer failed\n");
        return 1;
    }
    return 0;
}
