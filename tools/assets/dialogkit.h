// The look the dialog faces share: a parchment panel with a brass-brown rim
// and a serif title, buttons as bevelled plates with a bold label, light text
// fields, radios and scroll arrows, and the writing of a dialog's sprite
// file with its released buttons painted into the face. Every image lies at
// its own place on the 640 by 480 screen.
#pragma once

#include <string>
#include <vector>

#include "fontrender.h"
#include "image.h"
#include "uicanvas.h"
#include "verify.h"

namespace assets {

class DataFolder;

namespace kit {

struct Place {
    int left, top, right, bottom;
    int w() const { return right - left; }
    int h() const { return bottom - top; }
};

TypeFace& TitleFace();   // serif bold 17
TypeFace& BodyFace();    // sans 12
TypeFace& SmallFace();   // sans 11
TypeFace& ButtonFace();  // sans bold 12

void Centred(Canvas& c, TypeFace& f, const std::string& s, int x0, int x1, int baseline, Rgb ink);

// Whether rectangle in lies within rectangle out (both with left, top,
// right and bottom).
template <class Rect>
bool Inside(const Rect& in, const Rect& out) {
    return in.left >= out.left && in.top >= out.top && in.right <= out.right && in.bottom <= out.bottom;
}

// The panel of a face with its title (none when empty) and a rule under it.
Canvas Face(const Place& p, const std::string& title);
// A bevelled plate with its label centred in the button ink over a black
// shadow; the second form takes the ink and whether the label has the shadow
// (the dimmed buttons of some dialogs have none).
IndexImage Button(const Place& p, const std::string& label, Rgb body, bool pressed);
IndexImage Button(const Place& p, const std::string& label, Rgb body, Rgb ink, bool pressed,
                  bool shadowed = true);
// A button's released image at index up and its pressed one at up + 1.
void PutButton(std::vector<IndexImage>& images, int up, const Place& p, const std::string& label,
               Rgb body);
// A light text field with a darker edge, opaque over its whole place; the
// canvas form is for fields that carry more drawing.
Canvas FieldCanvas(const Place& p, Rgb tint, Rgb edge);
IndexImage Field(const Place& p, Rgb tint);
IndexImage Field(const Place& p, Rgb tint, Rgb edge);
IndexImage Solid(const Place& p, Rgb colour);
// The circle of a radio on the parchment, 14 by 14, with the dot of the
// chosen one when marked.
Canvas Circle(bool marked);
// A circle radio with its label at the right (labelX from the radio's left
// edge), and the mark of the chosen one (opaque, the size of a bare radio).
IndexImage Radio(int x, int y, const std::string& label, int width, int labelX = 18);
IndexImage Mark();
IndexImage Arrow(const Place& p, bool up, bool pressed);
// A 1 by 1 image for numbers the game never draws.
IndexImage Unused();

// Paints the images of intoFace into image 0, checks that every image lies
// on the screen and writes the file.
void WriteDialog(DataFolder& out, const std::string& name, std::vector<IndexImage> images,
                 const std::vector<int>& intoFace);

// Reads a written dialog back through the core's loaders; false (with the
// failure recorded) when they refuse it.
bool ReadBack(DataFolder& out, const std::string& name, LoadedSprites* s, size_t count);
// True when no line of the sprite skips a pixel: it covers its whole box.
bool FullyOpaque(const CoreSprite* s);
// Dialog memory a loaded file takes, as the dialog stack lays it out.
int64_t DialogBytes(const LoadedSprites& s);

}  // namespace kit

}  // namespace assets
