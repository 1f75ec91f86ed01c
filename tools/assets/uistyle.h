// The interface's colours and type, shared by the fonts and every piece of
// interface art so that anti-aliased text is mixed over the colour it is
// drawn on. Light comes from the top left, as on the board and the tiles.
#pragma once

#include "uicanvas.h"

namespace assets::style {

// Player boxes and the message bubble: a deep blue-slate glass.
constexpr Rgb kBoxFace = Hex(0x1f3550);
constexpr Rgb kBoxFaceDim = Hex(0x2b3138);
constexpr Rgb kBoxRim = Hex(0xd7b46a);  // brass rim
constexpr Rgb kBoxRimDim = Hex(0x6d6a62);
constexpr Rgb kBoxInk = Hex(0xf6ecd2);      // cream text
constexpr Rgb kBoxInkName = Hex(0xffd98a);  // the seat's name, warm gold
constexpr Rgb kBoxInkDim = Hex(0x9aa0a6);

// Menus, panels and boxes: parchment with dark brown ink.
constexpr Rgb kParchment = Hex(0xefe4cb);
constexpr Rgb kParchmentShade = Hex(0xd9c9a6);
constexpr Rgb kParchmentEdge = Hex(0x6b4c2a);
constexpr Rgb kInk = Hex(0x2e2013);
constexpr Rgb kInkDim = Hex(0xa8987c);
constexpr Rgb kLit = Hex(0xb4561e);  // highlight bar, burnt orange
constexpr Rgb kLitInk = Hex(0xfff6e6);

// Text fields (chat lines, the communication box's lines).
constexpr Rgb kField = Hex(0xfbf7ee);
constexpr Rgb kFieldInk = Hex(0x1d2230);
constexpr Rgb kFieldEdge = Hex(0x8a7452);

// Buttons.
constexpr Rgb kButtonGreen = Hex(0x3f7d3a);
constexpr Rgb kButtonBlue = Hex(0x35618f);
constexpr Rgb kButtonRed = Hex(0xa81c16);
constexpr Rgb kButtonAmber = Hex(0xb07a22);
constexpr Rgb kButtonDim = Hex(0x6f6a62);
constexpr Rgb kButtonInk = Hex(0xfffaf0);
constexpr Rgb kButtonInkDim = Hex(0xb9b3a8);

// Faces of the DejaVu family used by the art.
constexpr const char* kSans = "DejaVuSans.ttf";
constexpr const char* kSansBold = "DejaVuSans-Bold.ttf";
constexpr const char* kSerifBold = "DejaVuSerif-Bold.ttf";

}  // namespace assets::style
