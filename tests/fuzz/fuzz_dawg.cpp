// Fuzz target: a word graph from outside. read_dawg either refuses it or
// hands back a graph every walk can follow; a graph it accepts then goes
// through the walks the game runs (look-ups, prefix walks, the word lister's
// bounded listing and its anagrams) and the move generator on an empty board
// and on one word. Every walk must end and stay inside the node array.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kivra/childsets.h"
#include "kivra/dawg.h"
#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrglue.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"
#include "memfiles.h"
#include "tools/engine/gamerecord.h"

namespace {

int32_t gAccepted;
int32_t gPolls;
int32_t gMoves;

int32_t Accept(const char* word, void*) {
    if (std::strlen(word) > 63) std::abort();
    return ++gAccepted >= 300 ? 1 : 0;
}

// The word lister's poll, every 500 nodes: ends a listing after 40 of them,
// as a player's cancel would.
int32_t Poll(WLD_Query*, int32_t) { return ++gPolls >= 40 ? 1 : 0; }

int16_t Anagram(const char* word, int16_t length) {
    if (length < 0 || length > 7 || static_cast<size_t>(length) != std::strlen(word)) std::abort();
    return ++gAccepted >= 300 ? 1 : 0;
}

void CountMove(move_struct*) { ++gMoves; }

// An empty board, or one with a word across the centre, and a rack.
void SetPosition(const char* word, const char* rack) {
    LexidomeEngineRecord& g = gKivraDefaultRecord;
    g = LexidomeEngineRecord{};
    std::strcpy(g.initialTiles, kInitialTiles);
    g.numPlayers = 1;
    g.currentPlayer = 0;
    for (auto& column : g.board)
        for (BoardElement& e : column) e.tile = kNoTile;
    for (size_t i = 0; word[i]; ++i) {
        BoardElement& e = g.board[6 + i][7];
        e.tile = word[i];
        e.isStone = 1;
    }
    std::memset(g.players[0].tiles, kNoTile, 7);
    std::memcpy(g.players[0].tiles, rack, std::strlen(rack));
    g.players[0].numTiles = static_cast<int8_t>(std::strlen(rack));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static defs::MemoryFiles files;
    static defs::UseMemoryFiles* use = new defs::UseMemoryFiles(&files);  // for the whole run
    (void)use;
    // An engine check that fails stops the program: a finding.
    kivraStopBox = [](const char*) { std::abort(); };
    files.files["fuzz.daw"].assign(reinterpret_cast<const char*>(data), size);

    uint32_t root = 0;
    uint32_t* nodes = read_dawg("fuzz.daw", &root);
    if (!nodes) {
        if (dawg_refusal == DawgRefusal::none) std::abort();
        return 0;
    }
    lexicons[0] = {nodes, root};
    dawg = nodes;
    root_node = root;
    current_lexicon = 0;

    static const char* const kWords[] = {
        "",     "a",   "at", "cat",
        "cats", "zzz", "qi", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
    for (const char* w : kWords) {
        lookup_word(w);
        find_dawg_node(w);
        lookup_continuation(w);
    }
    char letters[64];
    get_continuation(letters, "c", 0);

    gAccepted = 0;
    gPolls = 0;
    gKivraHost.WLD_Callback = Poll;
    search_lexicon(15, Accept, nullptr, nullptr);
    gKivraHost.WLD_Callback = nullptr;

    gAccepted = 0;
    std::memset(tray, 0, sizeof tray);
    for (const char* t = "etai?"; *t; ++t) ++tray[static_cast<unsigned char>(*t)];
    anagram(Anagram);

    // The generator only ever sees graphs whose words have two letters or
    // more: the engine's start-up stops on any other.
    if (!one_letter_words(nodes, root) && child_sets(nodes, root) != nullptr) {
        gMoves = 0;
        for (const char* board : {"", "cat"}) {
            SetPosition(board, "etaoin?");
            copy_position();
            make_tray(pro_rack);
            genmoves(CountMove);
        }
    }

    forget_child_sets(nodes);
    lexicons[0] = LexiconSlot{};
    dawg = nullptr;
    root_node = 0;
    gKivraHost.FreeLxdMem(nodes);
    return 0;
}
