// Libraries loaded by name.
#pragma once

#include <string>

class PlDynLib {
public:
    virtual ~PlDynLib() = default;
    // Null when the library cannot be loaded.
    virtual void* Load(const std::string& name) = 0;
    virtual void* Symbol(void* lib, const std::string& name) = 0;
    virtual void Unload(void* lib) = 0;
    // The file of the online-play service's library: the setting
    // LEXIDOME_OLPLAY, else "libolplay.so" in the program's own folder.
    virtual std::string OnlineLibrary() = 0;
};
