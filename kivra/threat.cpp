// The opponent's replies in the endgame expansion, numbered for the blocking
// sets: the best and second-best reply per leave mask, then those of his ten
// best that are neither.
#include <cstring>

#include "kivra/endgen.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"

#define KIVRA_MODULE "THREAT"

threat_struct* threat_list;
threat_struct best_threats[10];

void move_to_threat(threat_struct* t, const move_struct* m) {
    t->score = m->score;
    t->out = static_cast<int8_t>(m->out ? -1 : 0);
    t->mask = static_cast<int8_t>(m->mask);
    t->row = m->row;
    t->column = m->column;
    t->length = static_cast<int8_t>(strnlen(m->word, sizeof m->word));
}

int16_t eq_threat(const threat_struct* a, const threat_struct* b) {
    return a->mask == b->mask && a->row == b->row && a->column == b->column &&
                   a->length == b->length
               ? 1
               : 0;
}

threat_struct* make_threats(threat_struct* pairs) {
    threat_list = nullptr;
    int index = 0;
    // Walked from the end and pushed at the head, so the list runs in array order.
    for (int i = kThreatCount - 1; i >= 0; --i) {
        threat_struct* t = &pairs[i];
        if (!t->row)
            continue;
        KIVRA_ASSERT(index < 256);
        t->index = static_cast<uint8_t>(index++);
        t->next = threat_list;
        threat_list = t;
    }
    for (int16_t i = 0; i < qmoves && i < 10 && index < 256; ++i) {
        threat_struct* t = &best_threats[i];
        move_to_threat(t, &bestyet[i]);
        const threat_struct* pair = &pairs[2 * (t->mask & 127)];
        if (eq_threat(t, &pair[0]) || eq_threat(t, &pair[1]))
            continue;
        t->index = static_cast<uint8_t>(index++);
        t->next = threat_list;
        threat_list = t;
    }
    return threat_list;
}

void loop_over_threats(void (*function)(threat_struct* t)) {
    for (threat_struct* t = threat_list; t;) {
        threat_struct* next = t->next;
        function(t);
        t = next;
    }
}
