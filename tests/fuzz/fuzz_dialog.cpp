// Fuzz target: a dialog's sprite file from outside, through the dialog
// loader. The first byte of the input chooses what opens it: the loader
// alone, asked for a number of images and pushed four deep (the second byte
// is the number); or one of the small dialogs, which draws the file's
// images wherever they claim to lie and is then closed by its key. The
// stack must come back to where it started, and the sprite memory around it
// must be left alone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzgame.h"
#include "lxdsrc/lxdui.h"

namespace {

void LoaderAlone(int32_t numImages) {
    uint8_t* const start = gDialogArea;
    CoreSprite** sprites[4] = {};
    int32_t pushed = 0;
    for (; pushed < 4; ++pushed) {
        if (LoadADialog("fuzz.spr", numImages, &sprites[pushed]) != 1) break;
        // A dialog reads every image it asked for.
        for (int32_t i = 0; i < numImages; ++i) {
            CoreSprite* s = sprites[pushed][i];
            if (s == nullptr) std::abort();
            LxdSpriteRect(s);
        }
    }
    for (int32_t i = 0; i < pushed; ++i) UnloadADialog();
    if (gDialogNumber != 0 || gDialogArea != start) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    ResetGame();
    const std::string file(reinterpret_cast<const char*>(data) + 2, size - 2);
    QueuedEvents& events = Events();
    uint8_t* const start = gDialogArea;
    int32_t out = 0;
    char name[129] = "lexidome.txt";
    switch (data[0] % 5) {
        case 0:
            World().fake.files.Put("fuzz.spr", file);
            LoaderAlone(1 + data[1] % 64);
            break;
        case 1:
            World().fake.files.Put("fuzz.spr", file);
            events.Char(data[1] % 2 ? 'n' : 'y');
            DoYesNoDialog("fuzz.spr", &out);
            break;
        case 2:
            World().fake.files.Put("fuzz.spr", file);
            events.Char(13);
            DoGeneralDialog("fuzz.spr");
            break;
        case 3:
            World().fake.files.Put("specify.spr", file);
            events.Char('a' + data[1] % 26);
            DoBlankDialog(name);
            break;
        default:
            World().fake.files.Put("getfile.spr", file);
            events.Char('x');
            events.Char(data[1] % 2 ? 13 : 27);
            DoGetFileNameDialog(name, &out);
            break;
    }
    TBox_ActiveClear();
    if (gDialogNumber != 0 || gDialogArea != start) std::abort();
    return 0;
}
