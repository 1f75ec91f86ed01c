// The data folder as the builder writes it, and the checks that fail the
// build. Every file goes to <root>/lexidome/<folder>/<name>, the folder
// being the one the game's data-file search looks in first: the lower-cased
// extension, with "wav" kept in "snd" and "daw" in "dat".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

class DataFolder {
public:
    explicit DataFolder(std::string root);  // the folder that holds lexidome/

    // <root>/lexidome
    const std::string& Base() const { return base_; }
    // The folder a file name is searched in first ("" for a name without '.').
    static std::string FolderFor(const std::string& fileName);
    // Full path of a data file.
    std::string PathOf(const std::string& fileName) const;
    // Writes a data file, making its folder; a failure is recorded.
    bool Write(const std::string& fileName, const std::vector<uint8_t>& bytes);
    bool Write(const std::string& fileName, const std::string& text);
    bool Write(const std::string& fileName, const uint8_t* bytes, size_t size);
    // Writes a file into <root>/lexidome itself (the data folder's marker).
    bool WriteTop(const std::string& fileName, const std::vector<uint8_t>& bytes);

    // A broken constraint: recorded, printed, and the build fails at the end.
    void Fail(const std::string& what);
    // A line of the build's summary.
    void Note(const std::string& what);
    bool Failed() const { return failures_ > 0; }
    int Failures() const { return failures_; }

private:
    std::string base_;
    int failures_ = 0;
};

// One module per file or family. Each builds its files into the folder and
// checks the constraints the game's readers put on them.
struct AssetModule {
    const char* name;
    void (*build)(DataFolder& out);
};

// The modules in the order they run.
const std::vector<AssetModule>& AllModules();

}  // namespace assets
