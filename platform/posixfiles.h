// The POSIX file service (also used directly by the platform's tests).
#pragma once

#include <map>
#include <string>

#include "plfiles.h"

class PosixFiles : public PlFiles {
public:
    // Maps the data drive to the default data root (see DefaultDataRoot).
    PosixFiles();

    int Open(const std::string& gamePath, PlOpenMode mode) override;
    int64_t Read(int handle, void* buffer, int64_t count) override;
    int64_t Write(int handle, const void* buffer, int64_t count) override;
    int64_t Seek(int handle, int64_t offset, PlSeek origin) override;
    void Close(int handle) override;
    void SetDriveRoot(char letter, const std::string& root) override;
    std::string DriveRoot(char letter) const override;
    std::string Resolve(const std::string& gamePath) const override;
    bool Rename(const std::string& fromGamePath, const std::string& toGamePath) override;
    bool Remove(const std::string& gamePath) override;
    bool Lock(const std::string& gamePath) override;
    void Unlock() override;

private:
    std::map<char, std::string> roots_;
    int lock_ = -1;
};

// The drive letter the data root is mapped to.
constexpr char kDataDriveLetter = 'D';

// The folder whose "lexidome" subfolder holds the game's data: the folder
// named by LEXIDOME_DATA when set (or its parent when it names the
// "lexidome" folder itself); else the first of <program>/../share, the
// install prefix's data folder and the build's generated data root whose
// "lexidome" subfolder exists; else the build's data root.
std::string DefaultDataRoot();
