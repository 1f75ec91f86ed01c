// The data-file search: every data file is looked for in a folder named after
// its extension, then plainly, then in "mactunes" and "fluf", first in the
// working directory and then under the data drive's "\lexidome\" folder.
// Candidate paths are owned strings, so a long name never overruns a buffer;
// a path that does not fit the caller's buffer counts as not found.
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/coreflic.h"
#include "core/corepcx.h"
#include "core/corespr.h"
#include "lxdsrc/lxdtools.h"

namespace {

struct ExtensionPair {
    const char* from;
    const char* to;
};

const ExtensionPair gFileExtensions[2] = {{"wav", "snd"}, {"daw", "dat"}};

// The folder of a name's extension, or empty when the name has no '.'.
std::string ExtensionFolder(const char* fileName) {
    const char* dot = std::strchr(fileName, '.');
    if (!dot) return {};
    char ext[64];
    CoreCopyString(ext, sizeof ext, dot + 1);
    RemapFileExtension(ext);
    return ext;
}

bool Opens(const std::string& path) {
    int32_t fh;
    if (!OpenCoreFile(path.c_str(), &fh, 1)) return false;
    CloseCoreFile(fh);
    return true;
}

int32_t Search(const std::string& prefix, const char* fileName, char* pathName) {
    const std::string folder = ExtensionFolder(fileName);
    const std::string candidates[4] = {
        folder.empty() ? std::string() : prefix + folder + "\\" + fileName,
        prefix + fileName,
        prefix + "mactunes\\" + fileName,
        prefix + "fluf\\" + fileName,
    };
    for (const std::string& path : candidates) {
        if (path.empty() || path.size() >= static_cast<size_t>(kLxdPathSize)) continue;
        if (Opens(path)) {
            std::memcpy(pathName, path.c_str(), path.size() + 1);
            return 1;
        }
    }
    return 0;
}

}  // namespace

void RemapFileExtension(char* ext) {
    for (char* c = ext; *c; ++c)
        if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
    for (const ExtensionPair& pair : gFileExtensions) {
        if (std::strcmp(ext, pair.from) == 0) {
            std::strcpy(ext, pair.to);
            return;
        }
    }
}

int32_t GetLxdWDPath(const char* fileName, char* pathName) {
    return Search(std::string(), fileName, pathName);
}

int32_t GetLxdCDPath(const char* fileName, char* pathName) {
    return Search(std::string(gPicDrive) + gPathName, fileName, pathName);
}

int32_t GetLxdFilePath(const char* fileName, char* pathName, int32_t where) {
    if (!fileName) return 0;
    switch (where) {
        case 0: return GetLxdWDPath(fileName, pathName) ? 1 : GetLxdCDPath(fileName, pathName);
        case 1: return GetLxdWDPath(fileName, pathName);
        case 2: return GetLxdCDPath(fileName, pathName);
        default: return 0;
    }
}

int32_t OpenLxdFile(const char* fileName, int32_t* fileHandle, int32_t perms, int32_t where) {
    char path[kLxdPathSize];
    const int32_t found = GetLxdFilePath(fileName, path, where);
    if (!found) return found;
    return OpenCoreFile(path, fileHandle, perms);
}

int32_t OpenLxdSprFile(const char* fileName, int32_t* spriteFileID, int32_t* numSprites, int32_t where) {
    char path[kLxdPathSize];
    const int32_t found = GetLxdFilePath(fileName, path, where);
    if (!found) return found;
    return SpriteFileOpen(path, spriteFileID, numSprites);
}

int32_t LoadLxdPCX(const char* fileName, Port* port, uint8_t* buffer, int32_t where) {
    char path[kLxdPathSize];
    const int32_t found = GetLxdFilePath(fileName, path, where);
    if (!found) return found;
    pcxload(path, port, buffer);  // found is what counts, whatever the decoder says
    return 1;
}

int32_t PlayLxdFlic(const char* fileName, int32_t where) {
    char path[kLxdPathSize];
    const int32_t found = GetLxdFilePath(fileName, path, where);
    if (!found) return found;
    playflic(path);
    return 1;
}
