// The small dialogs and the New Game dialog: "getfile.spr", the yes/no
// pictures, the rule pictures with OK, "premium.spr", "specify.spr" and
// "newgame.spr". Every face lies at its own place on the 640 by 480 screen;
// buttons are an up and a down image over the face.
#pragma once

namespace assets {

// The places of the New Game dialog that the game reads from "newgame.spr".
namespace newgame {
constexpr int kSeatLeft = 60;
constexpr int kSeatTop = 64;    // top of seat 0's box
constexpr int kSeatPitch = 74;  // seat s is drawn s * kSeatPitch lower
constexpr int kSeatHeight = 72;
}  // namespace newgame

}  // namespace assets
