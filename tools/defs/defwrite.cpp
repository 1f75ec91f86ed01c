/*
 * Runs the word engine's build mode over files in memory to turn keys and texts into the two
 * definition files, and looks words up in such files to check them. In both functions a
 * UseMemoryFiles guard redirects the engine's file access for as long as it lives. Every textOf[i]
 * has to be a valid index into texts; neither function checks it.
 */
#include "defwrite.h"

#include "kivra/defines.h"
#include "kivra/patricia.h"
#include "memfiles.h"

namespace defs {

DefinitionFiles WriteDefinitionFiles(const std::vector<std::string>& keys,
                                     const std::vector<int32_t>& textOf,
                                     const std::vector<std::string>& texts) {
    MemoryFiles files;
    // Both names must exist before the engine starts, because opening an unknown name in memory
    // fails.
    files.files["strings.dat"] = std::string(sizeof(STRING_INDEX), '\0');
    files.files["clues.dat"] = "";
    {
        UseMemoryFiles use(&files);
        if (initialize_defines(1) != 1) return {};
        std::vector<int32_t> offset(texts.size(), 0);
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto t = static_cast<size_t>(textOf[i]);
            // Offset 0 marks a text not saved yet: with textOf {0, 1, 0} the third key reuses the
            // first key's offset.
            if (offset[t] == 0) offset[t] = save_definition(texts[t].c_str());
            patricia_insert(clues, reinterpret_cast<patricia_value_t>(keys[i].c_str()), offset[t]);
        }
        // Has to run while the guard still routes file access to memory.
        close_defines();
    }
    return {files.files["strings.dat"], files.files["clues.dat"]};
}

std::vector<std::string> CheckDefinitionFiles(const DefinitionFiles& files,
                                              const std::vector<std::string>& keys,
                                              const std::vector<int32_t>& textOf,
                                              const std::vector<std::string>& texts,
                                              const std::vector<std::string>& absent) {
    std::vector<std::string> failures;
    MemoryFiles memory;
    memory.files["strings.dat"] = files.strings;
    memory.files["clues.dat"] = files.clues;
    UseMemoryFiles use(&memory);
    static char def[kDefinitionBufferSize];
    for (size_t i = 0; i < keys.size() && failures.size() < 10; ++i) {
        const int32_t r = get_definition(keys[i].c_str(), def);
        if (r != 1)
            failures.push_back(keys[i] + ": not found (" + std::to_string(r) + ")");
        else if (texts[static_cast<size_t>(textOf[i])] != def)
            failures.push_back(keys[i] + ": another text");
    }
    for (const std::string& w : absent) {
        if (failures.size() >= 10) break;
        // Only 0 passes, so an error code counts as a failure too.
        if (get_definition(w.c_str(), def) != 0) failures.push_back(w + ": found, but it is no key");
    }
    return failures;
}

}  // namespace defs
