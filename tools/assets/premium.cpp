#include "premium.h"

#include "kivra/lexidome.h"

namespace assets {

// The engine's own multiplier tables: square (x, y) is line y + 1, column
// x + 1 of their across view.
Premium PremiumAt(int x, int y) {
    if (x == 7 && y == 7) return Premium::Centre;
    switch (word_multiplier[y + 1][x + 1]) {
        case 3: return Premium::TripleWord;
        case 2: return Premium::DoubleWord;
        default: break;
    }
    switch (square_multiplier[y + 1][x + 1]) {
        case 3: return Premium::TripleLetter;
        case 2: return Premium::DoubleLetter;
        default: return Premium::None;
    }
}

}  // namespace assets
