// The lexicon slots and the exchange of the full and common word lists.
#include <cstring>

#include "kivra/dawg.h"
#include "kivra/kvrassert.h"
#include "kivra/lexidome.h"

#define KIVRA_MODULE "KVRGLUE"

LexiconSlot lexicons[MAX_LEXICONS];

void add_new_dawg(const char* fileName) {
    int16_t k = 0;
    while (k < MAX_LEXICONS && lexicons[k].root_node != 0)
        ++k;
    if (k == MAX_LEXICONS)
        return;
    lexicons[k].dawg = read_dawg(fileName, &lexicons[k].root_node);
    dawg = lexicons[k].dawg;
    root_node = lexicons[k].root_node;
    current_lexicon = k;
}

// Slot 0 and slot 2 change places through slot 1, which is empty before and
// after, so every walk still stops after slot 0.
void switch_lexicons() {
    lexicons[1] = lexicons[2];
    lexicons[2] = lexicons[0];
    lexicons[0] = lexicons[1];
    lexicons[1].dawg = nullptr;
    lexicons[1].root_node = 0;
    KIVRA_ASSERT(lexicons[1].dawg == 0);
}

void reset_lexicon_state() {
    for (int k = 0; k < MAX_LEXICONS; ++k) {
        uint32_t* nodes = lexicons[k].dawg;
        if (!nodes)
            continue;
        for (int j = k; j < MAX_LEXICONS; ++j)  // the same array may sit in two slots
            if (lexicons[j].dawg == nodes)
                lexicons[j] = LexiconSlot{};
        if (gKivraHost.FreeLxdMem)
            gKivraHost.FreeLxdMem(nodes);
    }
    std::memset(lexicons, 0, sizeof lexicons);
    dawg = nullptr;
    root_node = 0;
    current_lexicon = 0;
    last_blank = 0;
    gSLR_CallbackCount = 0;
    wld_data = nullptr;
    listing_done = 0;
    do_cancel = 0;
    std::memset(crc_constants, 0, sizeof crc_constants);
    std::memset(tray, 0, sizeof tray);
    RandomSeed = 0x17345168;
}
