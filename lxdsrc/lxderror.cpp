// The game's error boxes: four lines in a system message box with the stop
// icon. After the fatal box the program ends at once and saves nothing.
#include <cstdio>

#include "core/core.h"
#include "lxdsrc/lxdstr.h"
#include "lxdsrc/lxdtools.h"
#include "platform.h"

namespace {

// Joins one table text and a file name as "text (name)". The buffer cuts the result at 159
// characters, so an overlong name loses its tail and the closing bracket.
std::string FileLine(int32_t text, const char* name) {
    char line[160];
    std::snprintf(line, sizeof line, "%s (%s)", gLxdErrStrings[text], name);
    return line;
}

// Extra line for the next box, set through LxdErrorDetail. It goes to standard error alone and is
// not part of the box's text.
std::string gDetail;

// Every box is also told on standard error, with the data folder the files
// were looked for in, for a start from a terminal or a script.
void TellStandardError(const char* caption, const std::string lines[4]) {
    std::string text;
    for (int32_t i = 0; i < 4; ++i) {
        // The fatal path passes table entry 1 both as caption and as first line, so a line equal
        // to the caption is dropped here. With lines {caption, "A", "", "B"} the output is
        // "caption: A / B".
        if (lines[i].empty() || lines[i] == caption) continue;
        if (!text.empty()) text += " / ";
        text += lines[i];
    }
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    if (!gDetail.empty()) std::fprintf(stderr, "  %s\n", gDetail.c_str());
    std::fprintf(stderr, "  Data folder: %s\n", CoreDataFolderText().c_str());
    std::fflush(stderr);
    // Cleared once told, so that a later, unrelated box does not repeat it.
    gDetail.clear();
}

// Standard error comes first, so the message is out before the box waits for the user, and also
// when the platform has no message box at all.
void ShowBox(const char* caption, const std::string lines[4]) {
    TellStandardError(caption, lines);
    const std::string text = LxdErrorBoxText(lines);
    if (gPlatform.msgbox) gPlatform.msgbox->Show(caption, text.c_str(), PlIcon::Stop);
}

// The four lines of the non-fatal box for a file that was not written (kind
// 1) or not read (kind 2), and the caption line of every other kind.
void LxdFileErrorLines(int32_t errorType, int32_t error, char lines[4][96]) {
    // The three tables run in parallel: `error` picks the same file in each, 0 for the options, 1
    // for the saved games, 2 for the high scores.
    static const char* const kFileNames[3] = {"lxdopt.dat", "lxdsave.dat", "lxdhisc.dat"};
    static const char* const kCantSave[3] = {"Can't Save User Preferences", "Can't Save User Games",
                                             "Can't Save High Scores"};
    static const char* const kBadNames[3] = {"lxdopt.bad", "lxdsave.bad", "lxdhisc.bad"};
    // Every line starts empty because most branches fill only some of them, and the caller copies
    // all four.
    for (int32_t i = 0; i < 4; ++i) lines[i][0] = 0;
    // Guards the table lookups: any other number gets the general text without a file name.
    bool known = error >= 0 && error <= 2;
    switch (errorType) {
        case 1:
            std::snprintf(lines[0], 96, "%s", "Lexidome Error");
            if (known) {
                std::snprintf(lines[1], 96, "%s (%s)", "Can't Write File", kFileNames[error]);
                std::snprintf(lines[2], 96, "%s", kCantSave[error]);
            } else {
                std::snprintf(lines[1], 96, "%s", "Can't Write File");
            }
            break;
        case 2:
            std::snprintf(lines[0], 96, "%s", "Lexidome Error");
            if (known) {
                std::snprintf(lines[1], 96, "%s (%s)", "Can't Read File", kFileNames[error]);
                std::snprintf(lines[2], 96, "%s", "Damaged Entries Were Replaced By Defaults");
                std::snprintf(lines[3], 96, "%s %s", "The File Will Be Kept As", kBadNames[error]);
            } else {
                std::snprintf(lines[1], 96, "%s", "Can't Read File");
            }
            break;
        default: std::snprintf(lines[0], 96, "%s", "Lexidome Note"); break;
    }
}

// Fills all four lines, for a file known by its index (LxdFatalErrorLines) as well as for one
// known by name (LxdError_FatalFile).
void MissingFileLines(const char* name, std::string lines[4]) {
    lines[0] = gLxdErrStrings[1];
    lines[1] = FileLine(12, name);
    lines[2] = gLxdErrStrings[8];
    lines[3] = gLxdErrStrings[10];
}

}  // namespace

// Empty lines keep their place, so the text has three line breaks whatever the lines hold.
std::string LxdErrorBoxText(const std::string lines[4]) {
    return lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3];
}

void LxdFatalErrorLines(int32_t errorType, int32_t error, std::string lines[4]) {
    lines[0] = gLxdErrStrings[1];
    // Entry 0 is the filler for lines a case leaves alone; an unknown kind keeps it in all three.
    lines[1] = lines[2] = lines[3] = gLxdErrStrings[0];
    switch (errorType) {
        case 0:
            // `error` is an index into the fatal file names, the number InitLxdFiles gives with
            // each load. Outside the table, entry 11 stands in for the name.
            MissingFileLines((error >= 0 && error < kLxdNumFatalFileNames) ? gLxdFatalFileNames[error]
                                                                           : gLxdErrStrings[11],
                             lines);
            break;
        case 1:
            lines[1] = gLxdErrStrings[18];
            lines[2] = gLxdErrStrings[9];
            break;
        case 2:
            lines[1] = gLxdErrStrings[17];
            lines[2] = gLxdErrStrings[9];
            break;
        default: break;
    }
}

void LxdNonFatalErrorLines(int32_t errorType, int32_t error, std::string lines[4]) {
    if (errorType == 0) {
        if (error == 0) {
            // Takes entries 4 to 7 as the four lines.
            for (int32_t i = 0; i < 4; ++i) lines[i] = gLxdErrStrings[4 + i];
        } else {
            lines[0] = gLxdErrStrings[3];
            lines[1] = lines[2] = lines[3] = gLxdErrStrings[0];
        }
        return;
    }
    // The file boxes (kinds 1 and 2) and every other kind ("Lexidome Note").
    char text[4][96];
    LxdFileErrorLines(errorType, error, text);
    for (int32_t i = 0; i < 4; ++i) lines[i] = text[i];
}

// The texts are copied into strings, so none of the pointers may be null.
void DoFatalErrDialog(const char* str1, const char* str2, const char* str3, const char* str4) {
    const std::string lines[4] = {str1, str2, str3, str4};
    ShowBox(gLxdErrStrings[1], lines);
    // Set before GameExit, which ends the program, so that whoever started it sees a failure.
    gExitCode = 1;
    GameExit();
}

// Unlike the fatal box this returns, and the caller carries on.
void DoNonFatalErrDialog(const char* str1, const char* str2, const char* str3, const char* str4) {
    const std::string lines[4] = {str1, str2, str3, str4};
    ShowBox(gLxdErrStrings[2], lines);
}

// `result` is the return value of the step being checked, so a call can be wrapped around it:
// LxdError_Fatal(LoadTileFile(), 0, 1) does nothing on success and names fatal file 1 when the
// load returns 0.
void LxdError_Fatal(int32_t result, int32_t errorType, int32_t error) {
    if (result != 0) return;
    std::string lines[4];
    LxdFatalErrorLines(errorType, error, lines);
    DoFatalErrDialog(lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), lines[3].c_str());
}

void LxdError_FatalFile(int32_t result, const char* fileName) {
    if (result != 0) return;
    std::string lines[4];
    MissingFileLines(fileName, lines);
    DoFatalErrDialog(lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), lines[3].c_str());
}

// Must be called before the error it explains. It shows nothing itself; the text waits for the
// next box of either kind and replaces one still waiting.
void LxdErrorDetail(const std::string& text) { gDetail = text; }

void LxdError_Dialog(const char* dialogFile) {
    char line[160];
    std::snprintf(line, sizeof line, "%s (%s)", "Can't Open Dialog", dialogFile);
    DoNonFatalErrDialog(gLxdErrStrings[2], line, "The File Is Missing Or Damaged", gLxdErrStrings[0]);
}

// The same test as LxdError_Fatal: only a result of 0 shows a box.
void LxdError_NonFatal(int32_t result, int32_t errorType, int32_t error) {
    if (result != 0) return;
    std::string lines[4];
    LxdNonFatalErrorLines(errorType, error, lines);
    DoNonFatalErrDialog(lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), lines[3].c_str());
}
