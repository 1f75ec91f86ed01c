// The search for the drive whose data folder holds the marker file.
#include <cstring>
#include <string>

#include "core.h"
#include "platform.h"

// Tries the letters C to Z in order and keeps the first drive on which gPathName and cdromname,
// joined, can be opened. The letter goes to gCDRomdriveletter, whose first character is 0 when
// none was found; the two functions below read it, so the search has to run before them. gFilename
// is used as scratch space and is overwritten.
void FindCDRomFile() {
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        char drive[3] = {letter, ':', '\0'};
        gFilename[0] = '\0';
        if (!CoreCopyString(gFilename, sizeof gFilename, drive)) continue;
        size_t used = std::strlen(gFilename);
        if (!CoreCopyString(gFilename + used, sizeof gFilename - used, gPathName)) continue;
        used = std::strlen(gFilename);
        if (!CoreCopyString(gFilename + used, sizeof gFilename - used, cdromname)) continue;
        int32_t fh;
        if (OpenCoreFile(gFilename, &fh, 1)) {
            CloseCoreFile(fh);
            gCDRomdriveletter[0] = letter;
            gCDRomdriveletter[1] = ':';
            return;
        }
    }
    gCDRomdriveletter[0] = '\0';
    gCDRomdriveletter[1] = ':';
}

void SetDirectoriesToCDRom(int16_t mask) {
    if (gCDRomdriveletter[0] == '\0') return;
    char* prefixes[] = {gPicDrive, gSprDrive, gDataDrive, gMovsDrive, gSndDrive};
    for (int i = 0; i < 5; ++i) {
        // Bit i selects prefix i: a mask of 5 changes gPicDrive and gDataDrive. Only the letter
        // and colon are replaced; the rest of the prefix stays.
        if (mask & (1 << i)) {
            prefixes[i][0] = gCDRomdriveletter[0];
            prefixes[i][1] = ':';
        }
    }
}

std::string CoreDataFolderText() {
    PlFiles* files = gPlatform.files;
    if (!files) return "none";
    if (gCDRomdriveletter[0] != '\0') {
        const std::string drive = {gCDRomdriveletter[0], ':'};
        return files->Resolve(drive + gPathName) + " (after the working folder)";
    }
    std::string looked;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        // Letters without a root are left out, so the text lists only folders on drives that exist
        // for the platform layer.
        if (files->DriveRoot(letter).empty()) continue;
        const std::string drive = {letter, ':'};
        looked += looked.empty() ? " " : ", ";
        looked += files->Resolve(drive + gPathName);
    }
    if (looked.empty()) looked = " no data drive";
    return std::string("none found, no ") + cdromname + " in" + looked +
           " (only the working folder was searched; LEXIDOME_DATA names the folder)";
}
