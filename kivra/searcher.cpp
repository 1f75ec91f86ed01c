// The endgame search's frame: the node pool, descent, backing up of bounds,
// transpositions, collection of the pool, the stop rules and the conversion
// of the root's moves into candidates; and the quick test for any placement.
#include "kivra/searcher.h"

#include <cstring>

#include "kivra/dawg.h"
#include "kivra/endgen.h"
#include "kivra/genmove.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/kvrhost.h"
#include "kivra/score.h"
#include "kivra/score_leave.h"
#include "kivra/topten.h"

#define KIVRA_MODULE "SEARCHER"

node_struct* tree;
int32_t ActualTreeSize;
int16_t free_nodes_list;
node_struct* curnode;
node_struct* expanding_node;
node_struct* descent[kMaxDescent];
int32_t descent_depth;
EndgameStats endgame_stats;

const char* ExcJumps[kExcJumps];
int32_t ExcDepth;
const char* TheException;
const char* const found_a_move = "\"\"";

namespace {

bool on_descent(const node_struct* n) {
    for (int i = 0; i < descent_depth; ++i)
        if (descent[i] == n)
            return true;
    return false;
}

int16_t index_of(const node_struct* n) { return static_cast<int16_t>(n - tree); }

// Leaves for the top resumption point with the given tag.
[[noreturn]] void leave_with(const char* tag) {
    TheException = tag;
    throw KivraExit{};
}

// A rack in canonical order: blank first, then a to z.
void canonical_rack(char* r) {
    make_tray(r);
    make_leave(r);
}

}  // namespace

void search_break() {
    user_interface_break();
    if (gKivraHost.ServiceWindow)
        gKivraHost.ServiceWindow();
}

// ---- The quick move test -----------------------------------------------------

int16_t are_there_any_moves(char* rack) {
    gen_setup(rack);
    bestyet[0].mask = 127;

    KIVRA_ASSERT(ExcDepth < LENGTH(ExcJumps) AND ExcDepth >= 0);
    ExcJumps[ExcDepth++] = found_a_move;
    try {
        genmoves(find_first_move);
    } catch (const KivraExit&) {
        if (TheException && std::strcmp(TheException, found_a_move) == 0)
            return -1;  // find_first_move popped its point already
        KIVRA_ASSERT(ExcDepth > 0);
        --ExcDepth;
        throw;  // to the next outer point, same tag
    }
    --ExcDepth;
    return 0;
}

void find_first_move(move_struct*) {
    --ExcDepth;
    leave_with(found_a_move);
}

// ---- The pool ----------------------------------------------------------------

void init_tree() {
    KIVRA_ASSERT(tree);
    std::memset(static_cast<void*>(tree), 0,
                sizeof(node_struct) * static_cast<size_t>(ActualTreeSize));
    for (int32_t i = 1; i < ActualTreeSize; ++i)
        tree[i].brothers = static_cast<int16_t>(i + 1 < ActualTreeSize ? i + 1 : 0);
    free_nodes_list = static_cast<int16_t>(ActualTreeSize > 1 ? 1 : 0);
    curnode = tree;
    expanding_node = nullptr;
    descent_depth = 0;
}

node_struct* new_node() {
    if (free_nodes_list == 0) {
        ++endgame_stats.collections;
        search_break();
        clean(tree);
        mark(tree, -1);
        sweep();
        mark(tree, 0);
        if (free_nodes_list == 0)
            return nullptr;
    }
    KIVRA_ASSERT(free_nodes_list >= 0 AND free_nodes_list < ActualTreeSize);
    node_struct* node = &tree[free_nodes_list];
    free_nodes_list = node->brothers;
    std::memset(static_cast<void*>(node), 0, sizeof *node);
    ++endgame_stats.nodes;
    return node;
}

void old_node(node_struct* node) {
    std::memset(static_cast<void*>(node), 0, sizeof *node);
    node->brothers = free_nodes_list;
    free_nodes_list = index_of(node);
}

void mark(node_struct* node, int8_t value) {
    if (node->used == value)
        return;
    node->used = value;
    for (int16_t i = node->kids; i; i = tree[i].brothers)
        mark(&tree[i], value);
}

// Whatever the root no longer reaches goes back to the free list.
void sweep() {
    for (int32_t i = 1; i < ActualTreeSize; ++i)
        if (tree[i].used == 0)
            old_node(&tree[i]);
}

// Unlinks the children that can no longer matter: those whose best case is
// below the best worst case among their brothers (or equal to it while not
// exact). A kept exact child loses its children, its value being known.
void clean(node_struct* node) {
    if (node == curnode || node == expanding_node)
        return;
    KIVRA_ASSERT(NOT node->used);
    KIVRA_ASSERT(NOT node->out OR NOT node->kids);
    node->used = -1;
    int32_t threshold = -INFINITYL;
    for (int16_t i = node->kids; i; i = tree[i].brothers)
        if (pessimistic_value(&tree[i]) > threshold)
            threshold = pessimistic_value(&tree[i]);
    node_struct* previous = nullptr;
    for (int16_t i = node->kids; i;) {
        node_struct* p = &tree[i];
        int32_t best = optimistic_value(p);
        if (!on_descent(p) && (best < threshold || (best == threshold && !is_exact(p)))) {
            KIVRA_ASSERT(p->brothers >= 0 AND p->brothers < ActualTreeSize);
            if (previous)
                previous->brothers = p->brothers;
            else
                node->kids = p->brothers;
            i = p->brothers;
            continue;
        }
        if (on_descent(p) || !is_exact(p))
            clean(p);
        else
            p->kids = 0;
        previous = p;
        i = p->brothers;
    }
    node->used = 0;
}

// ---- Tree operations ---------------------------------------------------------

void add_kid(node_struct* parent, node_struct* child) {
    KIVRA_ASSERT(parent->kids >= 0 AND parent->kids < ActualTreeSize);
    KIVRA_ASSERT(child NE &tree[parent->kids]);
    KIVRA_ASSERT(child >= tree AND child < tree + ActualTreeSize);
    child->brothers = parent->kids;
    parent->kids = index_of(child);
}

void add_leaf(move_struct* m, int32_t opt, int32_t pes) {
    node_struct* node = new_node();
    if (!node)
        return;
    KIVRA_ASSERT(opt >= pes);
    node->o_out = static_cast<int8_t>(m->rack_leave);
    node->not_stuck = static_cast<int8_t>(m->position);
    node->out = static_cast<int8_t>(m->out ? -1 : 0);
    node->optim = static_cast<int16_t>(opt);
    node->pessim = static_cast<int16_t>(pes);
    add_kid(curnode, node);
    node->score = static_cast<int16_t>(m->score);
    node->row = m->row;
    node->column = m->column;
    node->mask = static_cast<int8_t>(m->mask);
    int n = 0;
    if (m->row != 0)
        for (int t = 0; m->word[t] && t < 15 && n < 7; ++t)
            if (!board[m->row][m->column + t])
                node->letters_played[n++] = m->word[t];
    node->letters_played[n] = 0;
    KIVRA_ASSERT(curnode->kids);
}

void add_pass(char*, char*) {
    node_struct* node = new_node();
    if (!node)
        return;
    node->mask = 127;
    add_kid(curnode, node);
    node->pessim = static_cast<int16_t>(-curnode->optim);
    node->optim = static_cast<int16_t>(-curnode->pessim);
    KIVRA_ASSERT(curnode->kids);
}

node_struct* find_node(node_struct* node, uint32_t hash, int16_t pass_depth) {
    if (pass_depth == 2)
        return nullptr;
    if (node->position_hash == hash)
        return node;
    for (int16_t i = node->kids; i; i = tree[i].brothers) {
        node_struct* p = &tree[i];
        node_struct* q = find_node(p, hash, static_cast<int16_t>(p->row == 0 ? pass_depth + 1 : 0));
        if (q)
            return q;
    }
    return nullptr;
}

namespace {

// Whether `to` lies in the tree below `from` (or is `from`).
bool reaches(node_struct* from, const node_struct* to) {
    mark(from, -1);
    bool found = to->used != 0;
    mark(from, 0);
    return found;
}

}  // namespace

node_struct* transposition(node_struct*, char* mover, char* opponent) {
    // The scratch line and the fifteen across lines fix the whole position.
    uint32_t hash = crc(board, 272) + crc(mover, static_cast<uint32_t>(std::strlen(mover))) +
                    2 * crc(opponent, static_cast<uint32_t>(std::strlen(opponent)));
    if (hash == 0)
        hash = 1;
    node_struct* q = find_node(tree, hash, 0);
    curnode->position_hash = hash;
    // With both racks equal a pass leads back to the same position with the
    // other side to move; an ancestor's children shared here would make the
    // tree loop.
    if (q && q != curnode && std::strcmp(mover, opponent) == 0 && reaches(q, curnode))
        return curnode->kids ? curnode : nullptr;
    if (!q)
        return nullptr;
    curnode->kids = q->kids;
    curnode->optim = q->optim;
    curnode->pessim = q->pessim;
    if (!curnode->kids && curnode->optim != curnode->pessim)
        return nullptr;  // found unexpanded and inexact: expand it anyway
    return q;
}

int16_t pass_last() { return curnode != tree && curnode->row == 0 ? 1 : 0; }

void reset_curnode() { curnode->kids = 0; }

void loop_over_curnode(void (*function)(node_struct* child)) {
    for (int16_t i = curnode->kids; i;) {
        node_struct* p = &tree[i];
        function(p);
        i = p->brothers;
    }
}

void real_move(move_struct* m, const node_struct* node) {
    m->score = 100 * node->score;
    m->row = node->row;
    m->column = node->column;
    m->mask = node->mask;
    m->out = node->out;
    m->rack_leave = m->position = 0;
    int n = 0;
    if (node->row != 0) {
        const char* letters = node->letters_played;
        for (int c = node->column; c <= 15 && n < 15 && (*letters || board[node->row][c]); ++c)
            m->word[n++] = board[node->row][c] ? board[node->row][c] : *letters++;
    }
    m->word[n] = 0;
}

// ---- Search ------------------------------------------------------------------

void divide_by_100() {
    for (int16_t& v : valueof)
        v = static_cast<int16_t>(v / 100);
    for (auto& line : square_value)
        for (int16_t& v : line)
            v = static_cast<int16_t>(v / 100);
    bingo_bonus = static_cast<int16_t>(bingo_bonus / 100);
}

void multiply_by_100() {
    for (int16_t& v : valueof)
        v = static_cast<int16_t>(v * 100);
    for (auto& line : square_value)
        for (int16_t& v : line)
            v = static_cast<int16_t>(v * 100);
    bingo_bonus = static_cast<int16_t>(bingo_bonus * 100);
}

node_struct* bestnode(node_struct* node) {
    // After a pass only a placement is worth following: a second pass ends
    // the game and is valued exactly already.
    bool lettersOnly = node != tree && node->letters_played[0] == 0;
    node_struct* best = nullptr;
    for (int16_t i = node->kids; i; i = tree[i].brothers) {
        node_struct* p = &tree[i];
        if (lettersOnly && !p->letters_played[0])
            continue;
        if (!best || optimistic_value(p) > optimistic_value(best))
            best = p;
    }
    return best;
}

void backup(node_struct* node) {
    KIVRA_ASSERT(node >= tree AND node < tree + ActualTreeSize);
    if (!node->kids || node->used)
        return;
    node->used = -1;
    int32_t optim = -INFINITYL, pessim = -INFINITYL;
    for (int16_t i = node->kids; i;) {
        node_struct* p = &tree[i];
        KIVRA_ASSERT(i NE p->brothers);
        backup(p);
        if (optimistic_value(p) > optim)
            optim = optimistic_value(p);
        if (pessimistic_value(p) > pessim)
            pessim = pessimistic_value(p);
        i = p->brothers;
    }
    KIVRA_ASSERT(optim >= pessim);
    node->optim = static_cast<int16_t>(optim);
    node->pessim = static_cast<int16_t>(pessim);
    node->used = 0;
}

void offer_root_children(int16_t passturnAtEntry, char* moving, char* not_moving) {
    gen_setup(moving);
    qmoves = 0;
    top_filter = nullptr;
    for (int16_t i = tree->kids; i; i = tree[i].brothers) {
        const node_struct* p = &tree[i];
        real_move(&bestmove, p);
        if (passturnAtEntry != 0 && p->row == 0) {
            // After the opponent's scoreless turn a pass ends the game with
            // both racks counted (whole points here, so this is hundredths).
            bestmove.score = 100 * (out_penalty(not_moving) - out_penalty(moving));
            bestmove.rack_leave = bestmove.position = 0;
        } else {
            bestmove.rack_leave = -100 * p->optim;
            bestmove.position = p->pessim;
        }
        set_tiles_played(&bestmove);
        top_ten(&bestmove);
    }
}

move_struct* end_analyzer(char* moving, int32_t time_limit) {
    endgame_stats = EndgameStats{};
    const move_struct savedBestmove = bestmove;
    int32_t start;
    BeginTiming(&start);
    std::memset(bestyet, 0, sizeof bestyet);
    if (!are_there_any_moves(moving)) {
        qmoves = 1;  // entry 0 is the pass, keeping every tile
        endgame_stats.stop = kNoPlacement;
        return bestyet;
    }

    divide_by_100();
    init_tree();
    std::memset(evaluation, 0, sizeof evaluation);  // moves carry no leave value
    KIVRA_ASSERT(moving EQ pro_rack OR moving EQ opp_rack);
    char* not_moving = moving == pro_rack ? opp_rack : pro_rack;
    canonical_rack(moving);
    canonical_rack(not_moving);
    static char savedBoard[32][17];
    static int16_t savedValues[32][17];
    std::memcpy(savedBoard, board, sizeof board);
    std::memcpy(savedValues, square_value, sizeof square_value);
    const int16_t savedPassturn = passturn;
    char savedMoving[8], savedNotMoving[8];
    std::memcpy(savedMoving, moving, sizeof savedMoving);
    std::memcpy(savedNotMoving, not_moving, sizeof savedNotMoving);

    node_struct* strategy = tree;
    for (;;) {
        // Down the line the strategy leads to, making its moves.
        char* mover = moving;
        char* other = not_moving;
        descent_depth = 0;
        descent[descent_depth++] = tree;
        node_struct* last = tree;
        for (node_struct* node = strategy; node && descent_depth < kMaxDescent;
             node = bestnode(node)) {
            if (node != tree) {
                // A move that empties the rack ends the game: its value is
                // exact and it is never expanded.
                if (node->out)
                    break;
                make_tray(mover);
                c_masks();
                move_struct m;
                real_move(&m, node);
                make_move(&m, mover);
                std::strcpy(mover, mask_to_rack(node->mask));
                char* t = mover;
                mover = other;
                other = t;
                descent[descent_depth++] = node;
            }
            last = node;
        }
        curnode = last;
        KIVRA_ASSERT(curnode >= tree AND curnode < &tree[ActualTreeSize]);

        ++endgame_stats.iterations;
        star_moves(mover, other);
        backup(tree);

        node_struct* best = bestnode(tree);
        node_struct* alternative = nullptr;
        node_struct* safest = nullptr;
        for (int16_t i = tree->kids; i; i = tree[i].brothers) {
            node_struct* p = &tree[i];
            if (p != best && (!alternative || optimistic_value(p) > optimistic_value(alternative)))
                alternative = p;
            if (!safest || pessimistic_value(p) > pessimistic_value(safest) ||
                (pessimistic_value(p) == pessimistic_value(safest) &&
                 optimistic_value(p) > optimistic_value(safest)))
                safest = p;
        }
        // Deepen the most promising move; once it is also the safest, test
        // the strongest rival in turn.
        node_struct* next = best == safest && best == strategy && alternative ? alternative : best;

        std::memcpy(board, savedBoard, sizeof board);
        std::memcpy(square_value, savedValues, sizeof square_value);
        std::memcpy(moving, savedMoving, sizeof savedMoving);
        std::memcpy(not_moving, savedNotMoving, sizeof savedNotMoving);
        descent_depth = 0;
        curnode = tree;
        strategy = next;

        endgame_stats.seconds = ElapsedSeconds(start);
        if (endgame_stats.seconds >= time_limit) {
            endgame_stats.stop = kStoppedByTime;
            break;
        }
        if (!alternative) {
            endgame_stats.stop = kStoppedNoAlternative;
            break;
        }
        // An exact best its expansion left without children (an equal
        // position already valued) is never expanded again: go on to the
        // proof rather than round and round until the time is up.
        if (!best->kids && !best->out && !(is_exact(best) && best->position_hash))
            continue;
        if (pessimistic_value(best) >= optimistic_value(alternative)) {
            endgame_stats.stop = kStoppedByProof;
            break;
        }
    }

    offer_root_children(savedPassturn, moving, not_moving);

    bestmove = savedBestmove;
    passturn = savedPassturn;
    multiply_by_100();
    return bestyet;
}

void reset_searcher_state() {
    tree = nullptr;
    ActualTreeSize = 0;
    free_nodes_list = 0;
    curnode = nullptr;
    expanding_node = nullptr;
    descent_depth = 0;
    endgame_stats = EndgameStats{};
    std::memset(ExcJumps, 0, sizeof ExcJumps);
    ExcDepth = 0;
    TheException = nullptr;
}
