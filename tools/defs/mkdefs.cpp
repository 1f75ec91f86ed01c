// mkdefs: builds the game's definition files from the WordNet database.
//
//   mkdefs WORDNET_DIR LEXIDOME_DIR
//
// The keys are the words of LEXIDOME_DIR/dat/wordlist.daw that WordNet
// defines, directly or through its morphology (an inflected form shares the
// definition of its base form). Each definition holds the first senses in
// WordNet's order that fit the definitions dialog's text area, measured with
// the game's own font (fnt/ENTRFNT3.FNT) and the area of spr/define.spr. The
// tool writes dat/strings.dat, dat/clues.dat and the database's licence
// dat/wordnet-license.txt, prints the key count, the share of the words of
// common.daw and wordlist.daw with a definition and the file sizes, and reads
// both files back through the engine's reader: every key must be found with
// its text and no absent word found, or the run fails.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corespr.h"
#include "deftext.h"
#include "defkeys.h"
#include "defwrite.h"
#include "lxdsrc/lxddefine.h"
#include "platform.h"
#include "posixfiles.h"
#include "tools/dawg/dawgbuild.h"
#include "uicheck.h"
#include "wordnet.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTextArea = 9;  // the text area's background in define.spr

bool ReadFile(const fs::path& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    fs::rename(temp, path);  // a failed run never leaves a half-written file
    return true;
}

bool Words(const fs::path& path, std::vector<std::string>* words) {
    std::string bytes, error;
    if (!ReadFile(path, &bytes)) {
        std::fprintf(stderr, "mkdefs: cannot read %s\n", path.c_str());
        return false;
    }
    if (!dawg_words(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), words, &error)) {
        std::fprintf(stderr, "mkdefs: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The text area of the dialog with the measures of the font it is drawn in.
defs::TextArea DialogTextArea(const fs::path& lexidome) {
    const assets::LoadedFont font = assets::LoadFont(lexidome.string(), "ENTRFNT3.FNT");
    defs::TextArea area;
    for (int c = 0; c < 128; ++c)
        area.widths[static_cast<size_t>(c)] =
            font.spriteIDs[c] >= 0 ? font.glyphs.sprites[static_cast<size_t>(font.spriteIDs[c])]->width()
                                   : 0;
    area.fontHeight = font.Height();
    const assets::LoadedSet dialog = assets::LoadSet((lexidome / "spr" / "define.spr").string());
    if (dialog.sprites.size() <= kTextArea) throw std::runtime_error("define.spr has no text area");
    area.bounds = DD_TextRect(dialog.sprites[kTextArea]);
    return area;
}

double Share(size_t part, size_t whole) { return whole ? 100.0 * part / whole : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdefs WORDNET_DIR LEXIDOME_DIR\n");
        return 2;
    }
    const fs::path wordnetDir = argv[1], lexidome = argv[2], dat = lexidome / "dat";
    static PosixFiles files;
    gPlatform.files = &files;
    SpriteInit();
    try {
        std::vector<std::string> full, common;
        if (!Words(dat / "wordlist.daw", &full) || !Words(dat / "common.daw", &common)) return 1;
        defs::WordNet wordnet;
        std::string error;
        if (!wordnet.Load(wordnetDir.string(), &error)) {
            std::fprintf(stderr, "mkdefs: %s\n", error.c_str());
            return 1;
        }
        const defs::TextArea area = DialogTextArea(lexidome);
        std::printf("mkdefs: text area %dx%d, %d rows of %d pixels\n",
                    area.bounds.right - area.bounds.left, area.bounds.bottom - area.bounds.top,
                    area.Rows(), area.fontHeight + 2);

        const defs::DefinitionSet set = defs::ChooseDefinitions(wordnet, full, area);
        const std::vector<std::string>& keys = set.keys;
        const std::vector<std::string>& texts = set.texts;
        if (keys.empty()) {
            std::fprintf(stderr, "mkdefs: no word of wordlist.daw has a definition\n");
            return 1;
        }
        for (const std::string& text : texts) {
            std::string why;
            if (!defs::FitsTextArea(text, area, &why)) {
                std::fprintf(stderr, "mkdefs: a definition does not fit the text area (%s):\n%s\n",
                             why.c_str(), text.c_str());
                return 1;
            }
        }

        const defs::DefinitionFiles out = defs::WriteDefinitionFiles(keys, set.textOf, texts);
        if (!WriteFile(dat / "strings.dat", out.strings) || !WriteFile(dat / "clues.dat", out.clues) ||
            !WriteFile(dat / "wordnet-license.txt", wordnet.Licence())) {
            std::fprintf(stderr, "mkdefs: cannot write into %s\n", dat.c_str());
            return 1;
        }

        // Back from the disk through the engine's reader. The absent words:
        // a sample of the word list's undefined words, and keys with a letter
        // more or less, which share the keys' paths through the tree.
        defs::DefinitionFiles back;
        if (!ReadFile(dat / "strings.dat", &back.strings) || !ReadFile(dat / "clues.dat", &back.clues)) {
            std::fprintf(stderr, "mkdefs: cannot read back what it wrote\n");
            return 1;
        }
        std::vector<std::string> sample;
        for (size_t i = 0; i < set.absent.size(); i += 7) sample.push_back(set.absent[i]);
        for (size_t i = 0; i < keys.size(); i += 13) {
            for (const std::string& w : {keys[i] + "q", keys[i].substr(0, keys[i].size() - 1)})
                if (w.size() > 0 && !std::binary_search(keys.begin(), keys.end(), w))
                    sample.push_back(w);
        }
        const std::vector<std::string> failures = defs::CheckDefinitionFiles(back, keys, set.textOf,
                                                                             texts, sample);
        for (const std::string& f : failures) std::fprintf(stderr, "mkdefs: read back: %s\n", f.c_str());
        if (!failures.empty()) return 1;

        size_t commonDefined = 0;
        for (const std::string& w : common)
            if (std::binary_search(keys.begin(), keys.end(), w)) ++commonDefined;
        std::printf("mkdefs: %zu keys (%zu through their base form), %zu definition texts\n",
                    keys.size(), set.throughBase, texts.size());
        std::printf("mkdefs: common.daw: %zu of %zu words defined (%.1f%%)\n", commonDefined,
                    common.size(), Share(commonDefined, common.size()));
        std::printf("mkdefs: wordlist.daw: %zu of %zu words defined (%.1f%%)\n", keys.size(),
                    full.size(), Share(keys.size(), full.size()));
        std::printf("mkdefs: strings.dat %zu bytes, clues.dat %zu bytes\n", out.strings.size(),
                    out.clues.size());
        std::printf("mkdefs: read back: %zu keys found, %zu absent words not found\n", keys.size(),
                    sample.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdefs: %s\n", e.what());
        return 1;
    }
    return 0;
}
