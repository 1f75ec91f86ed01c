// The pieces of the option, save and load dialogs, drawn like the dialogs of
// dialogart.cpp and simart.cpp: a parchment face with a brass-brown rim and
// a serif title, flat panels with a heading for each group of controls,
// bevelled buttons with an up and a down image, light text fields. Radio
// buttons and check boxes are a circle or a square at the top left of their
// hit area; the rest of the hit area (over the label, which is painted into
// the face) is transparent, so drawing a control never touches its label.
//
// The read-back half loads a written file through the core's readers and
// checks what the game's drawing relies on.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dialogkit.h"
#include "fontrender.h"
#include "image.h"
#include "uicanvas.h"

namespace assets {

class DataFolder;

namespace optkit {

// The places, the type faces, the buttons, fields and fills and the writing
// of a file are the dialog kit's, under the names this kit has always had.
using kit::Place;

using kit::BodyFace;
using kit::ButtonFace;
using kit::SmallFace;
using kit::TitleFace;

constexpr int kControlSize = 14;  // a radio's circle, a check box's square
constexpr int kRowPitch = 22;     // one control per row in a panel

// A dialog face being painted: the canvas and its place on the screen.
// Every coordinate given to it is a screen coordinate. It starts as the
// kit's face with its title.
class Face {
public:
    Face(const Place& place, const std::string& title);
    const Place& place() const { return place_; }
    Canvas& canvas() { return canvas_; }
    // A flat panel (the controls' background), its heading just inside.
    void Panel(const Place& p, const std::string& heading);
    // Text with its baseline at y.
    void Text(TypeFace& f, const std::string& s, int x, int baseline, Rgb ink);
    void Centred(TypeFace& f, const std::string& s, int x0, int x1, int baseline, Rgb ink);
    // The label of the control at (x, y): right of its circle or square.
    void ControlLabel(const std::string& s, int x, int y, Rgb ink);
    IndexImage Image() const;

private:
    Place place_;
    Canvas canvas_;
};

// A bevelled button with its label.
using kit::Button;
// A button's up image at index up and its down image at up + 1.
using kit::PutButton;
// A light field with a darker edge, opaque over its whole place; a solid
// fill; a 1 by 1 image for the numbers a file leaves unused.
using kit::Field;
using kit::Solid;
using kit::Unused;

// A radio button or a check box at (x, y) whose hit area is hitWidth wide.
IndexImage Radio(int x, int y, int hitWidth);
IndexImage CheckBox(int x, int y, int hitWidth);
// The radio's mark and the check box's check, at (0, 0): the game draws
// them at the place of the control they mark.
IndexImage RadioMark();
IndexImage Check();
// Width of a control's hit area with a label of the small face.
int HitWidth(const std::string& label);

// A 640 by 480 picture shrunk to w by h, each pixel the mean of its block.
IndexImage Thumbnail(const IndexImage& picture, int x, int y, int w, int h);

// The numbers 1 .. count - 1 without those listed (the images a face holds,
// without its marks and checks).
std::vector<int> ImagesBut(int count, std::initializer_list<int> left);

// Pastes the images listed in intoFace into the face (image 0), checks that
// every image lies on the screen and writes the sprite file.
using kit::WriteDialog;

// What a written dialog file must satisfy, read back through the core.
struct Rules {
    int count = 0;  // images in the file
    // Images that lie inside the face.
    std::vector<int> inFace;
    // (mark, control): the control covers every pixel of the mark drawn at
    // its place, so redrawing the control takes the mark off.
    std::vector<std::pair<int, int>> covers;
    // (a, b): same rectangle (a button's two images, alternative faces).
    std::vector<std::pair<int, int>> same;
    // (background, area): a field's background is opaque over its text
    // area, which holds a line of the entry font.
    std::vector<std::pair<int, int>> fields;
};
void CheckDialog(DataFolder& out, const std::string& name, const Rules& rules);

}  // namespace optkit
}  // namespace assets
