/*
 * Composes definition texts that fit a text area, and checks a text by drawing it through the
 * game's own text box. ComposeDefinition adds senses one at a time and asks Lines, which uses
 * LayOut, whether the whole still fits. FitsTextArea swaps in gLxdUi hooks that measure with the
 * same TextArea and record what is drawn, then compares that with the text. The hooks work through
 * globals, so one check must end before another starts.
 */
#include "deftext.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <utility>

#include "lxdsrc/lxdhooks.h"
#include "lxdsrc/lxdtbox.h"
#include "lxdsrc/lxdui.h"

namespace defs {

namespace {

// Indexed by part, which must be 0 to 3: neither PartTag nor Lines checks it.
const char* const kTags[4] = {"n.", "v.", "adj.", "adv."};
constexpr char kIndent[] = "   ";  // the start of a sense's further lines

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Lays words into lines as the text area draws them: a word stays on the row
// while the width used so far plus its own is below the column's width (the
// used width counts a blank after every word). False when a word does not fit
// even at the start of a line.
bool LayOut(const std::vector<std::string>& words, const TextArea& area,
            std::vector<std::string>* lines) {
    const int32_t column = area.bounds.right - area.bounds.left;
    const int32_t blank = area.Width(" ");
    std::string line;
    int32_t used = 0, onLine = 0;
    for (const std::string& w : words) {
        const int32_t width = area.Width(w);
        // With a column of 100, a word 40 wide after 60 used reaches 100 and moves to the next
        // line, as the sum must stay below the column.
        if (onLine > 0 && used + width >= column) {
            lines->push_back(line);
            line = kIndent;
            used = area.Width(kIndent);
            onLine = 0;
        }
        // Tested again after a wrap, when only the indent is used. Lines already pushed stay in
        // the output, so the caller must discard them on false.
        if (used + width >= column) return false;
        line += (onLine > 0 ? " " : "") + w;
        used += width + blank;
        ++onLine;
    }
    if (!line.empty()) lines->push_back(line);
    return true;
}

// The text is borrowed and must outlive the Lines call that reads it.
struct Chosen {
    int group;  // place of its part in the order shown
    int part;
    const std::string* text;
};

// The lines of the chosen senses grouped by part; false when a word does not
// fit a line or the lines do not fit the rows.
bool Lines(std::vector<Chosen> chosen, const TextArea& area, std::vector<std::string>* lines) {
    // Stable, so senses of one part keep their order of rank. chosen is a copy, which leaves the
    // caller's last pick at the back, where it can be popped.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Chosen& a, const Chosen& b) { return a.group < b.group; });
    lines->clear();
    for (const Chosen& c : chosen) {
        std::vector<std::string> words = Words(*c.text);
        // The tag is laid out as the sense's first word, so its width counts too.
        words.insert(words.begin(), kTags[c.part]);
        if (!LayOut(words, area, lines)) return false;
    }
    return static_cast<int32_t>(lines->size()) <= area.Rows();
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

}  // namespace

int32_t TextArea::Rows() const {
    // A 13-pixel font in an area 150 high gives 150 / 15 = 10 rows.
    return fontHeight > 0 ? (bounds.bottom - bounds.top) / (fontHeight + 2) : 0;
}

int32_t TextArea::Width(const std::string& s) const {
    int32_t w = 0;
    // Unsigned, so that bytes from 128 up are skipped and do not become negative indices.
    for (unsigned char c : s)
        if (c < 128) w += widths[c];
    return w;
}

const char* PartTag(int part) { return kTags[part]; }

std::string ComposeDefinition(const std::vector<PartSenses>& parts, const TextArea& area) {
    std::vector<Chosen> order;
    // Takes the first sense of every part before any second one. With two noun senses and one verb
    // sense the order is n1, v1, n2, though Lines shows n1, n2, v1.
    for (int rank = 0; rank < kMaxSensesPerPart; ++rank)
        for (size_t g = 0; g < parts.size(); ++g) {
            const std::vector<std::string>* s = parts[g].senses;
            if (s && rank < static_cast<int>(s->size()))
                order.push_back({static_cast<int>(g), parts[g].part, &(*s)[static_cast<size_t>(rank)]});
        }
    if (order.empty()) return "";
    std::vector<Chosen> chosen;
    std::vector<std::string> lines, best;
    for (const Chosen& c : order) {
        chosen.push_back(c);
        // Stops at the first sense that does not fit, even if a later one is shorter; best still
        // holds the last layout that did.
        if (!Lines(chosen, area, &lines)) {
            chosen.pop_back();
            break;
        }
        best = lines;
    }
    if (!chosen.empty()) return Join(best);
    // The first sense alone is too long: its longest head of whole words.
    std::vector<std::string> words = Words(*order[0].text);
    while (!words.empty()) {
        // Dropping a word before the first try means the dots always stand for something left out:
        // "a large cat" tries "a large..." and then "a...". A sense of one word gives an empty
        // text.
        words.pop_back();
        std::string head;
        for (const std::string& w : words) head += (head.empty() ? "" : " ") + w;
        const std::string cut = head + "...";
        if (!words.empty() && Lines({{0, order[0].part, &cut}}, area, &lines)) return Join(lines);
    }
    return "";
}

namespace {

struct Piece {
    std::string text;
    int32_t x, y;
};
// The hook lambdas capture nothing, so they reach the running check's data through these two
// pointers.
std::vector<Piece>* gPieces = nullptr;
const TextArea* gArea = nullptr;

}  // namespace

bool FitsTextArea(const std::string& text, const TextArea& area, std::string* why) {
    const LxdUiHooks saved = gLxdUi;
    std::vector<Piece> pieces;
    gPieces = &pieces;
    gArea = &area;
    gLxdUi.FontHeight = [](AFont*) -> int32_t { return gArea->fontHeight; };
    gLxdUi.FontStringNWidth = [](AFont*, const char* s, int32_t n) -> int32_t {
        return gArea->Width(std::string(s, strnlen(s, static_cast<size_t>(n))));
    };
    gLxdUi.DrawFontStringN = [](AFont*, const char* s, int32_t n, int32_t x, int32_t y) {
        gPieces->push_back({std::string(s, strnlen(s, static_cast<size_t>(n))), x, y});
    };
    // The box gets a writable, terminated copy, which has to live until the drawing is done.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    StaticTextBox box;
    STBox_Init(&box, buffer.data(), &area.bounds, 1, 1, 0, nullptr, nullptr, 0, 0);
    STBox_Draw(&box, 0);
    // The game's hooks go back before the comparison, so the early returns below need no clean-up.
    gLxdUi = saved;
    gPieces = nullptr;
    gArea = nullptr;

    std::vector<std::string> lines;
    {
        std::string line;
        // Empty lines are kept, so an index in lines is also a row number.
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        lines.push_back(line);
    }
    size_t next = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t y = area.bounds.top + static_cast<int32_t>(i) * box.rowHeight;
        // Expects one drawn piece per word, in reading order. Splitting at blanks drops the
        // indent, so only a piece's text, row and right edge are compared.
        for (const std::string& w : Words(lines[i])) {
            if (next >= pieces.size()) {
                *why = "line " + std::to_string(i + 1) + " is not drawn";
                return false;
            }
            const Piece& p = pieces[next++];
            if (p.text != w || p.y != y) {
                *why = "line " + std::to_string(i + 1) + " wraps";
                return false;
            }
            // Ending exactly on the right or bottom edge still counts as inside.
            if (p.x + area.Width(w) > area.bounds.right || y + area.fontHeight > area.bounds.bottom) {
                *why = "line " + std::to_string(i + 1) + " leaves the text area";
                return false;
            }
        }
    }
    if (next != pieces.size()) {
        *why = "more is drawn than the text holds";
        return false;
    }
    return true;
}

}  // namespace defs
