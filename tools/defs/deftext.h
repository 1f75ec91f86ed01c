// The text of a definition as the definitions dialog shows it: its text area
// does not scroll, and a line it wraps is overdrawn by the next line, so the
// builder lays every sense into lines that the area draws on one row each,
// measured with the game's own font, and keeps only the senses that fit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/coredefs.h"

namespace defs {

// The dialog's text area: the width of each character code's glyph (0 for
// none, which the game skips), the font's height and the area's rectangle.
struct TextArea {
    std::array<int32_t, 128> widths{};
    int32_t fontHeight = 0;
    Rect bounds{};

    int32_t Rows() const;
    int32_t Width(const std::string& s) const;
};

// Short part-of-speech tags, in the order noun, verb, adjective, adverb.
const char* PartTag(int part);

// At most this many senses of one part of speech are shown.
constexpr int kMaxSensesPerPart = 3;

// The senses of one part of speech, in WordNet's order.
struct PartSenses {
    int part;
    const std::vector<std::string>* senses;
};

// The definition of a lemma from its senses per part of speech, the parts in
// the order given: senses are taken round robin from each part's first on,
// and the first one that no longer fits ends the choice; they are shown
// grouped by part, each starting a line with its tag, its further lines
// indented. When not even the first sense fits, it is cut after its last
// whole word that fits, with "...". "" when there is nothing to show.
std::string ComposeDefinition(const std::vector<PartSenses>& parts, const TextArea& area);

// Draws text with the game's own static text box (one column, wrapped, as
// the dialog sets it up) over the area's measures and checks that every
// character is drawn, each line on its own row, inside the area. False with
// *why set when not.
bool FitsTextArea(const std::string& text, const TextArea& area, std::string* why);

}  // namespace defs
