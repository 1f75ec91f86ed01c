// Counting the opponent's racks: how many of the seven-tile racks drawn from
// the unseen tiles hold the tiles of a signature, by binomial arithmetic over
// tile kinds; and the categories the pre-endgame analyzer shares the racks out
// by, with each threat's list of them.
#include <cstring>
#include <initializer_list>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/lateanal.h"
#include "kivra/score.h"     // masks
#include "kivra/searcher.h"  // the node pool, scratch for the category lists

#define KIVRA_MODULE "CNTRACKS"

int16_t categories[MAX_CATEGORIES];
int16_t category_limit_array[MAX_CATEGORIES];
int16_t q_categories;
uint16_t distinct_solos;
int16_t unseen_count;
int32_t category_space = kTreeNodes * static_cast<int32_t>(sizeof(node_struct)) / 2;

namespace {

// The tile kinds unseen more than once, 0-terminated.
char multiple_tiles[17];

// The category lists of the current threats, one after another from the
// start of the node pool.
int32_t category_used;
// A threat whose list finds no room at all gets this one.
int16_t no_categories[1];

uint16_t slots_of(int16_t signature) {
    const uint32_t all = unseen_count >= 16 ? 0xFFFFu : (1u << unseen_count) - 1;
    return static_cast<uint16_t>(static_cast<uint16_t>(signature) & all);
}

}  // namespace

void enumerate_category_setup(const int8_t* unseen, char* distinct) {
    distinct_solos = 0;
    unseen_count = 0;
    char* multiple = multiple_tiles;
    for (const char* t = tiles; *t; ++t) {
        const int c = *t;
        const int n = unseen[c];
        if (n <= 0)
            continue;
        *distinct++ = static_cast<char>(c);
        if (n == 1)
            distinct_solos = static_cast<uint16_t>(distinct_solos | 1u << unseen_count);
        else
            *multiple++ = static_cast<char>(c);
        unseen_count = static_cast<int16_t>(unseen_count + n);
    }
    *distinct = 0;
    *multiple = 0;
    for (int16_t& m : masks[CATCH_ALL_TILE])
        m = -1;
    // The catch-all's masks must lie inside the table (the row of '{' is
    // the fifth from its end, so this holds for any count of 16 or less).
    if (!(CATCH_ALL_TILE * LENGTH(masks[0]) + unseen_count < LENGTH(masks) * LENGTH(masks[0])))
        kivra_assert_failed(
            "&masks[CATCH_ALL_TILE][unseen_count] < &masks[LENGTH(masks)][LENGTH(masks[0])]",
            KIVRA_MODULE, __LINE__);
}

int16_t enumerate_category(const int8_t* unseen, int16_t signature) {
    const uint16_t slots = slots_of(signature);
    int8_t need[128] = {};
    for (int16_t i = 0; i < unseen_count; ++i)
        if (slots >> i & 1)
            ++need[static_cast<unsigned char>(unseen_tiles[i])];
    // Each single tile required takes one of the seven places.
    int16_t limit = 7, pool = unseen_count;
    for (uint16_t solos = slots & distinct_solos; solos;
         solos &= static_cast<uint16_t>(solos - 1)) {
        --limit;
        --pool;
    }
    KIVRA_ASSERT(limit >= 0);
    char kinds[17];
    char* k = kinds;
    int16_t catchAll = pool;
    for (const char* p = multiple_tiles; *p; ++p)
        if (need[static_cast<unsigned char>(*p)]) {
            *k++ = *p;
            catchAll = static_cast<int16_t>(catchAll - unseen[static_cast<unsigned char>(*p)]);
        }
    *k = 0;
    if (k == kinds)
        return pascals_triangle[pool][limit];
    return static_cast<int16_t>(category_loop(kinds, need, unseen, limit, catchAll));
}

int32_t category_loop(const char* kinds, const int8_t* need, const int8_t* unseen, int16_t places,
                      int16_t catchAll) {
    if (!*kinds)
        return pascals_triangle[catchAll][places];  // 0 when fewer are left than places
    const int c = static_cast<unsigned char>(*kinds);
    int32_t racks = 0;
    for (int16_t copies = need[c]; copies <= unseen[c] && copies <= places; ++copies)
        racks += pascals_triangle[unseen[c]][copies] *
                 category_loop(kinds + 1, need, unseen, static_cast<int16_t>(places - copies),
                               catchAll);
    return racks;
}

int16_t add_category(int16_t signature) {
    signature = static_cast<int16_t>(slots_of(signature));
    for (int16_t i = 0; i < q_categories; ++i)
        if (categories[i] == signature)
            return i;
    KIVRA_ASSERT(q_categories < MAX_CATEGORIES);
    categories[q_categories] = signature;
    category_limit_array[q_categories] = enumerate_category(unseen_tray, signature);
    return q_categories++;
}

void add_categories(threat_struct* list) {
    // A threat no rack was counted for (its signature never narrowed) claims
    // nothing, and its signature may name more tiles than a rack holds.
    for (threat_struct* t = list; t; t = t->next)
        if (t->row != 0 && nd_of(t)->weight != 0)
            add_category(nd_of(t)->category);
}

void calc_categories(threat_struct* primary, threat_struct* setups) {
    q_categories = 0;
    category_used = 0;
    add_category(0);
    for (int16_t tile : {q_tile, z_tile, j_tile, x_tile}) {
        if (!tile || unseen_tray[tile] <= 0)
            continue;
        const char* first = std::strchr(unseen_tiles, tile);
        add_category(static_cast<int16_t>(1u << (first - unseen_tiles)));
    }
    add_categories(primary);
    add_categories(setups);
}

void calc_subcategories(threat_struct* list) {
    // The node pool is free while the endgame search does not run; it starts
    // on an 8-byte boundary of the arena.
    void* pool = tree;
    auto* scratch = static_cast<int16_t*>(pool);
    for (threat_struct* t = list; t; t = t->next) {
        nd_threat_struct* q = nd_of(t);
        if (category_used >= category_space) {
            q->category_ptr = no_categories;
            continue;
        }
        q->category_ptr = scratch + category_used;
        if (q->weight != 0) {
            const uint16_t own = slots_of(q->category);
            // One entry is always left for the end of the list.
            for (int16_t i = 1; i < q_categories && category_used + 1 < category_space; ++i)
                if ((static_cast<uint16_t>(categories[i]) & ~own) == 0)
                    scratch[category_used++] = i;
        }
        scratch[category_used++] = 0;
    }
}
