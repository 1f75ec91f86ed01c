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
// The game picks the first bubble whose width less 6 exceeds the text's, so
// a text just narrower than that would run into the bubble's rounded ends;
// the widths are chosen so that no message of the game falls there.
constexpr int kBubbleWidths[3] = {90, 211, 348};
// The room a message needs from each end of its bubble: the rounded end at
// the height of the text and a little air.
constexpr int kBubbleTextInset = 10;
// The game's messages, the variable ones filled in at their widest.
inline constexpr const char* kBubbleMessages[] = {
    "Access Menu Bar By Moving Cursor To Top Of Screen",
    "Waiting For Remote Player",
    "Kivra Is Thinking",
    "Kivra Is Playing",
    "Kivra Passes This Turn",
    "Kivra Has Exchanged 7 Tiles",
    "Kivra Has Exchanged 1 Tile",
    "Kivra Is Constructing Hints",
    "Current Score: 1888",
    "Current Score: 0",
    "Tiles Must Be In A Straight Line",
    "Tiles Must Be Adjacent To Others",
    "Tiles Must Contact Others",
    "First Word Must Pass Through Center Star",
    "A Word Is Formed By At Least Two Tiles",
    "Illegal Move",
    "You Have Lost Your Turn",
    "Please Pick Tiles From Rack You Wish To Exchange",
    "Cannot Pass Turn While Wood Tiles Are On The Board",
    "Cannot Exchange With Less Than 7 Tiles Remaining",
    "Cannot Exchange While Wood Tiles Are On The Board",
    "There Is No Game Saved In This Slot",
    "Redrawing Board   Please Wait",
    "Error Connecting To The Online Play Service",
    "Connection Failed",
    "Game Over",
    "The Game Is Paused",
    "Please Enter New Board Position",
    "Are You Sure You Want To Clear The Board (y n)",
    "Please Type Letters For Simulation Rack",
    "The Rack Is Full",
};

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
