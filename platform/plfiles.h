// Files by the game's own path names.
//
// The game names files as on its original system: an optional drive letter
// and colon, components separated by backslashes (slashes are taken too), in
// any case. The layer maps each drive letter C..Z to a root folder (or to
// none), turns the separators into slashes and matches every component
// without regard to case; a path without a drive is relative to the working
// directory.
#pragma once

#include <cstdint>
#include <string>

enum class PlOpenMode : uint8_t {
    Read,    // an existing file, for reading
    Write,   // an existing file, for writing, contents kept
    Create,  // created, or truncated to length 0, for writing
};

enum class PlSeek : uint8_t {
    Start,
    End,
    Current,
};

class PlFiles {
public:
    virtual ~PlFiles() = default;

    // Gives a handle of 0 or more, or -1 when the file cannot be opened
    // (missing, refused, or a name that cannot be resolved).
    virtual int Open(const std::string& gamePath, PlOpenMode mode) = 0;
    // Byte counts transferred, or -1 on an error.
    virtual int64_t Read(int handle, void* buffer, int64_t count) = 0;
    virtual int64_t Write(int handle, const void* buffer, int64_t count) = 0;
    // The new position, or -1 on an error.
    virtual int64_t Seek(int handle, int64_t offset, PlSeek origin) = 0;
    virtual void Close(int handle) = 0;

    // The folder a drive letter stands for; empty for none.
    virtual void SetDriveRoot(char letter, const std::string& root) = 0;
    virtual std::string DriveRoot(char letter) const = 0;

    // The host path a game path resolves to (existing components matched
    // without regard to case, the rest as given); empty when it cannot be
    // resolved (unmapped drive, a component that is not a folder).
    virtual std::string Resolve(const std::string& gamePath) const = 0;

    // Puts the file fromGamePath in the place of toGamePath in one step, so
    // that toGamePath is always either the old file or the new one; false
    // when it cannot (the old file then stays).
    virtual bool Rename(const std::string& fromGamePath, const std::string& toGamePath) {
        (void)fromGamePath;
        (void)toGamePath;
        return false;
    }
    // Deletes a file; false when it cannot.
    virtual bool Remove(const std::string& gamePath) {
        (void)gamePath;
        return false;
    }

    // Takes an advisory lock on the file (made when missing, its contents
    // never touched) that lasts until Unlock or the end of the process,
    // however it ends. False only when another process holds it; a file that
    // cannot be made leaves nothing to lock and gives true.
    virtual bool Lock(const std::string& gamePath) {
        (void)gamePath;
        return true;
    }
    virtual void Unlock() {}
};
