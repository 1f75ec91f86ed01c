// Files held in memory and served to the word engine through its host table:
// the definitions builder writes "strings.dat" and "clues.dat" here through
// the engine's own writer, and the read-back, the tests and the fuzz target
// read them here through the engine's own reader.
#pragma once

#include <map>
#include <string>

namespace defs {

struct MemoryFiles {
    std::map<std::string, std::string> files;  // by name, as the engine asks for it
};

// Points the engine's file functions at files (its memory functions stay);
// the host it replaced comes back when the guard goes.
class UseMemoryFiles {
public:
    explicit UseMemoryFiles(MemoryFiles* files);
    ~UseMemoryFiles();
    UseMemoryFiles(const UseMemoryFiles&) = delete;
    UseMemoryFiles& operator=(const UseMemoryFiles&) = delete;

private:
    struct Saved;
    Saved* saved_;
};

}  // namespace defs
