// The generator against a brute-force reference written from the rules alone:
// every line, start and length, every way to fill the empty squares from the
// rack (a blank as any letter, on any square), main and cross words looked up
// in a plain sorted word list, the best score of each (line, column, word)
// kept. The engine must deliver exactly that set, and its three scorers must
// agree on every move.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "position_fixture.h"

namespace {

// ---- The rules, written out independently of the engine ----------------------

// Standard premium layout: T triple word, D double word (the centre too),
// t triple letter, d double letter.
const char* const kPremiums[15] = {
    "T..d...T...d..T", ".D...t...t...D.", "..D...d.d...D..", "d..D...d...D..d",
    "....D.....D....", ".t...t...t...t.", "..d...d.d...d..", "T..d...D...d..T",
    "..d...d.d...d..", ".t...t...t...t.", "....D.....D....", "d..D...d...D..d",
    "..D...d.d...D..", ".D...t...t...D.", "T..d...T...d..T",
};
const int kPoints[26] = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

int letter_mult(int r, int c) {
    char p = kPremiums[r][c];
    return p == 't' ? 3 : p == 'd' ? 2 : 1;
}
int word_mult(int r, int c) {
    char p = kPremiums[r][c];
    return p == 'T' ? 3 : p == 'D' ? 2 : 1;
}

struct Board {
    char t[15][15] = {};      // [row][column], 0 empty
    bool blank[15][15] = {};  // the tile is a blank
    bool empty() const {
        for (auto& row : t)
            for (char c : row)
                if (c)
                    return false;
        return true;
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out(15, std::string(15, '.'));
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 15; ++c)
                if (t[r][c])
                    out[r][c] = blank[r][c] ? static_cast<char>(t[r][c] - 'a' + 'A') : t[r][c];
        return out;
    }
};

class WordList {
public:
    explicit WordList(std::vector<std::string> words) : words_(std::move(words)) {
        std::sort(words_.begin(), words_.end());
    }
    bool is_word(const std::string& w) const { return std::binary_search(words_.begin(), words_.end(), w); }
    bool is_prefix(const std::string& p) const {
        auto it = std::lower_bound(words_.begin(), words_.end(), p);
        return it != words_.end() && it->compare(0, p.size(), p) == 0;
    }
    const std::vector<std::string>& words() const { return words_; }

private:
    std::vector<std::string> words_;
};

// Brute-force generator: (line, column, word) -> best score in points, in the
// engine's line numbering (1-15 across rows, 15 + column for down words).
class Reference {
public:
    Reference(const Board& b, const WordList& words, const std::string& rack) : b_(b), words_(words) {
        for (char c : rack)
            ++counts_[c == '?' ? 26 : c - 'a'];
        first_move_ = b.empty();
    }

    std::map<std::tuple<int, int, std::string>, int> run() {
        for (down_ = 0; down_ < 2; ++down_) {
            if (first_move_ && down_)
                break;
            for (line_ = 0; line_ < 15; ++line_) {
                if (first_move_ && line_ != 7)
                    continue;
                for (int s = 0; s < 15; ++s) {
                    if (s > 0 && at(s - 1))
                        continue;
                    start_ = s;
                    word_.clear();
                    extend(s, 0, 0, 1, 0, false, false);
                }
            }
        }
        return found_;
    }

private:
    char at(int i) const { return down_ ? b_.t[i][line_] : b_.t[line_][i]; }
    bool blank_at(int i) const { return down_ ? b_.blank[i][line_] : b_.blank[line_][i]; }
    int row_of(int i) const { return down_ ? i : line_; }
    int col_of(int i) const { return down_ ? line_ : i; }

    // The perpendicular run through square i with letter l laid there: its
    // word, and the value of its other tiles; empty when it has no neighbour.
    std::string cross_word(int i, char l, int* others) const {
        int r = row_of(i), c = col_of(i);
        int dr = down_ ? 0 : 1, dc = down_ ? 1 : 0;
        auto tile = [&](int rr, int cc) { return rr >= 0 && rr < 15 && cc >= 0 && cc < 15 ? b_.t[rr][cc] : 0; };
        int r0 = r, c0 = c;
        while (tile(r0 - dr, c0 - dc)) {
            r0 -= dr;
            c0 -= dc;
        }
        std::string w;
        *others = 0;
        for (int rr = r0, cc = c0; rr < 15 && cc < 15 && (tile(rr, cc) || (rr == r && cc == c)); rr += dr, cc += dc) {
            if (rr == r && cc == c) {
                w += l;
            } else {
                w += b_.t[rr][cc];
                if (!b_.blank[rr][cc])
                    *others += kPoints[b_.t[rr][cc] - 'a'];
            }
        }
        return w.size() > 1 ? w : std::string();
    }

    void extend(int i, int main, int cross, int wm, int placed, bool touches, bool centre) {
        int len = i - start_;
        if ((i == 15 || !at(i)) && len >= 2 && placed > 0 && words_.is_word(word_) &&
            (first_move_ ? centre && placed >= 2 : touches)) {
            int total = main * wm + cross + (placed == 7 ? 50 : 0);
            int line = down_ ? 16 + line_ : line_ + 1;
            auto key = std::make_tuple(line, start_ + 1, word_);
            auto it = found_.find(key);
            if (it == found_.end() || it->second < total)
                found_[key] = total;
        }
        if (i == 15)
            return;
        if (char c = at(i)) {
            word_ += c;
            if (words_.is_prefix(word_))
                extend(i + 1, main + (blank_at(i) ? 0 : kPoints[c - 'a']), cross, wm, placed, true, centre);
            word_.pop_back();
            return;
        }
        int r = row_of(i), c = col_of(i);
        for (int l = 0; l < 26; ++l) {
            for (int use_blank = 0; use_blank < 2; ++use_blank) {
                int slot = use_blank ? 26 : l;
                if (!counts_[slot])
                    continue;
                char letter = static_cast<char>('a' + l);
                word_ += letter;
                int others;
                std::string cw;
                if (words_.is_prefix(word_) &&
                    ((cw = cross_word(i, letter, &others)).empty() || words_.is_word(cw))) {
                    int v = use_blank ? 0 : kPoints[l];
                    int lm = letter_mult(r, c), w = word_mult(r, c);
                    int cross_here = cw.empty() ? 0 : (others + v * lm) * w;
                    --counts_[slot];
                    extend(i + 1, main + v * lm, cross + cross_here, wm * w, placed + 1,
                           touches || !cw.empty(), centre || (r == 7 && c == 7));
                    ++counts_[slot];
                }
                word_.pop_back();
            }
        }
    }

    const Board& b_;
    const WordList& words_;
    int counts_[27] = {};
    bool first_move_;
    int down_ = 0, line_ = 0, start_ = 0;
    std::string word_;
    std::map<std::tuple<int, int, std::string>, int> found_;
};

// ---- Checking the engine against it -------------------------------------------

void expect_same_moves(const Board& b, const WordList& words, const std::string& rack,
                       const std::string& where) {
    std::vector<move_struct> moves = generate(b.rows(), rack, true);
    std::map<std::tuple<int, int, std::string>, int> engine;
    for (const move_struct& m : moves) {
        ASSERT_EQ(m.score % 100, 0) << where;
        auto key = std::make_tuple(int{m.row}, int{m.column}, std::string(m.word));
        ASSERT_TRUE(engine.emplace(key, m.score / 100).second)
            << where << ": delivered twice: " << placement_of(m);
    }
    // Delivery order: lines in order, anchors left to right, at each anchor
    // the words starting there before those with left parts.
    if (!b.empty()) {
        auto is_anchor = [](int line, int j) {
            if (board[line][j])
                return false;
            int16_t ol, oj;
            other_direction(static_cast<int16_t>(line), static_cast<int16_t>(j), &ol, &oj);
            return board[line][j - 1] || board[line][j + 1] || board[ol][oj - 1] || board[ol][oj + 1];
        };
        std::tuple<int, int, int> last{0, 0, 0};
        for (const move_struct& m : moves) {
            int j = m.column;
            while (j <= 15 && !is_anchor(m.row, j))
                ++j;
            ASSERT_LE(j, 15) << where << ": no anchor under " << placement_of(m);
            int left_part = (j > m.column && !board[m.row][j - 1]) ? 1 : 0;
            std::tuple<int, int, int> here{m.row, j, left_part};
            ASSERT_LE(last, here) << where << ": out of order at " << placement_of(m);
            last = here;
        }
    }
    auto reference = Reference(b, words, rack).run();
    for (auto& [key, points] : reference) {
        auto it = engine.find(key);
        ASSERT_NE(it, engine.end()) << where << ": missed (" << std::get<0>(key) << ","
                                    << std::get<1>(key) << "," << std::get<2>(key) << ")";
        ASSERT_EQ(it->second, points) << where << ": score of " << std::get<2>(key);
    }
    ASSERT_EQ(engine.size(), reference.size()) << where << ": delivered moves that are not legal";

    // The three scorers agree on every move; make and unmake leave no trace.
    const int16_t saved_passturn = passturn;
    std::string rack_before = pro_rack;
    for (const move_struct& gm : moves) {
        move_struct m = gm;
        char leave[8];
        ASSERT_EQ(score(&m, pro_rack, leave), gm.score) << where << " " << placement_of(gm);
        int16_t bx[2] = {kivraX1, kivraX2}, by[2] = {kivraY1, kivraY2};
        for (int k = 0; k < 2; ++k)
            if (bx[k]) {
                int16_t r, c;
                canonical_square(bx[k], by[k], &r, &c);
                gLexidome.board[c - 1][r - 1].wasABlank = 1;
            }
        move_struct human = gm;
        score_players_move(&human);
        for (int k = 0; k < 2; ++k)
            if (bx[k]) {
                int16_t r, c;
                canonical_square(bx[k], by[k], &r, &c);
                gLexidome.board[c - 1][r - 1].wasABlank = 0;
            }
        ASSERT_EQ(human.score, gm.score) << where << " player's move " << placement_of(gm);
        // On the empty board the generator counts a rack as seven tiles, so only
        // a full rack goes out there.
        if (!b.empty() || std::strlen(pro_rack) == 7) {
            ASSERT_EQ(human.out != 0, gm.out != 0) << where << " " << placement_of(gm);
        }

        static char board_before[32][17];
        static int16_t values_before[32][17];
        std::memcpy(board_before, board, sizeof board);
        std::memcpy(values_before, square_value, sizeof square_value);
        char rack[8];
        std::strcpy(rack, pro_rack);
        make_tray(rack);
        make_move(&m, rack);
        ASSERT_EQ(std::strcmp(rack, leave), 0) << where << " leave of " << placement_of(gm);
        unmake_move(rack);
        ASSERT_EQ(std::memcmp(board_before, board, sizeof board), 0) << where;
        ASSERT_EQ(std::memcmp(values_before, square_value, sizeof square_value), 0) << where;
        ASSERT_EQ(rack_before, rack) << where;
        ASSERT_EQ(passturn, saved_passturn) << where;
    }
}

int gLongMoves;  // moves laying more than seven tiles, checked from sixteen

// The generator with the tiles of a 16-tile rack counted in tray (as when the
// unseen tiles stand as the rack): the same set as the reference; each move's
// leave mask keeps exactly the tiles it does not lay; a move of at most seven
// tiles scores the same through score and makes and unmakes without a trace.
void expect_same_moves_from_sixteen(const Board& b, const WordList& words, const std::string& rack,
                                    const std::string& where) {
    ASSERT_EQ(rack.size(), 16u);
    set_position(b.rows(), "");
    copy_position();
    make_tray(rack.c_str());
    c_masks();
    const std::string sorted = ::rack;  // the rack in tile order, as the masks see it
    ASSERT_EQ(sorted.size(), 16u);
    std::vector<move_struct> moves;
    gDelivered = &moves;
    genmoves(keep_move);

    std::map<std::tuple<int, int, std::string>, int> engine;
    for (const move_struct& m : moves) {
        auto key = std::make_tuple(int{m.row}, int{m.column}, std::string(m.word));
        ASSERT_TRUE(engine.emplace(key, m.score / 100).second) << where << ": delivered twice: " << placement_of(m);
        // The tiles the move lays (a blank once the real ones of its letter
        // are used) and the tiles its mask keeps make the rack.
        int counts[128] = {};
        for (char c : rack)
            ++counts[static_cast<unsigned char>(c)];
        std::string laid;
        for (int t = 0; m.word[t]; ++t)
            if (!board[m.row][m.column + t]) {
                char c = m.word[t];
                laid += counts[static_cast<unsigned char>(c)]-- > 0 ? c : '?';
            }
        std::string kept_and_laid = laid;
        for (int i = 0; i < 16; ++i)
            if (static_cast<uint16_t>(m.mask) & (1u << i))
                kept_and_laid += sorted[i];
        std::sort(kept_and_laid.begin(), kept_and_laid.end());
        std::string whole = rack;
        std::sort(whole.begin(), whole.end());
        ASSERT_EQ(kept_and_laid, whole) << where << " mask of " << placement_of(m);
        if (laid.size() > 7) {
            ++gLongMoves;
            continue;
        }
        move_struct copy = m;
        char leave[8];
        ASSERT_EQ(score(&copy, rack.c_str(), leave), m.score) << where << " " << placement_of(m);
        static char board_before[32][17];
        std::memcpy(board_before, board, sizeof board);
        char r[17];
        std::strcpy(r, rack.c_str());
        make_tray(r);
        make_move(&copy, r);
        ASSERT_EQ(std::strlen(r), 16 - laid.size()) << where;
        unmake_move(r);
        ASSERT_EQ(std::memcmp(board_before, board, sizeof board), 0) << where;
        ASSERT_EQ(std::string(r), rack) << where;
        make_tray(rack.c_str());
    }
    auto reference = Reference(b, words, rack).run();
    for (auto& [key, points] : reference) {
        auto it = engine.find(key);
        ASSERT_NE(it, engine.end()) << where << ": missed (" << std::get<0>(key) << "," << std::get<1>(key)
                                    << "," << std::get<2>(key) << ")";
        ASSERT_EQ(it->second, points) << where << ": score of " << std::get<2>(key);
    }
    ASSERT_EQ(engine.size(), reference.size()) << where << ": delivered moves that are not legal";
}

// Plays a game of random legal moves from a seeded bag, checking the engine
// against the reference before every move.
// With sixteen, the check is made with sixteen tiles instead: the rack and
// the next nine of the bag.
void play_and_check(const WordList& words, uint32_t seed, int turns, int max_blanks = 2, bool sixteen = false) {
    std::mt19937 rng(seed);
    std::string bag = standard_tiles();
    std::shuffle(bag.begin(), bag.end(), rng);
    Board b;
    std::string rack;
    auto refill = [&] {
        while (rack.size() < 7 && !bag.empty()) {
            rack += bag.back();
            bag.pop_back();
        }
    };
    refill();
    for (int turn = 0; turn < turns && !rack.empty(); ++turn) {
        std::string where = "seed " + std::to_string(seed) + " turn " + std::to_string(turn) + " rack " + rack;
        if (sixteen) {
            if (rack.size() + bag.size() >= 16) {
                std::string unseen = rack + bag.substr(bag.size() - (16 - rack.size()));
                expect_same_moves_from_sixteen(b, words, unseen, where + " unseen " + unseen);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        } else {
            expect_same_moves(b, words, rack, where);
        }
        if (::testing::Test::HasFatalFailure())
            return;
        // The same position with a blank (or a second one) in the rack.
        if (!sixteen && std::count(rack.begin(), rack.end(), '?') < max_blanks) {
            std::string with_blank = rack;
            with_blank[rng() % with_blank.size()] = '?';
            expect_same_moves(b, words, with_blank, where + " as " + with_blank);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // Replies to a few of the moves, from the incremental generator.
        if (!sixteen && turn % 3 == 1) {
            std::vector<move_struct> mine = generate(b.rows(), rack);
            for (size_t k = 0; k < mine.size(); k += 1 + mine.size() / 4)
                expect_incremental_replies(mine[k], "aeirst?", where);
        }
        auto moves = Reference(b, words, rack).run();
        if (moves.empty()) {
            // Exchange the whole rack.
            bag += rack;
            rack.clear();
            std::shuffle(bag.begin(), bag.end(), rng);
            refill();
            continue;
        }
        auto it = moves.begin();
        std::advance(it, std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng));
        auto [line, column, word] = it->first;
        bool down = line > 15;
        int fixed = down ? line - 16 : line - 1;
        for (int t = 0; t < static_cast<int>(word.size()); ++t) {
            int r = down ? column - 1 + t : fixed, c = down ? fixed : column - 1 + t;
            if (b.t[r][c])
                continue;
            size_t k = rack.find(word[t]);
            if (k == std::string::npos) {
                k = rack.find('?');
                b.blank[r][c] = true;
            }
            rack.erase(k, 1);
            b.t[r][c] = word[t];
        }
        refill();
    }
}

// A small lexicon of common short words, enough for crowded boards.
std::vector<std::string> fixture_words() {
    const char* text =
        "aa ab ad ae ag ah ai al am an ar as at aw ax ay ba be bi bo by de do ed ef eh el em en "
        "er es et ex fa go ha he hi ho id if in is it jo ka la li lo ma me mi mo mu my na ne no "
        "nu od oe of oh oi om on op or os ow ox oy pa pe pi qi re sh si so ta ti to uh um un up "
        "us ut we wo xi xu ya ye yo za "
        "ace act add ado ads age ago aid ail aim air ale all and ant any ape apt arc are ark arm "
        "art ash ask ate awe axe bad bag ban bar bat bed bee bet bid big bin bit boa bog boo bow "
        "box boy bud bug bun bus but buy cab can cap car cat cod cog cot cow cry cub cue cup cut "
        "dab day den dew did die dig dim din dip doe dog don dot dry due dug ear eat ebb eel egg "
        "ego elf elk elm end era ere eve ewe eye fan far fat fax fed fee few fig fin fir fit fix "
        "fly foe fog for fox fry fun fur gag gal gap gas gel gem get gin god got gum gun gut guy "
        "had ham has hat hay hem hen her hew hex hid him hip his hit hoe hog hop hot how hub hue "
        "hug hum hut ice icy ill imp ink inn ion ire its ivy jab jam jar jaw jay jet jig job jog "
        "jot joy jug keg key kid kin kit lab lad lag lap law lay lea led leg let lid lie lip lit "
        "log lot low mad man map mar mat may men met mix mob mod mop mow mud mug nab nag nap net "
        "new nib nil nip nit nod nor not now nun nut oak oar oat odd ode off oft oil old one opt "
        "orb ore our out owe owl own pad pal pan par pat paw pay pea peg pen pet pie pig pin pit "
        "pod pop pot pro pry pub pun pup put qua rag ram ran rap rat raw ray red rib rid rig rim "
        "rip rob rod roe rot row rub rue rug rum run rut rye sad sag sap sat saw say sea see set "
        "sew she shy sin sip sir sit six ski sky sly sob sod son sow soy spa spy sub sue sum sun "
        "tab tag tan tap tar tax tea tee ten the tie tin tip toe ton too top tow toy try tub tug "
        "two urn use van vat vet vex via vie vow wad wag war was wax way web wed wee wet who why "
        "wig win wit woe wok won woo wow yak yam yap yaw yea yen yes yet yew you zap zed zee zen "
        "zip zoo cats scat acts east eats seat teas sate rate tear tare rates stare tears aster "
        "retain retains stainer nastier tone note notes stone onset tones rain rains train trains "
        "stain satin saint stern tern terns rent rents nest nets tens sent rest tier tire tires "
        "tries rite rites site ties star stars tsar arts rats tart tarts start toast oats stoat "
        "into onto unto iota riot trio tiro tour sour ours rout tout oust outs snit tins nits "
        "lint lent lens lest lets lute lutes tile tiles isle lies lien line lines liner lone "
        "alone atone aeon ease tease erase eater heat hate haste hates heats than then hen";
    std::vector<std::string> words;
    std::string w;
    for (const char* p = text;; ++p) {
        if (*p >= 'a' && *p <= 'z') {
            w += *p;
        } else {
            if (!w.empty())
                words.push_back(w);
            w.clear();
            if (!*p)
                break;
        }
    }
    return words;
}

// Every move the engine delivers in a test (full and incremental generations,
// in order, masks included) goes into one digest, pinned per test: the same
// moves in the same order, field for field.
class GeneratorReference : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gDeliveredDigest = &digest_;
    }
    void TearDown() override {
        gDeliveredDigest = nullptr;
        EngineTest::TearDown();
    }
    void expect_digest(uint64_t moves, uint64_t hash) {
        EXPECT_EQ(digest_.moves, moves);
        EXPECT_EQ(digest_.hash, hash);
    }
    MoveDigest digest_;
};

// One game per seed, each a test of its own so that they run side by side;
// every case pins the digest of what the engine delivered in it.
struct SeededGame {
    uint32_t seed;
    uint64_t moves;
    uint64_t hash;
};

std::ostream& operator<<(std::ostream& os, const SeededGame& g) { return os << "seed " << g.seed; }

class FixtureLexiconGame : public GeneratorReference, public ::testing::WithParamInterface<SeededGame> {};

TEST_P(FixtureLexiconGame, MatchesBruteForce) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    play_and_check(words, GetParam().seed, 10);
    expect_digest(GetParam().moves, GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FixtureLexiconGame,
                         ::testing::Values(SeededGame{1, 13753, 8290355335954671159u},
                                           SeededGame{2, 21363, 8158519818000540608u},
                                           SeededGame{3, 11170, 14245589299393197388u},
                                           SeededGame{4, 11110, 17097804165525332439u},
                                           SeededGame{5, 13940, 5152455495208035282u},
                                           SeededGame{6, 11064, 2238150136104011867u}));

TEST_F(GeneratorReference, MatchesBruteForceOnTheEmptyBoard) {
    WordList words(fixture_words());
    install_lexicon(0, words.words());
    Board b;
    for (const char* rack : {"?", "??", "?e", "?st", "a?e?", "?aeinst", "??eiprs", "eeeaaat"})
        expect_same_moves(b, words, rack, std::string("empty board, rack ") + rack);
    expect_digest(3333, 14777271051722663728u);
}

// Words longer than seven letters, so that moves lay more than a rack.
WordList sixteen_tile_words() {
    std::vector<std::string> list = fixture_words();
    for (const char* w : {"stationer", "entertains", "rationales", "orientations", "nationalist",
                          "transient", "intestines", "serotonin"})
        list.push_back(w);
    return WordList(list);
}

TEST_F(GeneratorReference, MatchesBruteForceWithSixteenTilesOnTheEmptyBoard) {
    WordList words = sixteen_tile_words();
    install_lexicon(0, words.words());
    gLongMoves = 0;
    expect_same_moves_from_sixteen(Board{}, words, "aeeinorsst?tlnio", "empty board");
    EXPECT_GT(gLongMoves, 0);
    expect_digest(1462, 11457296564125167300u);
}

class SixteenTileGame : public GeneratorReference, public ::testing::WithParamInterface<SeededGame> {};

TEST_P(SixteenTileGame, MatchesBruteForce) {
    WordList words = sixteen_tile_words();
    install_lexicon(0, words.words());
    play_and_check(words, GetParam().seed, 4, 2, true);
    expect_digest(GetParam().moves, GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SixteenTileGame,
                         ::testing::Values(SeededGame{21, 1539, 11706916589257485782u},
                                           SeededGame{26, 1425, 1401719204559220662u},
                                           SeededGame{23, 1716, 4937930208525189821u}));

class GameWordListGame : public GeneratorReference, public ::testing::WithParamInterface<SeededGame> {};

TEST_P(GameWordListGame, MatchesBruteForce) {
    const std::string path = std::string(LEXIDOME_DATA_ROOT) + "/lexidome/dat/wordlist.daw";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no generated word graph " << path;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> list;
    std::string error;
    ASSERT_TRUE(dawg_words(bytes.data(), bytes.size(), &list, &error)) << error;
    WordList words(std::move(list));
    lexicons[0].dawg = read_dawg(path.c_str(), &lexicons[0].root_node);
    ASSERT_NE(lexicons[0].dawg, nullptr);
    play_and_check(words, GetParam().seed, 7, 1);
    expect_digest(GetParam().moves, GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameWordListGame,
                         ::testing::Values(SeededGame{101, 182114, 4149945633933191465u},
                                           SeededGame{102, 190089, 2443336356688773069u}));

}  // namespace
