// Where the interface images of "IFACEPC.SPR" stand on the 640 x 480 play
// screen. The fixed furniture around them (rack slots at 174 + 42 i, 418;
// player-box anchors; the spinning bag strips) comes from the game itself.
#pragma once

#include "menuart.h"

namespace assets::layout {

// Button places: every variant of a place shares its rectangle.
constexpr Box kShufflePlace{80, 420, 158, 454};
constexpr Box kPlayPlace{484, 420, 562, 454};

// Player box (image 16 and 28), drawn at the seat's anchor.
constexpr int kPlayerBoxWidth = 96;
constexpr int kPlayerBoxHeight = 48;

// Message bubbles 25, 26, 27, centred on the screen, text at y + 5.
constexpr int kBubbleTop = 26;
constexpr int kBubbleHeight = 22;
constexpr int kBubbleWidths[3] = {150, 250, 380};

// The chat box: the incoming line above the outgoing one.
constexpr int kChatLeft = 150;
constexpr int kChatRight = 490;
constexpr int kChatTop = 50;
constexpr int kChatLineHeight = 21;
constexpr int kChatGap = 2;
constexpr int kChatButtonWidth = 46;

// The communication box.
constexpr Box kComBox{170, 178, 470, 298};

// Spinning bag tiles: 17 by 15 with a clear column at each side.
constexpr int kSpinWidth = 17;
constexpr int kSpinHeight = 15;

// Interface image numbers.
constexpr int kJoinStone = 182;
constexpr int kJoinWood = 617;
constexpr int kJoinsPerKind = 435;
constexpr int kIfaceCount = kJoinWood + kJoinsPerKind;  // 1052

}  // namespace assets::layout
