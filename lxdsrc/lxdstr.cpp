/*
 * Defines constant tables of message lines and file names that are picked by index, so the place
 * of an entry counts as much as its text.
 */
#include "lxdsrc/lxdstr.h"

// Box titles come first; an entry put in the middle would shift the number of each one after it.
const char* const gLxdErrStrings[kLxdNumErrStrings] = {
    "",
    "Lexidome Fatal Error",
    "Lexidome Error",
    "Lexidome Note",
    "Lexidome Must Test The Speed Of Your CD Player",
    "This Will Only Need To Be Done Once",
    "If System Configuration Changes, Remove The File lxdcfg.dat",
    "This May Take Up To 30 Seconds, Please Wait",
    "Lexidome Needs This File To Execute",
    "Make Sure Lexidome Has Enough Memory To Run",
    "Make Sure The Lexidome CD-Rom Is In Your CD Drive",
    "No File",
    "File Not Found",
    "Can't Write File",
    "Can't Save User Preferences",
    "Can't Save User Games",
    "Can't Save High Scores",
    "Can't Allocate Sound Resources",
    "Can't Allocate Resources For Kivra",
    "Player Box Fonts",
};

// Background n has its animations at 5 + 2n and 6 + 2n, so CANYON2.PCX at 3 goes with entries 11
// and 12.
const char* const gLxdFileStrings[kLxdNumFileStrings] = {
    "BOARD.PCX",    "CITYNITE.PCX", "SAILING.PCX",  "CANYON2.PCX",  "WATERFAL.PCX",
    "LX-SP-A2.FLC", "LX-SP-B2.FLC", "LX-CY-A2.FLC", "LX-CY-B2.FLC", "LX-BT-A2.FLC",
    "LX-BT-B2.FLC", "LX-CN-A2.FLC", "LX-CN-B2.FLC", "LX-FL-A2.FLC", "LX-FL-B2.FLC",
};

// The last entry is a phrase for display and cannot be opened as a file.
const char* const gLxdFatalFileNames[kLxdNumFatalFileNames] = {
    "GRID.TXT",     "BRDTILES.SPR", "IFACEPC.SPR", "RACK.SPR",  "CURTILES.SPR", "HILITE.SPR",
    "MENUFONT.SPR", "MENUENG.TXT",  "NOVA.SPR",    "FLASH.SPR", "ENTRFNT1.FNT", "Player Box Fonts",
};
