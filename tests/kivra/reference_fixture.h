// The rules of play written out independently of the engine, for the tests
// that check the engine against brute force: the premium layout, the letter
// points, a board of tiles, a plain sorted word list and a generator that
// tries every line, start and length and every way to fill the empty squares
// from a rack (a blank as any letter, on any square), keeping the best score
// of each (line, column, word).
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// ---- The rules, written out independently of the engine ----------------------

// Standard premium layout: T triple word, D double word (the centre too),
// t triple letter, d double letter.
const char* const kPremiums[15] = {
    "T..d...T...d..T", ".D...t...t...D.", "..D...d.d...D..", "d..D...d...D..d", "....D.....D....",
    ".t...t...t...t.", "..d...d.d...d..", "T..d...D...d..T", "..d...d.d...d..", ".t...t...t...t.",
    "....D.....D....", "d..D...d...D..d", "..D...d.d...D..", ".D...t...t...D.", "T..d...T...d..T",
};
// Indexed by letter - 'a', so it takes lower-case letters only. A blank has no entry here: the
// code that adds up points gives it 0.
const int kPoints[26] = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

// Row and column count from 0. The generator asks for a multiplier only when it lays a new tile on
// the square, so a premium under a tile already on the board never counts again.
inline int letter_mult(int r, int c) {
    char p = kPremiums[r][c];
    return p == 't' ? 3 : p == 'd' ? 2 : 1;
}
inline int word_mult(int r, int c) {
    char p = kPremiums[r][c];
    return p == 'T' ? 3 : p == 'D' ? 2 : 1;
}

// A blank keeps the lower-case letter it stands for in t and is marked only in blank, so words
// read the same with or without blanks and only the scoring looks at the flag.
struct Board {
    char t[15][15] = {};      // [row][column], 0 empty
    bool blank[15][15] = {};  // the tile is a blank
    bool empty() const {
        for (auto& row : t)
            for (char c : row)
                if (c) return false;
        return true;
    }
    // Gives 15 strings with '.' for an empty square and a blank in upper case: a blank standing
    // for e appears as 'E', a real e as 'e'.
    std::vector<std::string> rows() const {
        std::vector<std::string> out(15, std::string(15, '.'));
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 15; ++c)
                if (t[r][c]) out[r][c] = blank[r][c] ? static_cast<char>(t[r][c] - 'a' + 'A') : t[r][c];
        return out;
    }
};

// The list is sorted once on construction, which both searches depend on. Repeated words are kept
// and do no harm.
class WordList {
public:
    explicit WordList(std::vector<std::string> words) : words_(std::move(words)) {
        std::sort(words_.begin(), words_.end());
    }
    bool is_word(const std::string& w) const {
        return std::binary_search(words_.begin(), words_.end(), w);
    }
    // Words that begin with p sort at or after p and ahead of every larger word that does not, so
    // checking the first word not below p is enough. A whole word counts as a prefix of itself.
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
    // Board and word list are held by reference and must outlive this object. The rack may hold
    // only a-z and '?'; blanks are counted in slot 26.
    Reference(const Board& b, const WordList& words, const std::string& rack) : b_(b), words_(words) {
        for (char c : rack) ++counts_[c == '?' ? 26 : c - 'a'];
        first_move_ = b.empty();
    }

    std::map<std::tuple<int, int, std::string>, int> run() {
        for (down_ = 0; down_ < 2; ++down_) {
            // An opening word is tried across only, on row index 7, the row holding the centre.
            // The premium layout is symmetric about its diagonal, so a down opening would only
            // mirror these scores.
            if (first_move_ && down_) break;
            for (line_ = 0; line_ < 15; ++line_) {
                if (first_move_ && line_ != 7) continue;
                for (int s = 0; s < 15; ++s) {
                    // A start just after a tile is skipped, because the word would really begin
                    // further back, at that tile.
                    if ((s > 0 && at(s - 1)) || (!first_move_ && !reaches_a_tile(s))) continue;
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

    // A word from s touches a tile only if one lies on the line or beside it
    // before the rack's tiles run out; other starts make no move.
    bool reaches_a_tile(int s) const {
        // The counts are complete here, since extend gives back every tile it takes before the
        // next start is tried.
        int tiles = 0;
        for (int c : counts_) tiles += c;
        for (int i = s, empties = 0; i < 15; ++i) {
            if (at(i)) return true;
            // With seven tiles, the eighth empty square from s can't be filled, so nothing from
            // there on is reachable.
            if (++empties > tiles) return false;
            int r = row_of(i), c = col_of(i);
            int dr = down_ ? 0 : 1, dc = down_ ? 1 : 0;
            // Looks at the two neighbours across the line: above and below for an across word,
            // left and right for a down word. The bounds are tested before the array is read.
            if ((r - dr >= 0 && c - dc >= 0 && b_.t[r - dr][c - dc]) ||
                (r + dr < 15 && c + dc < 15 && b_.t[r + dr][c + dc]))
                return true;
        }
        return false;
    }
    bool blank_at(int i) const { return down_ ? b_.blank[i][line_] : b_.blank[line_][i]; }
    int row_of(int i) const { return down_ ? i : line_; }
    int col_of(int i) const { return down_ ? line_ : i; }

    // The perpendicular run through square i with letter l laid there: its
    // word, and the value of its other tiles; empty when it has no neighbour.
    std::string cross_word(int i, char l, int* others) const {
        int r = row_of(i), c = col_of(i);
        int dr = down_ ? 0 : 1, dc = down_ ? 1 : 0;
        // Squares off the board read as 0, so the walk back stops at the edge just as it does at
        // an empty square.
        auto tile = [&](int rr, int cc) {
            return rr >= 0 && rr < 15 && cc >= 0 && cc < 15 ? b_.t[rr][cc] : 0;
        };
        int r0 = r, c0 = c;
        while (tile(r0 - dr, c0 - dc)) {
            r0 -= dr;
            c0 -= dc;
        }
        std::string w;
        *others = 0;
        // Square i is still empty on the board, because trial letters live only in word_. It has
        // to be let through by its position or the run would stop there.
        for (int rr = r0, cc = c0; rr < 15 && cc < 15 && (tile(rr, cc) || (rr == r && cc == c));
             rr += dr, cc += dc) {
            if (rr == r && cc == c) {
                w += l;
            } else {
                w += b_.t[rr][cc];
                if (!b_.blank[rr][cc]) *others += kPoints[b_.t[rr][cc] - 'a'];
            }
        }
        return w.size() > 1 ? w : std::string();
    }

    // Depth-first search over the line, with i the next square. main is the sum of letter values
    // before word multipliers, wm the product of those multipliers, and cross the finished total
    // of the perpendicular words. word_ and counts_ are shared by all levels, so each branch must
    // undo its own change.
    void extend(int i, int main, int cross, int wm, int placed, bool touches, bool centre) {
        int len = i - start_;
        // A word is recorded only if the next square is empty or off the board; otherwise the tile
        // there belongs to it. It must use a rack tile and touch one on the board, or for the
        // opening cover the centre with at least two tiles.
        if ((i == 15 || !at(i)) && len >= 2 && placed > 0 && words_.is_word(word_) &&
            (first_move_ ? centre && placed >= 2 : touches)) {
            // The bonus for seven tiles is added after multiplying. Opening with "cat" on columns
            // 6 to 8 of row 8 puts the t on the centre: (3 + 1 + 1) * 2 = 10, stored under (8, 6,
            // "cat").
            int total = main * wm + cross + (placed == 7 ? 50 : 0);
            int line = down_ ? 16 + line_ : line_ + 1;
            auto key = std::make_tuple(line, start_ + 1, word_);
            auto it = found_.find(key);
            // The same word can be reached with a blank on different squares and so with different
            // totals; the highest is kept.
            if (it == found_.end() || it->second < total) found_[key] = total;
        }
        if (i == 15) return;
        // A tile on the board must be used as it stands. It adds its face value, or 0 for a blank,
        // without premiums, and connects the word.
        if (char c = at(i)) {
            word_ += c;
            if (words_.is_prefix(word_))
                extend(i + 1, main + (blank_at(i) ? 0 : kPoints[c - 'a']), cross, wm, placed, true,
                       centre);
            word_.pop_back();
            return;
        }
        int r = row_of(i), c = col_of(i);
        for (int l = 0; l < 26; ++l) {
            // The real letter and the blank are tried separately even when the rack has both,
            // since which square gets the blank changes the score.
            for (int use_blank = 0; use_blank < 2; ++use_blank) {
                int slot = use_blank ? 26 : l;
                if (!counts_[slot]) continue;
                char letter = static_cast<char>('a' + l);
                word_ += letter;
                int others;
                std::string cw;
                // The prefix test runs first and cuts off dead branches before the cross word is
                // built. others is set only by cross_word, so it may be read only past this
                // condition.
                if (words_.is_prefix(word_) &&
                    ((cw = cross_word(i, letter, &others)).empty() || words_.is_word(cw))) {
                    int v = use_blank ? 0 : kPoints[l];
                    int lm = letter_mult(r, c), w = word_mult(r, c);
                    // The new tile's premiums count in the cross word as well. An h on a triple
                    // letter beside a lone a gives (1 + 4 * 3) * 1 = 13; a blank there gives 1.
                    int cross_here = cw.empty() ? 0 : (others + v * lm) * w;
                    // The tile is taken for the deeper squares and put back afterwards, so the
                    // next letter sees the full remaining rack.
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


// A small lexicon of common short words, enough for crowded boards.
inline std::vector<std::string> fixture_words() {
    // Each piece but the last ends in a space, because adjacent literals are joined and two words
    // would otherwise merge. The words are neither sorted nor unique ("hen" occurs twice), which
    // WordList copes with.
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
    // The loop has no end condition because the terminating zero also counts as a separator: it
    // stores the last word before the break.
    for (const char* p = text;; ++p) {
        if (*p >= 'a' && *p <= 'z') {
            w += *p;
        } else {
            if (!w.empty()) words.push_back(w);
            w.clear();
            if (!*p) break;
        }
    }
    return words;
}
