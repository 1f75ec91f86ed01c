// mkdawg: builds the game's word graphs from the scowl word lists.
//
//   mkdawg SCOWL_DIR OUT_DIR           write wordlist.daw and common.daw, then verify them
//   mkdawg --verify SCOWL_DIR OUT_DIR  verify the files already in OUT_DIR
//
// The full list takes the english-words and american-words files of sizes up
// to 80, the common list those up to 35 (so it is a subset of the full list).
// An entry is kept when it is 2 to 15 lower-case letters a-z holding at least
// one of a, e, i, o, u, y; anything else (capitals, apostrophes, accented
// letters in either encoding) is skipped. Verifying reads each file back with
// the engine's own loader, lists it with the engine's walk and compares the
// words with the input list; any difference fails the run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kivra/dawg.h"
#include "kivra/kvrhost.h"
#include "tools/dawg/dawgbuild.h"

namespace fs = std::filesystem;

namespace {

bool playable(const std::string& w) {
    if (w.size() < 2 || w.size() > 15) return false;
    for (char c : w)
        if (c < 'a' || c > 'z') return false;
    return w.find_first_of("aeiouy") != std::string::npos;
}

// The scowl files of the two English families with a size suffix up to maxSize.
std::vector<fs::path> scowl_files(const fs::path& dir, int maxSize) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        for (const char* family : {"english-words.", "american-words."}) {
            std::string f = family;
            if (name.compare(0, f.size(), f) != 0) continue;
            std::string suffix = name.substr(f.size());
            if (!suffix.empty() && suffix.size() <= 3 &&
                suffix.find_first_not_of("0123456789") == std::string::npos &&
                std::stoi(suffix) <= maxSize)
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> word_list(const fs::path& dir, int maxSize) {
    std::vector<std::string> words;
    for (const fs::path& file : scowl_files(dir, maxSize)) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (playable(line)) words.push_back(line);
        }
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::vector<std::string>* gListed;

int16_t collect(const char* word, int16_t) {
    gListed->emplace_back(word);
    return 0;
}

// Reads the file back through the engine and compares it with the input.
bool verify(const fs::path& outDir, const char* name, const std::vector<std::string>& words) {
    fs::path path = outDir / name;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    std::vector<std::string> walked;
    if (!dawg_words(bytes.data(), bytes.size(), &walked, &error)) {
        std::fprintf(stderr, "mkdawg: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (!dawg_is_minimal(bytes.data(), bytes.size())) {
        std::fprintf(stderr, "mkdawg: %s: two sibling lists are the same\n", path.c_str());
        return false;
    }
    reset_lexicon_state();
    KivraSetDataFolder(outDir.c_str());
    add_new_dawg(name);
    std::vector<std::string> listed;
    gListed = &listed;
    if (lexicons[0].dawg) lexicon_iterate(collect);
    reset_lexicon_state();
    if (walked != words || listed != words) {
        std::fprintf(stderr, "mkdawg: %s does not hold the %zu input words (%zu read back)\n",
                     path.c_str(), words.size(), listed.size());
        return false;
    }
    std::printf("mkdawg: %s verified: %zu words\n", name, words.size());
    return true;
}

bool make(const fs::path& outDir, const char* name, const std::vector<std::string>& words) {
    DawgStats stats;
    std::vector<uint8_t> bytes = dawg_build(words, &stats);
    fs::path path = outDir / name;
    fs::path temp = outDir / (std::string(name) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "mkdawg: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    fs::rename(temp, path);  // a failed run never leaves a half-written graph
    std::printf("mkdawg: %s: %zu words, %zu nodes, %zu bytes\n", name, stats.words, stats.nodes,
                bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool verifyOnly = argc == 4 && std::string(argv[1]) == "--verify";
    if (argc != 3 && !verifyOnly) {
        std::fprintf(stderr, "usage: mkdawg [--verify] SCOWL_DIR OUT_DIR\n");
        return 2;
    }
    fs::path scowl = argv[argc - 2];
    fs::path outDir = argv[argc - 1];
    try {
        std::vector<std::string> full = word_list(scowl, 80);
        std::vector<std::string> common = word_list(scowl, 35);
        if (full.empty()) {
            std::fprintf(stderr, "mkdawg: no words found in %s\n", scowl.c_str());
            return 1;
        }
        if (!std::includes(full.begin(), full.end(), common.begin(), common.end())) {
            std::fprintf(stderr, "mkdawg: the common list is not part of the full list\n");
            return 1;
        }
        if (!verifyOnly) {
            fs::create_directories(outDir);
            if (!make(outDir, "wordlist.daw", full) || !make(outDir, "common.daw", common)) return 1;
        }
        if (!verify(outDir, "wordlist.daw", full) || !verify(outDir, "common.daw", common)) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdawg: %s\n", e.what());
        return 1;
    }
    return 0;
}
