#include "premium.h"

namespace assets {

namespace {

// Letter and word multipliers by row (top row first), columns left to right.
const char* const kLetter[15] = {
    "111211111112111", "111113111311111", "111111212111111", "211111121111112",
    "111111111111111", "131113111311131", "112111212111211", "111211111112111",
    "112111212111211", "131113111311131", "111111111111111", "211111121111112",
    "111111212111111", "111113111311111", "111211111112111",
};
const char* const kWord[15] = {
    "311111131111113", "121111111111121", "112111111111211", "111211111112111",
    "111121111121111", "111111111111111", "111111111111111", "311111121111113",
    "111111111111111", "111111111111111", "111121111121111", "111211111112111",
    "112111111111211", "121111111111121", "311111131111113",
};

}  // namespace

Premium PremiumAt(int x, int y) {
    if (x == 7 && y == 7) return Premium::Centre;
    switch (kWord[y][x]) {
        case '3': return Premium::TripleWord;
        case '2': return Premium::DoubleWord;
        default: break;
    }
    switch (kLetter[y][x]) {
        case '3': return Premium::TripleLetter;
        case '2': return Premium::DoubleLetter;
        default: return Premium::None;
    }
}

}  // namespace assets
