// "savegame.spr" and "loadgame.spr": ten slots, each a radio with its number
// and the field of its name, with OK and Cancel. The two files are numbered
// alike; the save dialog's names are typed into, the load dialog's only
// read. Both are read back and checked against what the game draws.
#include <string>
#include <vector>

#include "assets.h"
#include "lxdsrc/lxdsaved.h"
#include "modules.h"
#include "optkit.h"
#include "uistyle.h"

namespace assets {

namespace {

using namespace style;
using namespace optkit;

constexpr Place kFace{110, 28, 530, 452};
constexpr Place kSlots{126, 88, 514, 384};
constexpr int kFirstRow = 116, kPitch = 26;
constexpr int kRadioX = 142;
constexpr Place kName{186, 0, 498, 20};  // a row's field, from the row's top
constexpr Place kOk{184, 400, 284, 430};
constexpr Place kCancel{336, 400, 436, 430};
constexpr int kImages = 36;

void BuildSlots(DataFolder& out, const std::string& file, const std::string& title,
                const std::string& prompt, Rgb fieldTint) {
    Face face(kFace, title);
    face.Centred(BodyFace(), prompt, kFace.left, kFace.right, kFace.top + 54, kInk);
    face.Panel(kSlots, "Slots");
    std::vector<IndexImage> im(kImages, Unused());
    for (int i = 0; i < 10; ++i) {
        const int top = kFirstRow + kPitch * i;
        const std::string number = std::to_string(i + 1);
        im[kSaGD_SlotButtons + i] = Radio(kRadioX, top + 3, kName.left - 4 - kRadioX);
        face.Text(ButtonFace(), number, kRadioX + kControlSize + 6, top + 15, kInk);
        const Place back{kName.left, top, kName.right, top + kName.h()};
        im[kSaGD_NameBacks + i] = Field(back, fieldTint);
        im[kSaGD_NameAreas + i] = Solid(
            Place{back.left + 3, back.top + 2, back.right - 3, back.bottom - 2}, fieldTint);
    }
    im[kSaGD_Mark] = RadioMark();
    im[0] = face.Image();
    PutButton(im, kSaGD_CancelUp, kCancel, "Cancel", kButtonRed);
    PutButton(im, kSaGD_OkUp, kOk, "OK", kButtonGreen);
    std::vector<int> intoFace = {kSaGD_CancelUp, kSaGD_OkUp};
    for (int i = 0; i < 10; ++i) {
        intoFace.push_back(kSaGD_SlotButtons + i);
        intoFace.push_back(kSaGD_NameBacks + i);
    }
    WriteDialog(out, file, im, intoFace);

    Rules r;
    r.count = kImages;
    for (int i = 1; i < kImages; ++i)
        if (i != kSaGD_Mark) r.inFace.push_back(i);
    r.same = {{kSaGD_OkUp, kSaGD_OkDown}, {kSaGD_CancelUp, kSaGD_CancelDown}};
    for (int i = 0; i < 10; ++i) {
        r.covers.push_back({kSaGD_Mark, kSaGD_SlotButtons + i});
        r.fields.push_back({kSaGD_NameBacks + i, kSaGD_NameAreas + i});
    }
    CheckDialog(out, file, r);
}

}  // namespace

void BuildSaveDialog(DataFolder& out) {
    BuildSlots(out, "savegame.spr", "Save Game", "Choose a slot and give the game a name.", kField);
}

void BuildLoadDialog(DataFolder& out) {
    BuildSlots(out, "loadgame.spr", "Load Game", "Choose the game to go on with.", kField);
}

}  // namespace assets
