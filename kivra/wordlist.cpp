// The word lister's queries: the rack walk (words from the rack and bingos)
// and the lexicon searches (Q without U, hooks, J/Q/X/Z words, vowel dumps),
// with anagram grouping.
#include "kivra/wordlist.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "kivra/dawg.h"
#include "kivra/kvrassert.h"
#include "kivra/kvrhost.h"
#include "kivra/lexidome.h"

#define KIVRA_MODULE "WORDLIST"

char may_string[16];
char must_string[16];
char prefix[16];
char suffix[16];
int16_t preflen, suflen;
int16_t may_use[128], must_use[128], prefix_use[128], suffix_use[128];
int16_t usage_counts[128];
int16_t wild_use;
int16_t MinChars, MaxChars;
char liststring[32];
char* thestring = liststring;
int16_t prfptr = -1;
char the_base_word[64];
char alphagram[64];
int16_t the_length;
int16_t anagram_class_count;

namespace {

constexpr int kMaxLetters = kWLDMaxLetters;
// The rack walk builds words in liststring with its terminator.
constexpr int kMaxWalkDepth = static_cast<int>(sizeof liststring) - 1;

inline int index_of(char c) { return static_cast<unsigned char>(c); }

// Reads at most 15 letters of a field into dst (lower case, NUL-terminated),
// counting them into counts. '?' is kept when keepBlank and counted when
// countBlank; every other character is dropped. The field holds at most
// size characters and need not be terminated.
int16_t read_letters(char* dst, int16_t* counts, const char* src, size_t size, bool keepBlank,
                     bool countBlank) {
    std::memset(counts, 0, 128 * sizeof(int16_t));
    int16_t n = 0;
    for (size_t i = 0; src && i < size && src[i] && n < kMaxLetters; ++i) {
        char c = src[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        bool letter = c >= 'a' && c <= 'z';
        if (!letter && !(c == BLANK && keepBlank))
            continue;
        dst[n++] = c;
        if (letter || countBlank)
            ++counts[index_of(c)];
    }
    dst[n] = 0;
    return n;
}

// The dialog's poll; a nonzero answer ends the listing.
int16_t poll_dialog() {
    if (gKivraHost.WLD_Callback && gKivraHost.WLD_Callback(wld_data, 0))
        listing_done = 1;
    return listing_done;
}

void ignore_suffix_and_must_use() {
    must_string[0] = 0;
    std::memset(must_use, 0, sizeof must_use);
}

// prefix_use and suffix_use stay as they were read: the rack walk of the
// bingo mode still folds them into the counts.
void ignore_prefix_and_suffix() {
    prefix[0] = suffix[0] = 0;
    preflen = suflen = 0;
}

bool suff_match(const char* word) {
    size_t n = std::strlen(word);
    if (n < static_cast<size_t>(suflen))
        return false;
    const char* tail = word + n - suflen;
    for (int16_t i = 0; i < suflen; ++i)
        if (suffix[i] != BLANK && suffix[i] != tail[i])
            return false;
    return true;
}

bool pref_match(const char* word) {
    for (int16_t i = 0; i < preflen; ++i)
        if (word[i] == 0 || (prefix[i] != BLANK && prefix[i] != word[i]))
            return false;
    return true;
}

// The letter test: a length in MinChars..MaxChars, at least as many letters
// from blanks as '?' were typed among the board letters (the bingo mode
// puts the rack's blanks there), and every board letter used at least as
// often as it was typed.
bool must_match(const char* word) {
    size_t n = std::strlen(word);
    bool ok = static_cast<int32_t>(n) >= MinChars && static_cast<int32_t>(n) <= MaxChars &&
              wild_use >= must_use[BLANK];
    for (const char* p = word; *p; ++p)
        ++usage_counts[index_of(*p) & 127];
    for (const char* m = must_string; ok && *m; ++m)
        if (usage_counts[index_of(*m)] < must_use[index_of(*m)])
            ok = false;
    for (const char* p = word; *p; ++p)
        usage_counts[index_of(*p) & 127] = 0;
    return ok;
}

// Appends the pair (left, right) to the dialog's text and announces it.
void write_out_word(const char* left, const char* right) {
    if (listing_done)
        return;
    WLD_Query* d = wld_data;
    size_t l = std::strlen(left), r = std::strlen(right);
    char* end = d->displayTextEnd;
    // A text with no room left for the pair and its terminator ends the
    // listing.
    if (!d->displayText || !end || end < d->displayText ||
        static_cast<size_t>(end - d->displayText) + l + r + 3 > static_cast<size_t>(kWLDTextSize)) {
        listing_done = 1;
        return;
    }
    std::memcpy(end, left, l);
    end[l] = '\n';
    std::memcpy(end + l + 1, right, r);
    end[l + 1 + r] = '\n';
    end[l + r + 2] = 0;
    d->displayTextEnd = end + l + r + 2;
    if (gKivraHost.WLD_Callback && gKivraHost.WLD_Callback(d, 1))
        listing_done = 1;
}

void make_alphagram() {
    char* p = alphagram;
    for (int c = 'a'; c <= 'z'; ++c)
        for (int k = 0; k < tray[c] && p < alphagram + sizeof alphagram - 1; ++k)
            *p++ = static_cast<char>(c);
    *p = 0;
}

// Each word of the anagram walk over the base word's letters. The group is
// listed only from its first member in lexicon order: met from any other
// member, the walk stops at once without listing.
int16_t append_words(const char* word, int16_t length) {
    if (length != the_length || !suff_match(word) || !pref_match(word) || !must_match(word) ||
        repeated_word(word))
        return 0;
    if (anagram_class_count == 0 && std::strcmp(word, the_base_word) != 0)
        return 1;
    if (anagram_class_count > 0)
        alphagram[0] = 0;
    ++anagram_class_count;
    write_out_word(alphagram, word);
    return listing_done;
}

// Lists the anagram group of word; nonzero once the listing is done.
int32_t anagram_manager(const char* word, void* = nullptr) {
    make_tray(word);
    make_alphagram();
    Strncpy0(the_base_word, word, sizeof the_base_word);
    anagram_class_count = 0;
    the_length = static_cast<int16_t>(std::strlen(the_base_word));
    anagram(append_words);
    return listing_done;
}

// Every front and back hook of word that is a word itself and matches the
// prefix and suffix boxes.
int32_t hook_manager(const char* word, void*) {
    char hooked[72];
    char pattern[72];
    size_t n = std::strlen(word);
    if (n + 2 > sizeof hooked)
        return listing_done;
    for (int c = 'a'; c <= 'z'; ++c) {
        hooked[0] = static_cast<char>(c);
        std::memcpy(hooked + 1, word, n + 1);
        const char* p = hooked + 1 + n;
        KIVRA_ASSERT(*p == 0);
        if (lookup_word(hooked) && suff_match(hooked) && pref_match(hooked)) {
            std::snprintf(pattern, sizeof pattern, "?%s", word);
            write_out_word(pattern, hooked);
        }
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        std::memcpy(hooked, word, n);
        hooked[n] = static_cast<char>(c);
        hooked[n + 1] = 0;
        if (lookup_word(hooked) && suff_match(hooked) && pref_match(hooked)) {
            std::snprintf(pattern, sizeof pattern, "%s?", word);
            write_out_word(pattern, hooked);
        }
    }
    return listing_done;
}

// ---- The rack walk -----------------------------------------------------------

// The graph the rack walk follows, kept per call so that the anagram walks
// it starts cannot move it.
struct RackWalk {
    const uint32_t* g;
    int16_t slot;
};

void list_words(const RackWalk& w, uint32_t node, uint32_t isWord);

// Takes letter c from the rack, else from a blank; false when neither is left.
bool take_tile(int c, bool* fromBlank) {
    if (may_use[c] > 0) {
        --may_use[c];
        *fromBlank = false;
        return true;
    }
    if (may_use[BLANK] > 0) {
        --may_use[BLANK];
        ++wild_use;
        *fromBlank = true;
        return true;
    }
    return false;
}

void give_back(int c, bool fromBlank) {
    if (fromBlank) {
        ++may_use[BLANK];
        --wild_use;
    } else {
        ++may_use[c];
    }
}

// Goes on through the siblings of node: each letter (only `want` unless it is
// 0 or '?') taken from the rack or a blank, appended, polled, walked on, and
// given back.
void extend(const RackWalk& w, uint32_t node, char want) {
    // Longer words cannot pass the letter test, and liststring holds no more.
    int limit = MaxChars < kMaxWalkDepth ? MaxChars : kMaxWalkDepth;
    if (thestring - liststring >= limit)
        return;
    for (uint32_t k = node;; ++k) {
        uint32_t n = w.g[k];
        int letter = static_cast<int>(n & DAWG_LETTER);
        bool fromBlank = false;
        if ((want == 0 || want == BLANK || letter == want) && take_tile(letter, &fromBlank)) {
            *thestring++ = static_cast<char>(letter);
            *thestring = 0;
            if (!poll_dialog())
                list_words(w, dawg_child(n), n & DAWG_END_OF_WORD);
            *--thestring = 0;
            give_back(letter, fromBlank);
            if (listing_done)
                return;
        }
        if (n & DAWG_LAST)
            break;
    }
}

void finish_word(const RackWalk& w, uint32_t node, uint32_t isWord) {
    // A word of an earlier lexicon was listed from there.
    if (isWord && !repeated_word(liststring))
        anagram_manager(liststring);
    if (node == 0 || listing_done)
        return;
    extend(w, node, 0);
}

// node: the list of letters that may follow liststring; isWord: liststring is
// a word.
void list_words(const RackWalk& w, uint32_t node, uint32_t isWord) {
    ++prfptr;
    if (prfptr < preflen) {
        if (node != 0)
            extend(w, node, prefix[prfptr]);
    } else {
        finish_word(w, node, isWord);
    }
    --prfptr;
}

void Listem() {
    for (int c = 0; c < 128; ++c) {
        int16_t v = static_cast<int16_t>(may_use[c] + must_use[c]);
        if (suffix_use[c] > v)
            v = suffix_use[c];
        if (prefix_use[c] > v)
            v = prefix_use[c];
        may_use[c] = v;
    }
    uint32_t* savedDawg = dawg;
    uint32_t savedRoot = root_node;
    int16_t savedLexicon = current_lexicon;
    for (int16_t k = 0; k < MAX_LEXICONS && lexicons[k].root_node && !listing_done; ++k) {
        dawg = lexicons[k].dawg;
        root_node = lexicons[k].root_node;
        current_lexicon = k;
        list_words(RackWalk{lexicons[k].dawg, k}, lexicons[k].root_node, 0);
    }
    dawg = savedDawg;
    root_node = savedRoot;
    current_lexicon = savedLexicon;
}

// Every rack tile (blanks included) must be used, and exactly one more letter
// of any kind is allowed.
void bingo_function() {
    for (int c = 0; c < 128; ++c) {
        if (may_use[c] == 0 && must_use[c] == 0)
            continue;
        size_t n = std::strlen(must_string);
        if (c != BLANK && n + 1 < sizeof must_string) {
            must_string[n] = static_cast<char>(c);
            must_string[n + 1] = 0;
        }
        if (may_use[c] > must_use[c])
            must_use[c] = may_use[c];
        may_use[c] = 0;
    }
    ++may_use[BLANK];
    Listem();
}

inline int16_t shorter(int16_t a, int16_t b) { return a < b ? a : b; }

}  // namespace

int16_t uless_q_match(const char* word, int16_t) {
    const char* q = std::strchr(word, 'q');
    return q && q[1] != 'u';
}

int16_t jqxz_match(const char* word, int16_t) { return std::strpbrk(word, "jqxz") != nullptr; }

int16_t is_vdump(const char* word, int16_t length) {
    if (length > 6)
        return 0;
    int vowels = 0, consonants = 0, iou = 0;
    for (const char* p = word; *p; ++p) {
        if (isvowel(*p)) {
            ++vowels;
            if (*p == 'i' || *p == 'o' || *p == 'u')
                ++iou;
        } else {
            ++consonants;
        }
    }
    return vowels > consonants || (vowels == consonants && iou >= 3);
}

void GoDoListing(WLD_Query* data) {
    wld_data = data;
    MinChars = static_cast<int16_t>(data->minWordLength);
    MaxChars = static_cast<int16_t>(data->maxWordLength);
    read_letters(may_string, may_use, data->yourRackText, sizeof data->yourRackText, true, true);
    // A '?' among the board letters would fail every word: it is dropped.
    read_letters(must_string, must_use, data->onBoardText, sizeof data->onBoardText, false, false);
    preflen = read_letters(prefix, prefix_use, data->prefixText, sizeof data->prefixText, true,
                           false);
    suflen = read_letters(suffix, suffix_use, data->suffixText, sizeof data->suffixText, true,
                          false);
    prfptr = -1;
    thestring = liststring;
    liststring[0] = 0;
    listing_done = 0;
    wild_use = 0;

    switch (data->activeRadio) {
        case 0: Listem(); break;
        case 1:
            ignore_suffix_and_must_use();
            ignore_prefix_and_suffix();
            MinChars = MaxChars = static_cast<int16_t>(std::strlen(may_string) + 1);
            bingo_function();
            break;
        case 2:
            ignore_suffix_and_must_use();
            ignore_prefix_and_suffix();
            search_lexicon(shorter(MaxChars, 9), anagram_manager, uless_q_match, data);
            break;
        case 3:
            ignore_suffix_and_must_use();
            search_lexicon(MaxChars, hook_manager, nullptr, data);
            break;
        case 4:
            ignore_suffix_and_must_use();
            ignore_prefix_and_suffix();
            search_lexicon(MaxChars, anagram_manager, jqxz_match, data);
            break;
        case 5:
            ignore_suffix_and_must_use();
            ignore_prefix_and_suffix();
            search_lexicon(shorter(MaxChars, 6), anagram_manager, is_vdump, data);
            break;
        default: break;
    }
}

void reset_wordlist_state() {
    may_string[0] = must_string[0] = prefix[0] = suffix[0] = 0;
    preflen = suflen = 0;
    for (int16_t* t : {may_use, must_use, prefix_use, suffix_use, usage_counts})
        std::memset(t, 0, 128 * sizeof(int16_t));
    wild_use = MinChars = MaxChars = 0;
    liststring[0] = 0;
    thestring = liststring;
    prfptr = -1;
    the_base_word[0] = alphagram[0] = 0;
    the_length = anagram_class_count = 0;
}
