// "rackordr.spr", "challeng.spr", "music.spr", "sounds.spr" and "mpopts.spr":
// the rack order with the player's own order in a field, the challenge rule,
// the music with its two lists of ten tunes (a face for each list), the
// sound groups and the options of network games. Each file is read back and
// checked against what the game draws into it.
#include <algorithm>
#include <string>
#include <vector>

#include "assets.h"
#include "lxdsrc/lxdsetd.h"
#include "modules.h"
#include "optkit.h"
#include "uistyle.h"

namespace assets {

namespace {

using namespace style;
using namespace optkit;

// Row 0 sits at first itself and each later row one kRowPitch lower. Controls and labels both take
// their y from here, which keeps them level with each other.
int RowY(int first, int i) { return first + kRowPitch * i; }

// A column of labelled controls from (x, y), one per row; their images go to
// im[first + i].
void Column(Face& face, std::vector<IndexImage>& im, int first, const std::vector<std::string>& labels,
            int x, int y, bool radios) {
    // Each control becomes its own image, while its label is painted straight into the face. So
    // the call has to come before face.Image(), and im must already hold first + labels.size()
    // entries.
    for (size_t i = 0; i < labels.size(); ++i) {
        const int cy = RowY(y, int(i));
        // The control image is as wide as its label needs, so a longer label also widens the area
        // the control takes up.
        const int w = HitWidth(labels[i]);
        im[size_t(first) + i] = radios ? Radio(x, cy, w) : CheckBox(x, cy, w);
        face.ControlLabel(labels[i], x, cy, kInk);
    }
}

// ---------------------------------------------------------------------------

void BuildRackOrder(DataFolder& out) {
    const Place facePlace{120, 96, 520, 386};
    const Place panel{136, 140, 504, 316};
    Face face(facePlace, "Rack Order");
    face.Panel(panel, "Order The Rack");
    // Unused() fills every slot first, so the image numbers stay fixed even where nothing is
    // drawn. The face, four radios, the mark, two field images and two images per button make
    // twelve of the fourteen.
    std::vector<IndexImage> im(14, Unused());
    Column(face, im, kROD_Radios,
           {"Alphabetical, the blank first", "By value, the lowest first", "Vowels first",
            "In my own order:"},
           152, panel.top + 24, true);
    im[kROD_Mark] = RadioMark();
    const Place back{172, 254, 488, 276};
    im[kROD_OrderBack] = Field(back, kField);
    // The writable area is the field less 3 pixels on each side: 172..488 by 254..276 becomes
    // 175..485 by 257..273, so text drawn there leaves the border alone.
    im[kROD_OrderArea] = Solid(Place{back.left + 3, back.top + 3, back.right - 3, back.bottom - 3},
                               kField);
    face.Text(SmallFace(), "Type a letter, or ? for the blank, to move it", 172, 294, kInkDim);
    face.Text(SmallFace(), "to the cursor; the arrows move the cursor.", 172, 307, kInkDim);
    // Taken only after the last label and hint, since text drawn on the face later would not reach
    // im[0].
    im[0] = face.Image();
    PutButton(im, kROD_CancelUp, Place{320, 338, 420, 368}, "Cancel", kButtonRed);
    PutButton(im, kROD_OkUp, Place{180, 338, 280, 368}, "OK", kButtonGreen);
    // The literals 2 to 5 have to stay the four radios that Column stored from kROD_Radios on;
    // renumbering one without the other would paint the wrong images into the face.
    WriteDialog(out, "rackordr.spr", im, {2, 3, 4, 5, kROD_CancelUp, kROD_OkUp, kROD_OrderBack});

    Rules r;
    r.count = 14;
    // The mark is made without a place of its own, as it goes over whichever radio is chosen, so
    // it is not tested against the face. Images 6 and 7 are exempt too.
    r.inFace = ImagesBut(14, {kROD_Mark, 6, 7});
    r.same = {{kROD_OkUp, kROD_OkDown}, {kROD_CancelUp, kROD_CancelDown}};
    // One mark image serves all four radios, so it is checked against each of them.
    for (int i = 0; i < 4; ++i) r.covers.push_back({kROD_Mark, kROD_Radios + i});
    r.fields = {{kROD_OrderBack, kROD_OrderArea}};
    CheckDialog(out, "rackordr.spr", r);
}

// The smallest of these dialogs: two radios and a lone OK button, with no Cancel. The six images
// are the face, both radios, the mark and OK released and pressed.
void BuildChallenge(DataFolder& out) {
    const Place facePlace{140, 142, 500, 338};
    const Place panel{156, 184, 484, 266};
    Face face(facePlace, "Challenges");
    face.Panel(panel, "When Kivra Challenges A Word");
    std::vector<IndexImage> im(6, Unused());
    // Radio 0 is noPenaltyChallenge 0: the turn is lost.
    Column(face, im, kChalD_Radios,
           {"A word not in the list costs the turn", "No penalty: the tiles go back to the rack"}, 172,
           panel.top + 26, true);
    im[kChalD_Mark] = RadioMark();
    im[0] = face.Image();
    // Centred under the face: the button spans 270..370 and the face 140..500, both about x 320.
    PutButton(im, kChalD_OkUp, Place{270, 286, 370, 316}, "OK", kButtonGreen);
    WriteDialog(out, "challeng.spr", im, {kChalD_Radios, kChalD_Radios + 1, kChalD_OkUp});

    Rules r;
    r.count = 6;
    r.inFace = ImagesBut(6, {kChalD_Mark});
    r.same = {{kChalD_OkUp, kChalD_OkDown}};
    r.covers = {{kChalD_Mark, kChalD_Radios}, {kChalD_Mark, kChalD_Radios + 1}};
    CheckDialog(out, "challeng.spr", r);
}

// The names of the twenty tunes of the rotation, in its order: ten pieces
// of the tune builder's composer and ten arrangements.
const char* const kTuneTitles[20] = {
    "Lexidome 1",
    "Lexidome 2",
    "Lexidome 3",
    "Lexidome 4",
    "Lexidome 5",
    "Lexidome 6",
    "Lexidome 7",
    "Lexidome 8",
    "Lexidome 9",
    "Lexidome 10",
    "Two-Part Invention",
    "Canon in D",
    "Minuet in G",
    "The Blue Danube",
    "Moonlight Sonata",
    "For Elise",
    "The Barber of Seville",
    "Symphony No. 40",
    "Minute Waltz",
    "March from The Nutcracker",
};

// Draws two complete faces that differ only in their ten titles, then one set of controls shared
// by both. Every control must therefore suit either list.
void BuildMusic(DataFolder& out) {
    const Place facePlace{100, 56, 540, 424};
    const Place power{116, 100, 524, 150};
    const Place tunes{116, 160, 524, 348};
    const int boxTop = tunes.top + 56;
    std::vector<IndexImage> im(22, Unused());
    // The controls are the same for both lists; only the tunes' names differ.
    for (int list = 0; list < 2; ++list) {
        // A fresh face for each pass keeps the first list's titles from showing under the
        // second's. Titles fill two columns of five: list 1, i = 7 is title 17, "Symphony No. 40",
        // at x 330 in row 2.
        Face face(facePlace, "Music");
        face.Panel(power, "Background Music");
        face.Panel(tunes, "Tunes");
        // Sprite 3 is off (playTunes 0), 4 on.
        face.ControlLabel("Music on", 132, power.top + 24, kInk);
        face.ControlLabel("Music off", 242, power.top + 24, kInk);
        face.ControlLabel("Lexidome tunes", 132, tunes.top + 24, kInk);
        face.ControlLabel("Classical pieces", 282, tunes.top + 24, kInk);
        for (int i = 0; i < 10; ++i)
            face.ControlLabel(kTuneTitles[10 * list + i], i < 5 ? 132 : 330, RowY(boxTop, i % 5), kInk);
        face.Text(SmallFace(), "The ticked tunes play one after another.", 132, tunes.bottom - 10,
                  kInkDim);
        // List 0 gives the main face, image 0; list 1 gives the alternative one.
        im[list == 0 ? 0 : kMuD_SecondFace] = face.Image();
    }
    // Image order runs against screen order here: the first radio is "Music off" on the right at x
    // 242, the second "Music on" on the left at x 132.
    im[kMuD_OnOffRadios] = Radio(242, power.top + 24, HitWidth("Music off"));
    im[kMuD_OnOffRadios + 1] = Radio(132, power.top + 24, HitWidth("Music on"));
    im[kMuD_ListRadios] = Radio(132, tunes.top + 24, HitWidth("Lexidome tunes"));
    im[kMuD_ListRadios + 1] = Radio(282, tunes.top + 24, HitWidth("Classical pieces"));
    // The ten boxes serve both lists, so their width comes from the longest of all twenty titles.
    // The columns start 198 pixels apart, at 132 and 330; a wider box would run into the second
    // column.
    int widest = 0;
    for (const char* t : kTuneTitles) widest = std::max(widest, HitWidth(t));
    for (int i = 0; i < 10; ++i)
        im[kMuD_Boxes + i] = CheckBox(i < 5 ? 132 : 330, RowY(boxTop, i % 5), widest);
    im[kMuD_Mark] = RadioMark();
    im[kMuD_Check] = Check();
    PutButton(im, kMuD_CancelUp, Place{340, 372, 440, 402}, "Cancel", kButtonRed);
    PutButton(im, kMuD_OkUp, Place{200, 372, 300, 402}, "OK", kButtonGreen);
    // The four radios go by number here and must keep matching the kMuD_OnOffRadios and
    // kMuD_ListRadios images stored above.
    std::vector<int> intoFace = {3, 4, 5, 6, kMuD_CancelUp, kMuD_OkUp};
    // Both faces carry the controls.
    for (int i : intoFace) Paste(&im[kMuD_SecondFace], im[size_t(i)]);
    // Each box is pasted into the second face by hand and also queued for WriteDialog, which is
    // given only the one list. This must follow the drawing of the boxes and precede the write.
    for (int i = 0; i < 10; ++i) {
        Paste(&im[kMuD_SecondFace], im[size_t(kMuD_Boxes + i)]);
        intoFace.push_back(kMuD_Boxes + i);
    }
    WriteDialog(out, "music.spr", im, intoFace);

    Rules r;
    r.count = 22;
    r.inFace = ImagesBut(22, {kMuD_Mark, kMuD_Check});
    // The two faces must share one place and size, because either can stand in for the other when
    // the list changes.
    r.same = {{0, kMuD_SecondFace}, {kMuD_OkUp, kMuD_OkDown}, {kMuD_CancelUp, kMuD_CancelDown}};
    for (int i = 0; i < 2; ++i) {
        r.covers.push_back({kMuD_Mark, kMuD_OnOffRadios + i});
        r.covers.push_back({kMuD_Mark, kMuD_ListRadios + i});
    }
    // The tick belongs to the boxes and the round mark to the radios, so each is checked only
    // against its own kind.
    for (int i = 0; i < 10; ++i) r.covers.push_back({kMuD_Check, kMuD_Boxes + i});
    CheckDialog(out, "music.spr", r);
}

// Needs both kinds of control: a radio pair for the main switch and nine boxes for the groups.
// Here the first radio image is "On", unlike in the music dialog.
void BuildSounds(DataFolder& out) {
    const Place facePlace{110, 80, 530, 398};
    const Place effects{126, 124, 514, 174};
    const Place groups{126, 184, 514, 320};
    Face face(facePlace, "Sounds");
    face.Panel(effects, "Sound Effects");
    face.Panel(groups, "Play These Sounds");
    std::vector<IndexImage> im(18, Unused());
    // Radio 1 is soundOff 0.
    im[kSndD_Radios] = Radio(142, effects.top + 24, HitWidth("On"));
    face.ControlLabel("On", 142, effects.top + 24, kInk);
    im[kSndD_Radios + 1] = Radio(232, effects.top + 24, HitWidth("Off"));
    face.ControlLabel("Off", 232, effects.top + 24, kInk);
    const std::vector<std::string> left = {"Thunder of the gold flash", "Bingo", "Blow-away",
                                           "Novas of drawn tiles", "Tiles laid on the board"};
    const std::vector<std::string> right = {"Tiles taken from the rack", "Buttons",
                                            "A network player's turn", "Chat bells"};
    Column(face, im, kSndD_Boxes, left, 142, groups.top + 24, false);
    // The offset 5 is the length of the left list. Moving or adding a label means changing it
    // together with the two loops to 9 and the image count of 18.
    Column(face, im, kSndD_Boxes + 5, right, 330, groups.top + 24, false);
    im[kSndD_Mark] = RadioMark();
    im[kSndD_Check] = Check();
    im[0] = face.Image();
    PutButton(im, kSndD_CancelUp, Place{330, 342, 430, 372}, "Cancel", kButtonRed);
    PutButton(im, kSndD_OkUp, Place{210, 342, 310, 372}, "OK", kButtonGreen);
    std::vector<int> intoFace = {kSndD_Radios, kSndD_Radios + 1, kSndD_CancelUp, kSndD_OkUp};
    for (int i = 0; i < 9; ++i) intoFace.push_back(kSndD_Boxes + i);
    WriteDialog(out, "sounds.spr", im, intoFace);

    Rules r;
    r.count = 18;
    r.inFace = ImagesBut(18, {kSndD_Mark, kSndD_Check});
    r.same = {{kSndD_OkUp, kSndD_OkDown}, {kSndD_CancelUp, kSndD_CancelDown}};
    r.covers = {{kSndD_Mark, kSndD_Radios}, {kSndD_Mark, kSndD_Radios + 1}};
    for (int i = 0; i < 9; ++i) r.covers.push_back({kSndD_Check, kSndD_Boxes + i});
    CheckDialog(out, "sounds.spr", r);
}

// Five independent boxes and no radios, so a tick is the only mark. With the face and two images
// for each button that makes eleven images.
void BuildMultiOptions(DataFolder& out) {
    const Place facePlace{130, 110, 510, 370};
    const Place panel{146, 152, 494, 300};
    Face face(facePlace, "Network Games");
    face.Panel(panel, "Allowed In The Games You Host");
    std::vector<IndexImage> im(11, Unused());
    Column(face, im, kMultiD_Boxes,
           {"Definitions of any word", "The word lister", "Hints", "Time penalty: 25 minutes each",
            "A word not in the list costs the turn"},
           162, panel.top + 26, false);
    im[kMultiD_Check] = Check();
    im[0] = face.Image();
    PutButton(im, kMultiD_CancelUp, Place{330, 318, 430, 348}, "Cancel", kButtonRed);
    PutButton(im, kMultiD_OkUp, Place{210, 318, 310, 348}, "OK", kButtonGreen);
    // The literals 6 to 10 must remain the five boxes stored from kMultiD_Boxes on, the same ones
    // the cover rules below count through.
    WriteDialog(out, "mpopts.spr", im, {kMultiD_CancelUp, kMultiD_OkUp, 6, 7, 8, 9, 10});

    Rules r;
    r.count = 11;
    r.inFace = ImagesBut(11, {kMultiD_Check});
    r.same = {{kMultiD_OkUp, kMultiD_OkDown}, {kMultiD_CancelUp, kMultiD_CancelDown}};
    for (int i = 0; i < 5; ++i) r.covers.push_back({kMultiD_Check, kMultiD_Boxes + i});
    CheckDialog(out, "mpopts.spr", r);
}

}  // namespace

// The builders above are local to this source file through the unnamed namespace; these five
// wrappers are what other files can link to.
void BuildRackOrderDialog(DataFolder& out) { BuildRackOrder(out); }
void BuildChallengeDialog(DataFolder& out) { BuildChallenge(out); }
void BuildMusicDialog(DataFolder& out) { BuildMusic(out); }
void BuildSoundsDialog(DataFolder& out) { BuildSounds(out); }
void BuildMultiOptsDialog(DataFolder& out) { BuildMultiOptions(out); }

}  // namespace assets
