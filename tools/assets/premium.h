// The premium squares of the board, read from the word engine's own tables.
#pragma once

namespace assets {

enum class Premium { None, DoubleLetter, TripleLetter, DoubleWord, TripleWord, Centre };

// Premium of square (boardX, boardY), both 0..14.
Premium PremiumAt(int boardX, int boardY);

}  // namespace assets
